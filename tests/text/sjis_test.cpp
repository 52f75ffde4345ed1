#include "support/printers.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

namespace {

TEST(Sjis, ConversionsDoNotCarryOverFromOneTextToTheNext) {
    EXPECT_EQ(text::decode(QByteArray("a\x81", 2)), QStringLiteral("a\uFFFD"));
    EXPECT_EQ(text::decode("A"), QStringLiteral("A"));
    EXPECT_TRUE(text::encode(QString::fromUtf8(u8"😀")).refused);
    EXPECT_EQ(text::encode(QString::fromUtf8(u8"表")).bytes, QByteArray("\x95\x5c"));
}

TEST(Sjis, RefusalNamesTheFirstCharacterTheCodePageLacks) {
    const text::Encoded encoded = text::encode(QString::fromUtf8(u8"あ😀한"));
    ASSERT_TRUE(encoded.refused);
    EXPECT_EQ(*encoded.refused, U'\U0001F600');
    EXPECT_TRUE(encoded.bytes.isEmpty());
    EXPECT_EQ(text::encodeLossy(QString::fromUtf8(u8"あ😀")), text::sj(u8"あ") + "?");
}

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
