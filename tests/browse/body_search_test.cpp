/*
 * Searches memo titles and bodies for words as a reader would recognise them, across character
 * widths, kana, letter case, romaji and file encodings. Most tests run through the window: Check1
 * switches the bodies on, Combo2 takes the keyword, Command1 searches, and the list, the count in
 * Label3 and the viewer's marks show the result. Others use BodySearch, Romaji and the folding
 * functions directly, where a missing dictionary or the held text itself matters. Folding makes
 * the spellings comparable and keeps the source positions that marking a hit needs.
 */
#include "browse/body_search.h"
#include "browse/list_filters.h"
#include "browse/romaji.h"
#include "browse_fixture.h"
#include "text/search_fold.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using browse_test::listed_titles;
using text::sj;
using Titles = std::vector<QByteArray>;

// Each UTF-16 unit goes out low byte first after the byte order mark: カ, U+30AB, becomes AB 30. A
// character outside the basic plane is two units and needs no special case.
QByteArray utf16le_with_mark(const QString& text) {
    QByteArray bytes("\xFF\xFE");
    for (const QChar ch : text) {
        bytes += char(ch.unicode() & 0xFF);
        bytes += char(ch.unicode() >> 8);
    }
    return bytes;
}

// Bodies saved here (Shift-JIS, CR LF) and by other editors (UTF-8, UTF-16), and a SECRET one.
class BodySearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The number after the title names the body file, so 2 belongs to memo/m0000002.txt. Memos
        // numbered 0 get no body here and can be found by their titles alone.
        browse_test::write_store(dir,
                                 {{sj(u8"仕事"), sj(u8"打ち合わせ"), 1},
                                  {sj(u8"仕事"), sj(u8"ｶﾀｶﾅの題"), 0},
                                  {sj(u8"趣味"), "ABC report", 2},
                                  {sj(u8"趣味"), "utf8", 3},
                                  {sj(u8"仕事"), "utf16", 4},
                                  {sj(u8"仕事"), sj(u8"秘密"), 5, "SECRET"},
                                  {sj(u8"趣味"), "Kaigi notes", 0},
                                  {sj(u8"趣味"), "code", 6}},
                                 {sj(u8"仕事"), sj(u8"趣味")});
        // 会議 is split by the line end on purpose, and the digits are full-width, for the cases
        // that search across both.
        dir.write("memo/m0000001.txt", sj(u8"明日の会\r\n議は１０時から\r\n"));
        dir.write("memo/m0000002.txt", sj(u8"ﾃﾞｼﾞｶﾒを買う\r\n"));
        dir.write("memo/m0000003.txt", QStringLiteral("東京タワーへ行く😀\n").toUtf8());
        dir.write("memo/m0000004.txt", utf16le_with_mark(QStringLiteral("カイギ室の予約\r\n")));
        dir.write("memo/m0000005.txt", sj(u8"金庫の暗証番号と会議\r\n"));
        dir.write("memo/m0000006.txt", "C++ and a(b\r\n");
        ASSERT_TRUE(app.start(dir));
    }
    fake::FakeWindow& main() { return app.main(); }

    fake::StoreDir dir;
    fake::FakeApp app;
};

