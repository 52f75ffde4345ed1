#include "ui/qt/program_font.h"
#include "ui/qt/qt_translation.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests measure the windows at the font the program draws them in, and see Qt's own
// texts in the language the program shows them in.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(ui::qt::program_font());
    ui::qt::install_qt_translation(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
