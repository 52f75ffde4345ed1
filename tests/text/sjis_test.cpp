/*
 * Checks the conversions between code page bytes and QString in two ways: with small tables of
 * texts picked for their traps, and by setting the results beside those of Qt's own "windows-31j"
 * codec. The comparison runs over the 16-bit characters, over single bytes and pairs, and over
 * random mixtures. Strict decoding answers nullopt for bytes that are no character, plain decoding
 * puts U+FFFD there, and encoding names the character it refuses. The codec objects remember an
 * error, so the loops make a new one after a failure.
 */
#include "support/printers.h"
#include "text/sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace {

// Goes through UCS-4 so that a character above U+FFFF becomes its two surrogates: U+1F600 gives a
// QString of length 2.
QString of(char32_t ch) {
    return QString::fromUcs4(&ch, 1);
}

// The first text ends in a lone lead byte. Were it kept for the next call, the following A (41)
// would complete the pair 81 41 and come out as another character. A refused text must likewise
// leave nothing behind for the next encoding.
TEST(Sjis, ConversionsDoNotCarryOverFromOneTextToTheNext) {
    EXPECT_EQ(text::decode(QByteArray("a\x81", 2)), QStringLiteral("a\uFFFD"));
    EXPECT_EQ(text::decode("A"), QStringLiteral("A"));
    EXPECT_TRUE(text::encode(QString::fromUtf8(u8"😀")).refused);
    EXPECT_EQ(text::encode(QString::fromUtf8(u8"表")).bytes, QByteArray("\x95\x5c"));
}

// An empty text is valid and gives an empty QString, which is a different answer from nullopt.
TEST(Sjis, OnlyBytesThatAreAllCharactersDecodeAsValid) {
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<QString> text;
    };
    // The first row is cut as 95 5C, B1, F0 40: three characters from five bytes. EB 40 has the
    // shape of a pair but no character assigned, so a check of byte ranges alone would let it
    // through.
    const std::vector<Case> cases = {
        {"double-byte, kana and a user-defined character", "\x95\x5C\xB1\xF0\x40",
         QStringLiteral("表ｱ\uE000")},
        {"empty", "", QString()},
        {"a byte that is no character", "a\x80", std::nullopt},
        {"a lead byte without its second byte", "a\x95", std::nullopt},
        {"a code the code page leaves free", "\xEB\x40", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::decodeValid(c.bytes), c.text) << c.what;
}

TEST(Sjis, RefusalNamesTheFirstCharacterTheCodePageLacks) {
    // The emoji and 한 are both missing from the code page. The refusal reports the earlier one as
    // a whole code point, not a surrogate, and gives no bytes for the あ before it. The lossy form
    // writes a single ? although the emoji takes two QChars.
    const text::Encoded encoded = text::encode(QString::fromUtf8(u8"あ😀한"));
    ASSERT_TRUE(encoded.refused);
    EXPECT_EQ(*encoded.refused, U'\U0001F600');
    EXPECT_TRUE(encoded.bytes.isEmpty());
    EXPECT_EQ(text::encodeLossy(QString::fromUtf8(u8"あ😀")), text::sj(u8"あ") + "?");
}

// Unix input methods and converters give the JIS forms of these symbols.
TEST(Sjis, JisFormsOfTheCodePagesSymbolsEncodeAsThoseSymbols) {
    // The characters jis and decoded differ, so the trip is one way: U+301C becomes 81 60, which
    // reads back as U+FF5E.
    struct Case {
        char32_t jis;
        QByteArray bytes;
        char32_t decoded;
    };
    for (const Case& c :
         {Case{U'\u301C', "\x81\x60", U'\uFF5E'}, Case{U'\u2016', "\x81\x61", U'\u2225'},
          Case{U'\u2212', "\x81\x7C", U'\uFF0D'}, Case{U'\u00A2', "\x81\x91", U'\uFFE0'},
          Case{U'\u00A3', "\x81\x92", U'\uFFE1'}, Case{U'\u00AC', "\x81\xCA", U'\uFFE2'},
          Case{U'\u2014', "\x81\x5C", U'\u2015'}}) {
        // Digits on both sides show that the substitution leaves its neighbours in place.
        const text::Encoded encoded =
            text::encode(QStringLiteral("10") + of(c.jis) + QStringLiteral("12"));
        EXPECT_FALSE(encoded.refused) << std::hex << static_cast<uint>(c.jis);
        EXPECT_EQ(encoded.bytes, "10" + c.bytes + "12") << std::hex << static_cast<uint>(c.jis);
        EXPECT_EQ(text::decode(c.bytes), of(c.decoded));
        EXPECT_EQ(text::encodeLossy(of(c.jis)), c.bytes);
    }
}