TEST_F(BodySearchTest, FindsTitlesAndBodiesAsAReaderReadsThem) {
    struct Case {
        const char* what;
        QByteArray keyword;
        Titles found;
        // With a password set, the body of a SECRET memo is left out of the search while its title
        // can still be found.
        bool password = false;
        bool dictionary = true;
    };
    const QByteArray uchiawase = sj(u8"打ち合わせ");
    const QByteArray katakana = sj(u8"ｶﾀｶﾅの題");
    const QByteArray secret = sj(u8"秘密");
    const std::vector<Case> cases = {
        {"half-width kana finds full-width", sj(u8"カタカナ"), {katakana}},
        {"full-width letters find ASCII", sj(u8"ＡＢＣ"), {"ABC report"}},
        {"lower case finds upper", "abc", {"ABC report"}},
        {"hiragana finds katakana", sj(u8"かいぎ"), {"utf16"}},
        {"voiced half-width kana", sj(u8"デジカメ"), {"ABC report"}},
        {"full-width digits", "10", {uchiawase}},
        {"a word across CR LF", sj(u8"会議"), {uchiawase, secret}},
        {"two words in any order", sj(u8"時から　明日"), {uchiawase}},
        {"every word must occur", sj(u8"明日 デジカメ"), {}},
        {"a title word and a body word", sj(u8"打ち 会議"), {uchiawase}},
        {"a UTF-8 body", sj(u8"東京"), {"utf8"}},
        {"a UTF-16 body", sj(u8"予約"), {"utf16"}},
        {"romaji finds kanji and kana", "kaigi", {uchiawase, "utf16", secret, "Kaigi notes"}},
        {"romaji without the dictionary", "kaigi", {"Kaigi notes"}, false, false},
        {"romaji of a place", "toukyou", {"utf8"}},
        {"symbols in romaji", "C++", {"code"}},
        {"a bracket in romaji", "a(b", {"code"}},
        {"a SECRET body without a password", sj(u8"暗証"), {secret}},
        {"a SECRET body with a password", sj(u8"暗証"), {}, true},
        {"a SECRET title with a password", sj(u8"秘密"), {secret}, true},
        {"romaji skips a SECRET body", "kaigi", {uchiawase, "utf16", "Kaigi notes"}, true},
        {"a kana is no voiced kana", sj(u8"しか"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The app is shared by all cases, so the password is set or cleared every time and none
        // leaks into the next case.
        app.store.settings[0] = c.password ? QByteArray("stored") : QByteArray();
        if (!c.dictionary) {
            // The window's own search has its dictionary already, so this case asks a separate
            // one, whose dictionary file does not exist, without going through the window.
            browse::BodySearch search(std::make_unique<browse::Romaji>(
                QStringLiteral("libmigemo.so.1"), dir.filePath("no-such-dict")));
            // Matching works on the text that refresh reads in, so refresh has to come first.
            search.refresh(app.store);
            const browse::BodyQuery query = search.query(c.keyword);
            Titles found;
            for (int i = 1; i <= app.store.memo_count(); ++i)
                if (search.matches(query, app.store.memos[i], app.store))
                    found.push_back(app.store.memos[i].title);
            EXPECT_EQ(found, c.found);
            continue;
        }
        // A click toggles the box, and its state lasts from case to case; clicking every time
        // would switch the bodies off in every second case.
        if (!main().isChecked("Check1"))
            main().click("Check1");
        main().setText("Combo2", c.keyword);
        main().click("Command1");
        EXPECT_EQ(listed_titles(main()), c.found);
        EXPECT_EQ(main().text("Label3"),
                  c.found.empty() ? sj(u8"見つかりません")
                                  : QByteArray::number(qsizetype(c.found.size())) + sj(u8"件"));
    }
}

TEST_F(BodySearchTest, UncheckedTheSearchIsOfTitlesAlone) {
    const std::vector<std::pair<QByteArray, Titles>> cases = {
        {sj(u8"会議"), {}}, {sj(u8"カタカナ"), {}}, {sj(u8"ｶﾀｶﾅ"), {sj(u8"ｶﾀｶﾅの題")}},
        {"abc", {}},        {"kaigi", {}},          {"Kaigi", {"Kaigi notes"}},
    };
    // On and off again, so that a body search has been active and must leave nothing behind. The
    // title search that follows compares exactly: kaigi does not find "Kaigi notes".
    main().click("Check1");
    main().click("Check1");
    ASSERT_FALSE(main().isChecked("Check1"));
    for (const auto& [keyword, found] : cases) {
        SCOPED_TRACE(keyword.toStdString());
        main().setText("Combo2", keyword);
        main().click("Command1");
        EXPECT_EQ(listed_titles(main()), found);
        EXPECT_EQ(main().text("Label3"), QByteArray());
    }
}

TEST_F(BodySearchTest, TogglingRunsTheSearchOfTheModeWithoutRecording) {
    const auto history = app.store.keyword_history;
    main().setText("Combo2", sj(u8"会議"));
    main().click("Check1");
    EXPECT_EQ(listed_titles(main()), (Titles{sj(u8"打ち合わせ"), sj(u8"秘密")}));
    EXPECT_EQ(main().text("Label3"), sj(u8"2件"));
    // The count is announced as well as shown in the label.
    EXPECT_EQ(main().announcements().back(), sj(u8"2件"));
    main().click("Check1");
    // The same keyword is searched again, now in titles alone, where 会議 does not occur.
    EXPECT_EQ(listed_titles(main()), Titles{});
    EXPECT_EQ(main().text("Label3"), QByteArray());
    EXPECT_EQ(app.store.keyword_history, history);
}

TEST_F(BodySearchTest, TypingSearchesAfterAPauseNeverWhileComposingAndRecordsNothing) {
    const auto history = app.store.keyword_history;
    main().click("Check1");
    main().setText("Combo2", {});
    main().type("Combo2", "kaig");
    // The keys alone change nothing: all eight memos stay listed until the pause has run out.
    EXPECT_EQ(listed_titles(main()).size(), 8u);
    // Only the last key's pause searches, once besides the check box's own search.
    app.platform.runPending();
    // One announcement comes from the click on Check1 and one from the pause, although four keys
    // were typed.
    EXPECT_EQ(main().announcements().size(), 2u);
    EXPECT_EQ(listed_titles(main()),
              (Titles{sj(u8"打ち合わせ"), "utf16", sj(u8"秘密"), "Kaigi notes"}));

    main().type("Combo2", "i");
    // Composition begins while the pause after "i" is still pending, so the search has to be held
    // back when the pause ends, not just when a key is pressed.
    main().setComposing("Combo2", true);
    app.platform.runPending();
    EXPECT_EQ(main().announcements().size(), 2u);
    main().setComposing("Combo2", false);
    // The field now reads "kaigi 明日", and only the first memo contains both words.
    main().type("Combo2", sj(u8" 明日"));
    app.platform.runPending();
    EXPECT_EQ(listed_titles(main()), Titles{sj(u8"打ち合わせ")});
    EXPECT_EQ(app.store.keyword_history, history);
}

TEST_F(BodySearchTest, ListOfEveryMemoClearsTheCountAndTheHits) {
    main().click("Check1");
    main().setText("Combo2", sj(u8"会議"));
    main().click("Command1");
    ASSERT_EQ(main().text("Label3"), sj(u8"2件"));
    main().click("Menu_narabe_hiduke");
    EXPECT_EQ(main().text("Label3"), QByteArray());
    // The first memo does contain 会議, so marks left from the earlier search would show here.
    main().clickRow("Grid1", 1);
    EXPECT_TRUE(main().highlights("Text1").empty());
}

TEST_F(BodySearchTest, ViewerMarksTheHitsOfTheListedSearch) {
    main().click("Check1");
    // The marks are expected by their position in the text, not in the order the words were typed.
    // Each span is a start and a length.
    main().setText("Combo2", sj(u8"会議 明日"));
    main().click("Command1");
    main().clickRow("Grid1", 1);
    // "明日の会\r\n議は…": 明日 at 0, 会議 from 3 across the line end to 7.
    EXPECT_EQ(main().highlights("Text1"), (std::vector<ui::TextSpan>{{0, 2}, {3, 4}}));

    // This keyword hits only a title, so the viewer has nothing to mark and must drop the marks of
    // the search before.
    main().setText("Combo2", sj(u8"ｶﾀｶﾅ"));
    main().click("Command1");
    main().clickRow("Grid1", 1);
    EXPECT_TRUE(main().highlights("Text1").empty());
}

TEST_F(BodySearchTest, BodyRewrittenOnDiskIsFoundByItsNewText) {
    main().click("Check1");
    main().setText("Combo2", sj(u8"デジカメ"));
    main().click("Command1");
    // Makes sure that the old text has been read and held before the file changes.
    ASSERT_EQ(listed_titles(main()), Titles{"ABC report"});
    // Same size, so only the file's identity and time tell of the change.
    const QByteArray rewritten = sj(u8"ﾋﾞﾃﾞｵ1を買う\r\n");
    // Half-width kana and their voicing marks take one byte each: ﾃﾞｼﾞｶﾒ and ﾋﾞﾃﾞｵ1 are both 6
    // bytes, and each file is 14.
    ASSERT_EQ(rewritten.size(), dir.read("memo/m0000002.txt").size());
    dir.write("memo/m0000002.txt", rewritten);
    main().click("Command1");
    EXPECT_EQ(listed_titles(main()), Titles{});
    main().setText("Combo2", sj(u8"ビデオ"));
    main().click("Command1");
    EXPECT_EQ(listed_titles(main()), Titles{"ABC report"});
}

TEST_F(BodySearchTest, SecretBodyIsNotHeldWhileAPasswordIsSet) {
    browse::BodySearch search;
    search.refresh(app.store);
    // The argument is the memo's number, not its place in the list: number 5 is the SECRET memo,
    // which stands sixth.
    EXPECT_FALSE(search.cache().folded(5).isEmpty());
    app.store.settings[0] = "stored";
    // Refreshing has to drop text already held, not just avoid reading it again. Other bodies
    // stay.
    search.refresh(app.store);
    EXPECT_TRUE(search.cache().folded(5).isEmpty());
    EXPECT_FALSE(search.cache().folded(1).isEmpty());
}

TEST_F(BodySearchTest, WithoutMigemoTheToolTipSaysWhatToInstall) {
    browse::BodySearch without(std::make_unique<browse::Romaji>(QStringLiteral("libmigemo.so.1"),
                                                                dir.filePath("no-such-dict")));
    ui::Context ctx = app.ctx();
    browse::ListFilters filters(ctx, without);
    main().click("Check1");
    EXPECT_TRUE(main().toolTip("Check1").contains("libmigemo1"));
    EXPECT_TRUE(main().toolTip("Check1").contains("cmigemo-common"));
    // Without the dictionary the word stands only for itself, folded for case, so the title is
    // found but 会議 and カイギ are not.
    main().setText("Combo2", "kaigi");
    main().click("Command1");
    EXPECT_EQ(listed_titles(main()), Titles{"Kaigi notes"});
}

TEST(Romaji, PatternsOfSymbolsAreValidAndSpellTheWord) {
    browse::Romaji romaji;
    ASSERT_TRUE(romaji.installed())
        << "libmigemo1 and cmigemo-common are installed by scripts/install";
    // Unescaped, "a(b" would be no valid expression, but "x.*" would be valid and would even match
    // itself. That is why the spellings are compared as well.
    for (const QString& word : {QStringLiteral("c"), QStringLiteral("C++"), QStringLiteral("a(b"),
                                QStringLiteral("k"), QStringLiteral("x.*")}) {
        SCOPED_TRACE(word.toStdString());
        const QByteArray pattern = romaji.pattern(word);
        ASSERT_FALSE(pattern.isEmpty());
        const QRegularExpression expression(QString::fromUtf8(pattern));
        EXPECT_TRUE(expression.isValid()) << pattern.toStdString();
        // Groups in the pattern must not capture, so that it adds no group numbers.
        EXPECT_EQ(expression.captureCount(), 0);
        EXPECT_TRUE(expression.match(word.toLower()).hasMatch());
        const std::vector<QString> spelt = browse::pattern_spellings(pattern);
        EXPECT_NE(std::find(spelt.begin(), spelt.end(), word.toLower()), spelt.end());
    }
}

TEST(Romaji, WithoutTheLibraryAWordSpellsItselfAlone) {
    // The library is missing here although a usual dictionary path is given. The result is the
    // word itself and not an empty list, so a search still has something to look for.
    browse::Romaji romaji(QStringLiteral("libno-such-migemo.so.1"),
                          QStringLiteral("/usr/share/cmigemo/utf-8/migemo-dict"));
    EXPECT_FALSE(romaji.installed());
    EXPECT_EQ(romaji.spellings(QStringLiteral("kaigi")), std::vector<QString>{"kaigi"});
}

TEST(SearchFold, FoldsWidthCaseAndKanaAndKeepsWhereEachUnitCameFrom) {
    EXPECT_EQ(text::search_fold(u"ﾃﾞｼﾞｶﾒ"), text::search_fold(u"デジカメ"));
    EXPECT_EQ(text::search_fold(u"ﾊﾟﾝ"), QStringLiteral("ぱん"));
    EXPECT_EQ(text::search_fold(u"ＡＢＣ１２abc"), QStringLiteral("abc12abc"));
    EXPECT_EQ(text::search_fold(u"ヴ"), text::search_fold(u"ｳﾞ"));
    // Line ends vanish in folding, which is what lets a word be found across them.
    EXPECT_EQ(text::search_fold(u"会\r\n議"), QStringLiteral("会議"));
    EXPECT_EQ(text::search_fold(u"9時〜12時"), text::search_fold(u"9時～12時"));
    const text::FoldedText folded = text::search_fold_with_origin(u"ﾃﾞｽ\r\nA");
    EXPECT_EQ(folded.text, QStringLiteral("です") + QStringLiteral("a"));
    // ﾃ and its voicing mark fold into one unit from 0, ｽ comes from 2, and A from 5, after the
    // line end. The extra last entry is the source length, 6, so a hit that reaches the end of the
    // text has an end position too.
    EXPECT_EQ(folded.origin, (std::vector<qsizetype>{0, 2, 5, 6}));
}

} // namespace
