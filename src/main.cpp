#include "app/main_form.h"
#include "store/memo_store.h"
#include "ui/qt/qt_platform.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The layout is measured for a small Japanese font; a larger one cuts the captions.
    QFont font(QStringLiteral("Noto Sans CJK JP"), 9);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    // Ties the windows to the menu's desktop entry, and gives them its icon once installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("tsuzurimaru"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tsuzurimaru")));
    ui::qt::QtPlatform platform;
    store::MemoStore store;
    app::MainForm form(platform, store, QCoreApplication::applicationDirPath());
    if (!form.start())
        return 0;
    return QApplication::exec();
}
