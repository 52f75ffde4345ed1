#include "app/main_form.h"
#include "store/memo_store.h"
#include "ui/qt/program_font.h"
#include "ui/qt/qt_platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setFont(ui::qt::program_font());
    // Ties the windows to the menu's desktop entry, where most desktops find the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tsuzurimaru"));
    ui::qt::QtPlatform platform;
    store::MemoStore store;
    app::MainForm form(platform, store, QCoreApplication::applicationDirPath());
    if (!form.start())
        return 0;
    return QApplication::exec();
}
