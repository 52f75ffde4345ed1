/*
 * Puts the program's platform interface on Qt: windows, message boxes, clipboard, printing, timers
 * and the end of the program. One Session, made from the desktop description, is shared with each
 * window created here, so platform and windows agree on whether the program has ended. An end from
 * outside runs the stored save handler first and then, if asked, goes through endProgram.
 */
#include "ui/qt/qt_platform.h"

#include "store/limits.h"
#include "text/sjis.h"
#include "ui/qt/combo_accessible.h"
#include "ui/qt/deferred_icon_style.h"
#include "ui/qt/folder_watch.h"
#include "ui/qt/line_printer.h"
#include "ui/qt/program_icon.h"
#include "ui/qt/qt_window.h"
#include "ui/qt/session.h"
#include "ui/qt/sjis_bridge.h"
#include "ui/qt/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace ui::qt {

QtPlatform::QtPlatform(Desktop desktop) : m_session(std::make_shared<Session>(std::move(desktop))) {
    install_combo_accessible();
    install_deferred_icon_style();
    QGuiApplication::setWindowIcon(program_icon());
}

// Defined here because the header only declares FolderWatch, and deleting it through a unique_ptr
// needs the complete type.
QtPlatform::~QtPlatform() = default;

void QtPlatform::printToPdf(const QString& path) {
    m_pdfPath = path;
}

// An owner that is null or no QtWindow gives a window without a parent.
std::unique_ptr<Window> QtPlatform::createWindow(const WindowLayout& layout, Window* owner) {
    const auto* parent = dynamic_cast<const QtWindow*>(owner);
    return std::make_unique<QtWindow>(layout, parent ? parent->widget() : nullptr, m_session);
}

void QtPlatform::messageBox(const QByteArray& text, int style, const QByteArray& title) {
    m_session->tell(qstring_of(text), style, qstring_of(title));
}

void QtPlatform::messageBoxText(const QString& text, int style, const QByteArray& title) {
    m_session->tell(text, style, qstring_of(title));
}

bool QtPlatform::askYesNo(const QByteArray& text, const QByteArray& title) {
    return m_session->ask(qstring_of(text), qstring_of(title));
}

// One character that cannot be encoded cancels the whole paste: the user is told which one, and
// the caller gets nullopt rather than a shortened text.
std::optional<QByteArray> QtPlatform::clipboardText() {
    const QString held = QGuiApplication::clipboard()->text();
    const text::Encoded encoded = text::encode(held);
    if (!encoded.refused)
        return encoded.bytes;
    m_session->tell(QStringLiteral("クリップボードの ") + text::describeChar(*encoded.refused) +
                        QStringLiteral(" は使えない文字です。貼り付けを取り消しました。"),
                    MB_STOP, qstring_of(store::app_title()));
    return std::nullopt;
}

// The PDF path is checked first, so printing to a file works with no printer installed. Each job
// gets a printer object of its own, which is handed over to the line printer.
std::unique_ptr<LinePrinter> QtPlatform::startPrinting(QString& error) {
    std::unique_ptr<QPrinter> printer;
    if (m_pdfPath) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(*m_pdfPath);
    } else {
        const QPrinterInfo target = QPrinterInfo::defaultPrinter();
        if (target.isNull()) {
            error = QStringLiteral(
                "プリンターがありません。プリンターを設定してから印刷してください。");
            return nullptr;
        }
        printer = std::make_unique<QPrinter>(target, QPrinter::HighResolution);
    }
    printer->setDocName(qstring_of(store::app_title()));
    return QtLinePrinter::start(std::move(printer), error);
}

// fromLocalFile keeps characters such as # and % as part of the file name, where parsing the path
// as a URL would give them a meaning.
bool QtPlatform::openWithAssociatedApp(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The whole primary screen; screenAreas instead leaves out what panels and docks reserve.
Rect QtPlatform::screen() const {
    return to_twips(QGuiApplication::primaryScreen()->geometry());
}

std::vector<Rect> QtPlatform::screenAreas() const {
    std::vector<Rect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(to_twips(screen->availableGeometry()));
    return areas;
}

bool QtPlatform::placesWindows() const {
    return m_session->desktop().placesWindows;
}

void QtPlatform::endProgram() {
    // Comes before the hiding: windows run no handlers once the session has ended, so events
    // caused by hiding them start no program code.
    m_session->end();
    // Hiding a dialog also ends the event loop of its exec().
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    // Also ends the loop in which a main window waits in showModal, which hiding does not end. The
    // call returns, so the caller's remaining code still runs.
    QCoreApplication::exit(0);
}

void QtPlatform::onEndFromOutside(Handler save) {
    m_saveAtEnd = std::move(save);
}

// With endNow false the session goes on, so a later call saves again; after the end a call does
// nothing.
void QtPlatform::endFromOutside(bool endNow) {
    if (m_session->ended())
        return;
    if (m_saveAtEnd) {
        // A copy, so that the handler may set another one through onEndFromOutside without
        // destroying itself while it runs.
        const Handler save = m_saveAtEnd;
        save();
    }
    if (endNow)
        endProgram();
}

bool QtPlatform::ended() const {
    return m_session->ended();
}

void QtPlatform::printError(const QString& line) {
    std::fprintf(stderr, "%s: %s\n", QCoreApplication::applicationName().toLocal8Bit().constData(),
                 line.toLocal8Bit().constData());
    std::fflush(stderr);
}

QDateTime QtPlatform::now() const {
    return QDateTime::currentDateTime();
}

void QtPlatform::watchFiles(const std::vector<QString>& folders, const std::vector<QString>& files,
                            FolderEvents events, Handler changed) {
    // The new watch replaces the earlier one, so only the folders and files of the last call are
    // watched.
    m_watch = std::make_unique<FolderWatch>(folders, files, events, std::move(changed));
}

void QtPlatform::runLater(int milliseconds, Handler handler) {
    // The handler runs from the event loop, not inside this call, even for 0 milliseconds.
    QTimer::singleShot(milliseconds, qApp, std::move(handler));
}

bool QtPlatform::busy() const {
    if (m_session->handling() || QApplication::activeModalWidget())
        return true;
    // The delete question is the one dialog that leaves the main window usable.
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<const QDialog*>(window))
            return true;
    return false;
}

} // namespace ui::qt
