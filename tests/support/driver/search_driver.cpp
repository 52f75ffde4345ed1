// Loaded into the real program by Qt (QT_QPA_GENERIC_PLUGINS=searchdriver:READY_FILE) for
// tests that start the executable: once the main window is up it searches for the keyword
// in SEARCH_DRIVER_KEYWORD as a user would, through the focused widget, then creates
// READY_FILE so the test knows the program is running with a keyword to save.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGenericPlugin>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QWidget* shown_main_window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("Main_form") && widget->isVisible() &&
            widget->windowTitle().contains(QStringLiteral("件")))
            return widget;
    return nullptr;
}

class SearchDriver final : public QObject {
public:
    explicit SearchDriver(QString readyFile) : m_readyFile(std::move(readyFile)) {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &SearchDriver::tryToSearch);
        m_timer.start();
    }

private:
    void tryToSearch() {
        QWidget* main = shown_main_window();
        auto* keywords = main ? main->findChild<QComboBox*>(QStringLiteral("Combo2")) : nullptr;
        auto* search = main ? main->findChild<QPushButton*>(QStringLiteral("Command1")) : nullptr;
        if (!keywords || !search || QApplication::activeModalWidget())
            return;
        // The keys go where the focus is, once the window system has made the window active.
        QWidget* focused = QApplication::focusWidget();
        if (!focused || (focused != keywords && !keywords->isAncestorOf(focused))) {
            main->activateWindow();
            keywords->setFocus(Qt::MouseFocusReason);
            return;
        }
        m_timer.stop();
        QInputMethodEvent typed;
        typed.setCommitString(qEnvironmentVariable("SEARCH_DRIVER_KEYWORD"));
        QCoreApplication::sendEvent(focused, &typed);
        search->click();
        QFile ready(m_readyFile);
        if (!ready.open(QIODevice::WriteOnly))
            qFatal("search driver: cannot create %s", qPrintable(m_readyFile));
    }

    QString m_readyFile;
    QTimer m_timer;
};

} // namespace

class SearchDriverPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "search_driver.json")
public:
    QObject* create(const QString& key, const QString& readyFile) override {
        return key == QLatin1String("searchdriver") ? new SearchDriver(readyFile) : nullptr;
    }
};

#include "search_driver.moc"
