#include "support/test_run.h"
#include "ui/qt/program_font.h"
#include "ui/qt/qt_translation.h"

#include <QApplication>

// Widget tests measure the windows at the font the program draws them in, and see Qt's own
// texts in the language the program shows them in.
int main(int argc, char** argv) {
    return fake::run_tests(argc, argv, [] {
        QApplication::setFont(ui::qt::program_font());
        ui::qt::install_qt_translation(*QCoreApplication::instance());
    });
}
