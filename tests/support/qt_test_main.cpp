#include "ui/qt/program_font.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests measure the windows at the font the program draws them in.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(ui::qt::program_font());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
