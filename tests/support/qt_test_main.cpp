#include "support/test_run.h"
#include "ui/qt/program_font.h"

#include <QApplication>

// Widget tests measure the windows at the font the program draws them in.
int main(int argc, char** argv) {
    return fake::run_tests(argc, argv, [] { QApplication::setFont(ui::qt::program_font()); });
}
