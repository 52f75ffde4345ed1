#include "app/main_form.h"
#include "store/memo_store.h"
#include "ui/qt/end_signals.h"
#include "ui/qt/program_font.h"
#include "ui/qt/qt_platform.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setFont(ui::qt::program_font());
    // Ties the windows to the menu's desktop entry, and gives them its icon once installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("tsuzurimaru"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tsuzurimaru")));
    ui::qt::QtPlatform platform;
    const ui::qt::EndSignals endSignals(platform);
    store::MemoStore store;
    app::MainForm form(platform, store, QCoreApplication::applicationDirPath());
    // A signal during start-up has ended the program before its event loop runs.
    if (!form.start() || platform.ended())
        return 0;
    return QApplication::exec();
}
