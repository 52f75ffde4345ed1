#include "qt_app.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qt_testing {

// A dialog a failed test left open must not outlive the window it belongs to.
QtApp::~QtApp() {
    while (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    // Ending the program asks Qt to quit, which leaves every event loop started later to
    // return at once, a modal dialog's too, until the application's own loop has run.
    if (platform.ended()) {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}

bool QtApp::start(const fake::StoreDir& dir) {
    form = std::make_unique<app::MainForm>(platform, store, dir.path());
    return form->start() && QTest::qWaitForWindowExposed(main());
}

ui::qt::QtWindow& QtApp::window() {
    return dynamic_cast<ui::qt::QtWindow&>(form->window());
}

QWidget* QtApp::main() {
    return window().widget();
}

bool QtApp::activate() {
    main()->activateWindow();
    return QTest::qWaitForWindowActive(main());
}

QTableView* QtApp::grid() {
    return main()->findChild<QTableView*>(QStringLiteral("Grid1"));
}

void QtApp::clickRow(int row) {
    QTableView* list = grid();
    ASSERT_TRUE(list);
    const QRect cell = list->visualRect(list->model()->index(row - 1, 2));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

ui::Context QtApp::ctx() {
    return {platform, store, form->window()};
}

} // namespace qt_testing
