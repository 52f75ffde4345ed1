#include "loader_checks.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Every input that once crashed or hung a fuzz target is kept and replayed here.
TEST(FuzzRegressions, EveryKeptInputLoadsAsPromised) {
    const QFileInfoList inputs =
        QDir(QStringLiteral(TEST_DATA_DIR "/fuzz_regressions")).entryInfoList(QDir::Files);
    ASSERT_FALSE(inputs.isEmpty()) << "the kept inputs are missing";
    for (const QFileInfo& input : inputs) {
        SCOPED_TRACE(input.fileName().toStdString());
        QFile file(input.absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(stress::check_fixture(input.fileName(), file.readAll()), "");
    }
}

} // namespace
