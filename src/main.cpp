#include "app/main_form.h"
#include "store/memo_store.h"
#include "ui/qt/qt_platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ui::qt::QtPlatform platform;
    store::MemoStore store;
    app::MainForm form(platform, store, QCoreApplication::applicationDirPath());
    if (!form.start())
        return 0;
    return QApplication::exec();
}