TEST(Sjis, EveryCharacterEncodesOrIsRefusedAsTheCodecHasIt) {
    std::optional<QStringEncoder> codec;
    int held = 0;
    for (char32_t ch = 0; ch <= 0xFFFF; ++ch) {
        // Surrogates are halves of a pair and no characters by themselves; the mixed texts below
        // cover a lone one.
        if (ch >= 0xD800 && ch <= 0xDFFF)
            continue;
        // hasError() stays set once a character has failed, so a used codec would report the next
        // good character as refused too.
        if (!codec || codec->hasError())
            codec.emplace("windows-31j", QStringConverter::Flag::Stateless);
        const QByteArray expected = (*codec)(of(ch));
        const text::Encoded encoded = text::encode(of(ch));
        if (codec->hasError()) {
            // The JIS forms above, which the codec lacks, are the code page's symbols.
            if (!QStringLiteral("\u301C\u2016\u2212\u00A2\u00A3\u00AC\u2014").contains(of(ch))) {
                ASSERT_EQ(encoded.refused, ch) << std::hex << static_cast<uint>(ch);
            }
            continue;
        }
        ++held;
        ASSERT_FALSE(encoded.refused) << std::hex << static_cast<uint>(ch);
        ASSERT_EQ(encoded.bytes, expected) << std::hex << static_cast<uint>(ch);
    }
    // A codec that refused nearly everything would skip the byte comparison above; the count shows
    // that it really ran.
    EXPECT_GT(held, 7000);
}

TEST(Sjis, EveryByteAndPairDecodesOrIsNoCharacterAsTheCodecHasIt) {
    std::vector<QByteArray> sequences;
    for (int first = 0; first <= 0xFF; ++first) {
        const QByteArray lead(1, static_cast<char>(first));
        // A byte that is no lead byte stands alone; a lead byte is tried with all 256 second
        // bytes, including those that cannot follow it.
        if (!text::isLeadByte(static_cast<unsigned char>(first)))
            sequences.push_back(lead);
        else
            for (int second = 0; second <= 0xFF; ++second)
                sequences.push_back(lead + static_cast<char>(second));
    }
    std::optional<QStringDecoder> codec;
    int characters = 0;
    for (const QByteArray& bytes : sequences) {
        if (!codec || codec->hasError())
            codec.emplace("windows-31j", QStringConverter::Flag::Stateless);
        const QString expected = (*codec)(bytes);
        if (codec->hasError()) {
            ASSERT_EQ(text::decodeValid(bytes), std::nullopt) << testing::PrintToString(bytes);
            continue;
        }
        ++characters;
        ASSERT_EQ(text::decodeValid(bytes), expected) << testing::PrintToString(bytes);
        ASSERT_EQ(text::decode(bytes), expected) << testing::PrintToString(bytes);
    }
    EXPECT_GT(characters, 9000);
}

