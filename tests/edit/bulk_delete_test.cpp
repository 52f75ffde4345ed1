/*
 * Exercises deleting all memos of a category at once, on the in-memory window layer: what the
 * dialog shows, what a deletion removes, cancelling, and a body file that cannot be removed. The
 * tests start from the same six memos and six category entries, queue the dialog's steps before
 * pressing the main window button, and then compare the files on disk, the lists in the store and
 * the main window. The first category entry is special: the dialog does not offer it and no
 * deletion removes it, even when its text is typed.
 */
#include "edit_app_test.h"
#include "support/centring.h"
#include "support/layout_checks.h"
#include "support/password_fixtures.h"

#include <QDir>

#include <map>
#include <string>
#include <vector>

namespace {

using fake::crlf;
using fake::index_record;
using text::sj;

// The fixed times let a test compare the rewritten index byte for byte with records built here.
// Memo number 0 stands for a memo without a body file.
QByteArray work(const QByteArray& title, int memo_no) {
    return index_record("2026/12/01", sj(u8"仕事"), title, memo_no, "26/12/01 10:00:00");
}
// These records carry the SECRET mark, so deleting their category also covers protected memos.
QByteArray hobby(const QByteArray& title, int memo_no) {
    return index_record("2026/12/02", sj(u8"趣味"), title, memo_no, "26/12/02 10:00:00", "SECRET");
}
QByteArray uncategorised(const QByteArray& title) {
    return index_record("2026/12/03", "", title, 0);
}
// The category has the same text as entry 1 of the list, yet here it is an ordinary category that
// can be deleted.
QByteArray literal_all(const QByteArray& title) {
    return index_record("2026/12/04", sj(u8"全部"), title, 0);
}

class BulkDelete : public EditAppTest {
protected:
    void start_mixed() {
        // The memos of a category are not next to each other: h1 is second and h2 sixth, so a
        // deletion has to pass over the ones between and keep their order. The category list holds
        // an empty entry and a second 全部 as well.
        start(work("w1", 1) + hobby("h1", 2) + uncategorised("u") + work("w2", 0) +
                  literal_all("all") + hobby("h2", 3),
              {sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味"), "", sj(u8"全部"), sj(u8"旅行")},
              {{1, "w1"}, {2, "h1"}, {3, "h2"}});
    }
    // Opens the dialog, types the category and presses "削除する".
    void delete_category(const QByteArray& category) {
        press("menu_ikkatu", "F_zensakujo", [category](fake::FakeWindow& w) {
            w.setText("Combo1", category);
            w.click("Command1");
            EXPECT_FALSE(w.isOpen());
        });
    }
    QList<QByteArray> titles() const {
        QList<QByteArray> out;
        // Memos are counted from 1 in the store, so the loop starts there and includes
        // memo_count().
        for (int i = 1; i <= app.store.memo_count(); ++i)
            out.push_back(app.store.memos[i].title);
        return out;
    }
};

TEST_F(BulkDelete, DialogSaysWhatItDoesAndOffersTheUserCategories) {
    start_mixed();
    press("menu_ikkatu", "F_zensakujo", [&](fake::FakeWindow& w) {
        EXPECT_EQ(fake::what_each_control_says(w.layout()),
                  (std::map<std::string, QByteArray>{
                      {"Combo1", sj(u8"削除するメモの分類")},
                      {"Label1", sj(u8"指定した分類のメモを全て削除します。")},
                      {"Label2", sj(u8"削除したメモは復活出来ませんので充分注意して下さい。")},
                      {"Label3", sj(u8"削除するメモの分類")},
                      {"Command1", sj(u8"削除する")},
                      {"Command2", sj(u8"やっぱりやめる")},
                  }));
        EXPECT_EQ(fake::tab_order(w.layout()),
                  (std::vector<std::string>{"Combo1", "Command1", "Command2"}));
        EXPECT_EQ(w.caption(), sj(u8"一括削除"));
        fake::expect_centred_over(w, app.main());
        // Five of the six entries are offered. Only entry 1 is left out; the later 全部 and the
        // empty entry stay.
        EXPECT_EQ(
            fake::combo_items(w, "Combo1"),
            (std::vector<QByteArray>{sj(u8"仕事"), sj(u8"趣味"), "", sj(u8"全部"), sj(u8"旅行")}));
        EXPECT_EQ(w.text("Combo1"), "");
        w.click("Command2");
    });
}

TEST_F(BulkDelete, DeletesTheMemosAndTheCategoryAndRewritesBothFiles) {
    start_mixed();
    // The index is counted from 0, so 2 picks 趣味, which lists h1 and h2.
    main().pick("Combo1", 2);
    ASSERT_EQ(app.store.listed_count, 2);
    main().setText("Text1", "h1");
    // SECRET memos go without a password prompt.
    app.store.settings[0] = fake::stored_abc();
    delete_category(sj(u8"趣味"));
    EXPECT_FALSE(dir.exists("memo/m0000002.txt"));
    EXPECT_FALSE(dir.exists("memo/m0000003.txt"));
    EXPECT_TRUE(dir.exists("memo/m0000001.txt"));
    // The four remaining records keep their bytes and their order; only h1 and h2 are cut out.
    EXPECT_EQ(dir.read("kotav.dat"),
              work("w1", 1) + uncategorised("u") + work("w2", 0) + literal_all("all"));
    EXPECT_EQ(dir.read("bunrui.dat"),
              crlf({sj(u8"全部"), sj(u8"仕事"), "", sj(u8"全部"), sj(u8"旅行")}));
    EXPECT_EQ(
        fake::combo_items(main(), "Combo1"),
        (std::vector<QByteArray>{sj(u8"全部"), sj(u8"仕事"), "", sj(u8"全部"), sj(u8"旅行")}));
    // The filter's text is left as it was; the list shows every remaining memo.
    EXPECT_EQ(main().text("Combo1"), sj(u8"趣味"));
    EXPECT_EQ(app.store.listed_count, 4);
    EXPECT_EQ(main().text("Text1"), "");
    EXPECT_EQ(main().caption(), store::app_title() + sj(u8" (4件)"));
}

TEST_F(BulkDelete, TypedCategoriesDeleteExactlyTheirMemosAndAllStaysFirst) {
    // The titles and categories are those expected to remain after the deletion, in their order.
    struct Case {
        const char* name;
        QByteArray typed;
        QList<QByteArray> titles;
        std::vector<QByteArray> categories;
    };
    // Typing 全部 removes the memo "all" and the fifth entry, while entry 1 with the same text
    // stays. The empty text works like a category and takes the memo "u" and the empty entry. A
    // category without memos still leaves the list, and an unknown text changes nothing.
    const Case cases[] = {
        {"empty text",
         "",
         {"w1", "h1", "w2", "all", "h2"},
         {sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味"), sj(u8"全部"), sj(u8"旅行")}},
        {"the text of entry 1",
         sj(u8"全部"),
         {"w1", "h1", "u", "w2", "h2"},
         {sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味"), "", sj(u8"旅行")}},
        {"a category no memo has",
         sj(u8"旅行"),
         {"w1", "h1", "u", "w2", "all", "h2"},
         {sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味"), "", sj(u8"全部")}},
        {"a text that is no category",
         "x",
         {"w1", "h1", "u", "w2", "all", "h2"},
         {sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味"), "", sj(u8"全部"), sj(u8"旅行")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and program, because a deletion changes both; the
        // fixture's own pair is not started here.
        fake::StoreDir folder;
        fake::FakeApp other;
        fake::write_memo_folder(
            folder,
            work("w1", 1) + hobby("h1", 2) + uncategorised("u") + work("w2", 0) +
                literal_all("all") + hobby("h2", 3),
            {sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味"), "", sj(u8"全部"), sj(u8"旅行")});
        ASSERT_TRUE(other.start(folder));
        other.platform.whenOpened("F_zensakujo", [&](fake::FakeWindow& w) {
            w.setText("Combo1", c.typed);
            w.click("Command1");
        });
        other.main().click("menu_ikkatu");
        QList<QByteArray> kept;
        for (int i = 1; i <= other.store.memo_count(); ++i)
            kept.push_back(other.store.memos[i].title);
        EXPECT_EQ(kept, c.titles);
        // Element 0 of the list is not a category, so the copy begins at element 1.
        std::vector<QByteArray> categories(other.store.bunrui_list.begin() + 1,
                                           other.store.bunrui_list.end());
        EXPECT_EQ(categories, c.categories);
        EXPECT_EQ(fake::combo_items(other.main(), "Combo1"), c.categories);
        EXPECT_EQ(other.store.listed_count, int(c.titles.size()));
        QByteArray bunrui;
        // The file has one CR LF line per category; an empty category gives a line holding nothing
        // else.
        for (const QByteArray& category : c.categories)
            bunrui += category + "\r\n";
        EXPECT_EQ(folder.read("bunrui.dat"), bunrui);
    }
}

TEST_F(BulkDelete, CancelAndTheCloseBoxDeleteNothingButTheCaptionIsRewritten) {
    start_mixed();
    const QByteArray index = dir.read("kotav.dat");
    for (bool closeBox : {false, true}) {
        // The count does not change on cancelling, so only a caption spoiled beforehand can show
        // that it was written again.
        main().setCaption("x");
        press("menu_ikkatu", "F_zensakujo", [closeBox](fake::FakeWindow& w) {
            w.setText("Combo1", sj(u8"仕事"));
            if (closeBox)
                w.requestClose();
            else
                w.click("Command2");
        });
        EXPECT_EQ(main().caption(), store::app_title() + sj(u8" (6件)"));
    }
    EXPECT_EQ(app.store.memo_count(), 6);
    EXPECT_EQ(app.store.bunrui_count(), 6);
    EXPECT_EQ(dir.read("kotav.dat"), index);
    EXPECT_TRUE(dir.exists("memo/m0000001.txt"));
}

TEST_F(BulkDelete, BodyFileThatCannotBeRemovedKeepsItsMemoAndTheCategory) {
    start_mixed();
    // A folder that is not empty takes the place of h1's body file, so removing that path as a
    // file fails.
    ASSERT_TRUE(QFile::remove(dir.bodyPath(2)));
    ASSERT_TRUE(QDir().mkpath(dir.bodyPath(2) + "/inside"));
    app.platform.expectMessage({}, ui::MB_STOP, store::app_title());
    delete_category(sj(u8"趣味"));
    // The failure does not stop the run: h2, which comes after h1, is still deleted together with
    // its body.
    EXPECT_EQ(titles(), (QList<QByteArray>{"w1", "h1", "u", "w2", "all"}));
    EXPECT_FALSE(dir.exists("memo/m0000003.txt"));
    // The category stays in third place because h1 still belongs to it.
    EXPECT_EQ(app.store.bunrui_list[3], sj(u8"趣味"));
    EXPECT_EQ(app.store.bunrui_count(), 6);
}

} // namespace
