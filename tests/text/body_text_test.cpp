#include "support/printers.h"
#include "support/text_forms.h"
#include "text/body_text.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

namespace {

using text::sj;

TEST(BodyText, EachFormAnEditorSavesReadsAsItsText) {
    struct Case {
        const char* form;
        QByteArray file;
        QString text;
    };
    const QString lines = QStringLiteral("一行目\r\n二行目");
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

} // namespace
