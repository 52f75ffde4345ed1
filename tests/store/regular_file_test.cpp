#include "store/regular_file.h"
#include "support/store_dir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Status = store::RegularFileRead::Status;

// The fuzz target tries the reader's decision on buffers alone, which holds only while the
// file reader decides by nothing but the size: so every size that matters to it, around the
// limit and around the 64 KiB it reads at a time, gives what the buffer gives.
TEST(RegularFile, AFileReadsAsItsBytesDoUnderTheLimit) {
    constexpr qint64 chunk = qint64{64} * 1024;
    const struct {
        qint64 size;
        std::optional<qint64> limit;
    } cases[] = {
        {0, std::nullopt},
        {0, 0},
        {1, 0},
        {32000, 32000},
        {32001, 32000},
        {100000, 32000},
        {chunk - 1, chunk},
        {chunk, chunk},
        {chunk + 1, chunk},
        {3 * chunk + 7, std::nullopt},
    };
    fake::StoreDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << ", limit " << c.limit.value_or(-1));
        // Every byte value, NUL and CR LF among them; the period of 251 shows a chunk out of
        // place.
        QByteArray bytes(c.size, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i % 251);
        dir.write("file", bytes);

        const store::RegularFileRead read = store::read_regular_file(dir.filePath("file"), c.limit);
        const bool fits = !c.limit || c.size <= *c.limit;
        EXPECT_EQ(read.status, fits ? Status::Ok : Status::TooLarge);
        EXPECT_TRUE(read.bytes == (fits ? bytes : QByteArray())) << read.bytes.size() << " bytes";
        const store::RegularFileRead buffer = store::read_within_limit(bytes, c.limit);
        EXPECT_EQ(buffer.status, read.status);
        EXPECT_TRUE(buffer.bytes == read.bytes) << buffer.bytes.size() << " bytes";
    }
}

} // namespace
