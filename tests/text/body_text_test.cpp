/*
 * Checks how text::body_text turns the raw bytes of a memo file into text, whichever encoding and
 * line ends the file was saved with. Both tests walk a table of byte strings with the text
 * expected from each, and the form printed on a failure tells which entry broke. The first table
 * covers encodings, byte order marks and line ends; the second covers bytes that two encodings
 * both accept, where the choice between them is what is tested.
 */
#include "support/printers.h"
#include "support/text_forms.h"
#include "text/body_text.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

namespace {

using text::sj;

// Every line end becomes CR LF and one final line end is dropped: "a\rb\nc\r\nd\r" gives four
// lines with no line end after d, while "a\r\n\r\n" keeps its first line end and loses only the
// second.
TEST(BodyText, EachFormAnEditorSavesReadsAsItsText) {
    struct Case {
        const char* form;
        QByteArray file;
        QString text;
    };
    const QString lines = QStringLiteral("一行目\r\n二行目");
    // The bytes C3 A9 show what a byte order mark decides: without one they are two half-width
    // kana, with one they are é. String literals are split after some hex escapes because a
    // following letter such as b would be taken as another hex digit.
    const std::vector<Case> cases = {
        {"Shift-JIS CR LF", sj(u8"一行目\r\n二行目\r\n"), lines},
        {"Shift-JIS symbols and extensions", sj(u8"ｱｶﾞ①～髙﨑∵\r\n"),
         QStringLiteral("ｱｶﾞ①～髙﨑∵")},
        {"Shift-JIS with bytes that are no character",
         "a\x80"
         "b\x85\x40\r\n",
         QStringLiteral("a\uFFFDb\uFFFD")},
        {"Shift-JIS that is valid UTF-8 of two-byte characters", "caf\xC3\xA9",
         QStringLiteral("cafﾃｩ")},
        {"UTF-8", QStringLiteral("一行目\n二行目\n").toUtf8(), lines},
        {"UTF-8 with an emoji", QString::fromUtf8(u8"絵😀\n").toUtf8(), QString::fromUtf8(u8"絵😀")},
        {"UTF-8 with a byte order mark",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9\r\n",
         QStringLiteral("café")},
        {"UTF-16 LE", fake::utf16_with_bom(QStringLiteral("一行目\r\n二行目\r\n"), true), lines},
        {"UTF-16 BE", fake::utf16_with_bom(QStringLiteral("一行目\n二行目"), false), lines},
        {"LF only", "a\n\nb\n", QStringLiteral("a\r\n\r\nb")},
        {"mixed line ends", "a\rb\nc\r\nd\r", QStringLiteral("a\r\nb\r\nc\r\nd")},
        {"a final empty line", "a\r\n\r\n", QStringLiteral("a\r\n")},
        {"only a line end", "\r\n", QString()},
        {"empty", "", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::body_text(c.file), c.text) << c.form;
}

// Bytes without a byte order mark that are valid as both forms: the program's own Shift-JIS
// whose UTF-8 reading holds a character the code page lacks stays Shift-JIS; an editor's
// UTF-8 of text the code page holds, or with an emoji that reads as a user-defined
// character, stays UTF-8.
TEST(BodyText, BytesValidAsShiftJisAndAsUtf8ReadAsTheFormThatSavedThem) {
    struct Case {
        const char* form;
        QByteArray file;
        QString text;
    };
    // In the first entry 燿表 is E0 A0 95 5C, which is also valid UTF-8 for U+0815 and a backslash;
    // the code page has no U+0815, so Shift-JIS wins. E3 81 82 60 goes the other way: あ and a
    // grave accent are both in the code page, so it stays UTF-8 although it is valid Shift-JIS
    // too.
    const std::vector<Case> cases = {
        {"Shift-JIS 燿表, as UTF-8 U+0815 and a backslash", sj(u8"燿表\r\n"),
         QStringLiteral("燿表")},
        {"Shift-JIS 艨紀, as UTF-8 U+404B and I", sj(u8"艨紀\r\n"), QStringLiteral("艨紀")},
        {"Shift-JIS 燿ｯ, as UTF-8 U+082F", sj(u8"燿ｯ"), QStringLiteral("燿ｯ")},
        {"Shift-JIS 蠍～ with LF, as UTF-8 U+5D81 and a grave accent", sj(u8"蠍～\n"),
         QStringLiteral("蠍～")},
        {"UTF-8 of plain Japanese", QStringLiteral("今日は晴れ\n").toUtf8(),
         QStringLiteral("今日は晴れ")},
        {"UTF-8 of plain Japanese that is Shift-JIS too", QStringLiteral("会議\n").toUtf8(),
         QStringLiteral("会議")},
        {"UTF-8 that is the Shift-JIS of a level-2 kanji and Ａ", "\xE3\x81\x82\x60",
         QStringLiteral("あ`")},
        {"UTF-8 with an emoji that reads as a user-defined character",
         QString::fromUtf8(u8"会議👍\n").toUtf8(), QString::fromUtf8(u8"会議👍")},
        {"UTF-8 with a dingbat that is Shift-JIS too", QString::fromUtf8(u8"あ❤").toUtf8(),
         QString::fromUtf8(u8"あ❤")},
        {"UTF-8 with an emoji that is Shift-JIS too", QString::fromUtf8(u8"桜🌸").toUtf8(),
         QString::fromUtf8(u8"桜🌸")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::body_text(c.file), c.text) << c.form;
}

} // namespace
