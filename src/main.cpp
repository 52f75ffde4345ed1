#include "app/main_form.h"
#include "store/memo_store.h"
#include "ui/qt/early_bus.h"
#include "ui/qt/end_signals.h"
#include "ui/qt/program_font.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/qt_translation.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const ui::qt::EarlyBus bus;
    QApplication::setFont(ui::qt::program_font());
    // A platform theme (qt6ct) sets its font and colours from a call it posted as the
    // application started: taken now, the windows are built at the desktop's font from the
    // first and are placed at their size.
    QCoreApplication::sendPostedEvents();
    ui::qt::install_qt_translation(application);
    // Ties the windows to the menu's desktop entry, where most desktops find the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tsuzurimaru"));
    ui::qt::QtPlatform platform;
    const ui::qt::EndSignals endSignals(platform);
    store::MemoStore store;
    app::MainForm form(platform, store, QCoreApplication::applicationDirPath());
    // A copy that refused to start tells its caller so (a launcher, a script, the session).
    if (!form.start())
        return 1;
    // A signal during start-up has ended the program before its event loop runs.
    if (platform.ended())
        return 0;
    return QApplication::exec();
}
