// Writes src/text/cp932_table.h's tables as a C++ source file, each entry asked of Qt's own
// windows-31j converter. The program's conversion walks a text one character at a time,
// so this checks first that the converter does too; a converter that does otherwise
// stops the build rather than giving other answers.
//   cp932_table_maker OUTPUT.cpp
#include "text/cp932_table.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

using text::cp932::NONE;

constexpr const char* kCodec = "windows-31j";

// There are 31 lead bytes in 81-9F and 29 in E0-FC, together the 60 of LEADS. isLeadByte in
// src/text/sjis.cpp must name the same ranges, since the rows made here are looked up by it.
bool lead(int byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

struct Decoded {
    QString text;
    bool error;
};

// Stateless makes the converter report a sequence cut off at the end, such as a lead byte alone,
// as an error instead of holding it back for a next call.
Decoded decoded(const QByteArray& bytes) {
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        std::fprintf(stderr, "no %s converter in this Qt\n", kCodec);
        std::exit(1);
    }
    // The conversion runs only when the decoder's result becomes a QString, so the type must be
    // spelled out and hasError asked afterwards.
    QString text = decoder(bytes);
    return {text, decoder.hasError()};
}

// Ends the run with status 1. All calls come before main opens the output, so a refusal leaves a
// file already there as it was.
[[noreturn]] void refuse(const char* what, unsigned value) {
    std::fprintf(stderr, "%s converter: %s (%04X)\n", kCodec, what, value);
    std::exit(1);
}

std::uint16_t character_of(const QByteArray& bytes) {
    const Decoded one = decoded(bytes);
    if (one.error)
        return NONE;
    // A table cell holds one 16-bit unit, so a surrogate pair or a character with a combining mark
    // has no place in it, and a real U+FFFF would read as NONE.
    if (one.text.size() != 1 || one.text[0].unicode() == NONE)
        refuse("a character that is not one code unit", static_cast<unsigned char>(bytes[0]));
    return one.text[0].unicode();
}

std::uint16_t encoding_of(char16_t ch) {
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder(QString(QChar(ch)));
    if (encoder.hasError())
        return NONE;
    // An empty result gives 0 here, but its size fits neither case below, so it ends in refuse.
    const auto first = static_cast<unsigned char>(bytes.isEmpty() ? 0 : bytes[0]);
    if (bytes.size() == 1 && !lead(first))
        return first;
    // The character あ, bytes 82 A0, becomes 0x82A0. A lead byte is at least 0x81, so a two-byte
    // code is always above 0xFF; append_code in src/text/sjis.cpp tells the two kinds apart by
    // that.
    if (bytes.size() == 2 && lead(first))
        return static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(bytes[1]));
    refuse("an encoding that is neither one byte nor a lead and a trail byte", ch);
}

void write_row(QByteArray& out, const std::uint16_t* values, int count) {
    for (int i = 0; i < count; ++i)
        out += (i % 16 == 0 ? "\n    " : " ") + QByteArray::number(values[i]) + ',';
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    std::array<std::uint16_t, 256> single{};
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray alone(1, static_cast<char>(byte));
        // A lead byte gets NONE without asking the converter: alone it is half a character.
        single[byte] = lead(byte) ? NONE : character_of(alone);
        // A byte that is no lead byte must not take the next byte with it.
        if (!lead(byte)) {
            const Decoded followed = decoded(alone + "A");
            const Decoded by_itself = decoded(alone);
            if (followed.error != by_itself.error || followed.text != by_itself.text + u'A')
                refuse("a byte that is no lead byte reads the next one", byte);
        }
    }
    std::vector<std::array<std::uint16_t, text::cp932::TRAILS>> pairs;
    for (int byte = 0; byte < 256; ++byte) {
        if (!lead(byte))
            continue;
        auto& row = pairs.emplace_back();
        // All 256 second bytes are tried, not just 40-FC, to prove that the 189 columns of a row
        // leave out no pair the converter knows.
        for (int trail = 0; trail < 256; ++trail) {
            const char bytes[] = {static_cast<char>(byte), static_cast<char>(trail)};
            const QByteArray pair(bytes, 2);
            const std::uint16_t ch = character_of(pair);
            if (trail < text::cp932::FIRST_TRAIL || trail > text::cp932::LAST_TRAIL) {
                if (ch != NONE)
                    refuse("a pair with a byte that is no trail byte", byte << 8 | trail);
                continue;
            }
            row[trail - text::cp932::FIRST_TRAIL] = ch;
        }
    }
    // Rows were added in rising order of lead byte, so 81 is row 0, 9F row 30 and E0 row 31, just
    // as lead_index in src/text/sjis.cpp counts them.
    if (pairs.size() != text::cp932::LEADS)
        refuse("lead bytes miscounted", static_cast<unsigned>(pairs.size()));

    std::array<std::uint8_t, 256> block_of{};
    // Block 0 holds nothing but NONE and is shared by each high byte without an encodable
    // character; block_of starts as zeros, so those need no entry.
    std::vector<std::array<std::uint16_t, 256>> blocks(1);
    blocks[0].fill(NONE);
    for (int high = 0; high < 256; ++high) {
        std::array<std::uint16_t, 256> block;
        for (int low = 0; low < 256; ++low) {
            const int ch = high << 8 | low;
            // Half of a surrogate pair is no character, so the encoder is not asked. High bytes
            // D8-DF thus always fall to block 0, which leaves at most 248 further blocks, and
            // their numbers fit in a uint8_t.
            block[low] = ch >= 0xD800 && ch <= 0xDFFF ? NONE : encoding_of(char16_t(ch));
        }
        if (block == blocks[0])
            continue;
        // The number is taken before the block is added, so the first block with characters gets
        // 1.
        block_of[high] = static_cast<std::uint8_t>(blocks.size());
        blocks.push_back(block);
    }

    // The made file must include the header: its extern declarations give the const tables
    // external linkage, which they would otherwise lack.
    QByteArray out = "// Made by cp932_table_maker from Qt's windows-31j converter.\n"
                     "#include \"text/cp932_table.h\"\n\nnamespace text::cp932 {\n\n";
    out += "const std::uint16_t single_byte[256] = {";
    write_row(out, single.data(), 256);
    out += "\n};\n\nconst std::uint16_t double_byte[LEADS][TRAILS] = {";
    for (const auto& row : pairs) {
        out += "\n{";
        write_row(out, row.data(), text::cp932::TRAILS);
        out += "\n},";
    }
    out += "\n};\n\nconst std::uint8_t encoding_block[256] = {";
    for (int high = 0; high < 256; ++high)
        out += (high % 16 == 0 ? "\n    " : " ") + QByteArray::number(block_of[high]) + ',';
    out += "\n};\n\nconst std::uint16_t encoding[][256] = {";
    for (const auto& block : blocks) {
        out += "\n{";
        write_row(out, block.data(), 256);
        out += "\n},";
    }
    out += "\n};\n\n} // namespace text::cp932\n";

    QFile file(QString::fromLocal8Bit(argv[1]));
    // QFile buffers what is written, so an error such as a full disk may show only at the flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size() ||
        !file.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