// A text converts as the codec converts it whole, not only character by character: texts
// mixing characters with bytes that are none, halves of pairs and the control codes the
// codec trades (1A, 1C, 7F), and texts mixing characters with ones the code page lacks.
TEST(Sjis, MixedTextsConvertAsTheCodecConvertsThemWhole) {
    // Lone lead bytes sit among the pieces so that they meet whatever is drawn next: 81 followed
    // by 5C becomes one character, 81 followed by 80 another, and 81 at the end stays cut off.
    const std::vector<QByteArray> pieces{
        "A",        "\r\n",     "\x1A",     "\x1C",     "\x7F",     "\x80",     "\xA0",
        "\xB1",     "\xFD",     "\x82\xA0", "\x88\x9F", "\x81\x7F", "\x85\x40", "\xF0\x40",
        "\x87\x40", "\xED\x40", "\xFA\x40", "\x81",     "\x9F",     "\xE0",     "\x5C"};
    // With a surrogate that has lost its other half.
    std::vector<QString> characters{QString(QChar(0xD800)), QStringLiteral("\r\n")};
    for (const char32_t ch : {U'A', U'\u3042', U'\u9AD9', U'\uFF71', U'\u2460', U'\uFF5E',
                              U'\u00E9', U'\U0001F600', U'\u001A', U'\u007F', U'\uE000'})
        characters.push_back(of(ch));
    // The fixed seed gives the same texts in each run, so a failure can be repeated. Lengths run
    // from 0 to 7 pieces, which includes the empty text.
    std::mt19937 random(932);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        QString typed;
        const int length = static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i) {
            bytes += pieces[random() % pieces.size()];
            typed += characters[random() % characters.size()];
        }
        QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
        const QString decoded = decoder(bytes);
        // The codec keeps a lead byte at the very end for a next text that never comes.
        qsizetype last = 0;
        for (qsizetype pos = 0; pos < bytes.size(); pos += text::charLength(bytes, pos))
            last = pos;
        // Walking by whole characters leaves last at the start of the final one. For 82 A0 81 that
        // is index 2, a lead byte of length 1, so the text is cut. For 82 A0 it is index 0 with
        // length 2, and the text is complete. Looking at the last byte alone would not do, since a
        // second byte can have the value of a lead byte.
        const bool cut = !bytes.isEmpty() && text::charLength(bytes, last) == 1 &&
                         text::isLeadByte(static_cast<unsigned char>(bytes[last]));
        if (decoder.hasError() || cut)
            ASSERT_EQ(text::decodeValid(bytes), std::nullopt) << testing::PrintToString(bytes);
        else
            ASSERT_EQ(text::decodeValid(bytes), decoded) << testing::PrintToString(bytes);

        QStringEncoder encoder("windows-31j", QStringConverter::Flag::Stateless);
        const QByteArray encoded = encoder(typed);
        const text::Encoded ours = text::encode(typed);
        ASSERT_EQ(ours.refused.has_value(), encoder.hasError()) << typed.toStdString();
        if (!ours.refused) {
            ASSERT_EQ(ours.bytes, encoded) << typed.toStdString();
        }
    }
}

TEST(Sjis, BytesThatAreNoCharacterDecodeAsTheReplacementCharacter) {
    struct Case {
        QByteArray bytes;
        QString decoded;
    };
    // The literal "a\x80" "b" is split because b would otherwise be read as a further hex digit.
    // An unassigned pair such as 85 40 gives one U+FFFD, while in 81 20 just the lead byte is
    // replaced and the space survives.
    for (const Case& c :
         {Case{"a\x80"
               "b",
               QStringLiteral("a\uFFFDb")},
          Case{"\xA0\xFD\xFE\xFF", QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD")},
          Case{"\x85\x40\x82\xA0", QStringLiteral("\uFFFDあ")},
          Case{"\x81\x20", QStringLiteral("\uFFFD ")},
          Case{"\xB1\x87\x40\xFB\xFC\xFA\xB1\x81\xE6\x81\x60", QStringLiteral("ｱ①髙﨑∵～")}}) {
        const QString decoded = text::decode(c.bytes);
        EXPECT_EQ(decoded, c.decoded) << testing::PrintToString(c.bytes);
        // Nothing that was no character may come back as one, such as DEL.
        EXPECT_TRUE(text::encode(decoded).refused || !c.decoded.contains(QChar(0xFFFD)));
    }
}

// The titles hold the keyword's byte inside a pair: ア is 83 41 and 41 is A, 表 is 95 5C and 5C is
// the backslash. A plain byte search would report both. Case and width count as differences, and
// an empty keyword is found.
TEST(Sjis, WholeCharacterMatchingNeverSplitsADoubleByteCharacter) {
    struct Case {
        const char8_t* title;
        const char8_t* keyword;
        bool found;
    };
    for (const Case& c :
         {Case{u8"ア", u8"A", false}, Case{u8"表", u8"\\", false}, Case{u8"表示\\", u8"\\", true},
          Case{u8"ソフト", u8"フト", true}, Case{u8"Aア", u8"A", true}, Case{u8"abc", u8"B", false},
          Case{u8"ＡＢ", u8"AB", false}, Case{u8"x", u8"", true}}) {
        EXPECT_EQ(text::containsWholeChars(text::sj(c.title), text::sj(c.keyword)), c.found)
            << text::decode(text::sj(c.title)).toStdString() << " / "
            << text::decode(text::sj(c.keyword)).toStdString();
    }
}

} // namespace
