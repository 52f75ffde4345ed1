/*
 * Checks viewing, printing and correcting memos whose body paths lead to something other than
 * regular files. The setup swaps these in after the program has started, and the teardown confirms
 * after each test that they are still there and that memory use stayed bounded. Each test
 * registers the messages it expects before the action that raises them.
 */
#include "edit_app_test.h"
#include "store/store_files.h"

#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using fake::index_record;
using text::sj;

// The peak covers the whole process and never falls, so a difference of two readings shows only
// growth beyond the earlier peak.
long peak_kilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Row 1 a FIFO no one writes to, row 2 a symlink to /dev/zero, in place of their body files:
// the viewer, "訂正" and printing come back with the message for a body they cannot read, and
// nothing is written in their place.
class OddBodyFiles : public EditAppTest {
protected:
    void SetUp() override {
        start(index_record("2026/12/01", sj(u8"仕事"), "fifo", 1) +
              index_record("2026/12/02", sj(u8"仕事"), "zero", 2));
        // Both calls fail if the path exists, so this relies on start() having written no bodies.
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.bodyPath(1)).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.bodyPath(2)));
        peak_before = peak_kilobytes();
    }
    void TearDown() override {
        struct stat fifo {};
        // lstat looks at the entry itself; opening a FIFO without a writer to read it could block.
        EXPECT_EQ(::lstat(QFile::encodeName(dir.bodyPath(1)).constData(), &fifo), 0);
        EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
        EXPECT_EQ(QFileInfo(dir.bodyPath(2)).symLinkTarget(), QStringLiteral("/dev/zero"));
        // The limit is 64 MB. /dev/zero never ends, so reading it without a bound would pass this.
        EXPECT_LT(peak_kilobytes() - peak_before, 64 * 1024);
    }
    // Builds the expected text from a read of the same body, so that read must return too.
    void expect_unreadable(int memo_no) {
        app.platform.expectMessage(store::body_unreadable_message(
                                       app.store, memo_no, store::read_body(app.store, memo_no)),
                                   ui::MB_OK, store::app_title());
    }

    long peak_before = 0;
};

TEST_F(OddBodyFiles, ViewerShowsNothingAndSaysSo) {
    for (int row : {1, 2}) {
        expect_unreadable(row);
        main().clickRow("Grid1", row);
        EXPECT_EQ(main().text("Text1"), "");
    }
}

TEST_F(OddBodyFiles, PrintingPrintsNothingAndSaysSo) {
    for (int row : {1, 2}) {
        expect_unreadable(row);
        select(row);
        main().click("Menu_insatu");
    }
    EXPECT_TRUE(app.platform.printedDocuments().empty());
}

TEST_F(OddBodyFiles, CorrectionKeepsTheFileAndRefusesABodyTypedInItsPlace) {
    for (int row : {1, 2}) {
        const QByteArray title = main().gridCell("Grid1", row, 2);
        const int memo_no = title == "fifo" ? 1 : 2;
        expect_unreadable(memo_no);
        // The first message comes as the dialog opens, this one when the typed body is registered.
        expect(u8"このメモの本文ファイルは読み込めなかったため、入力した本文は登録できません。"
               u8"本文を空にして登録すると、今の本文ファイルがそのまま残ります。");
        select(row);
        press("Command3", "F_kinyu", [](fake::FakeWindow& w) {
            EXPECT_EQ(w.text("Text1"), "");
            w.type("Text1", "typed");
            w.click("Command1");
            EXPECT_TRUE(w.isOpen());
            // With the body empty again the same button succeeds, and the "!" added to the title
            // identifies the saved memo.
            w.setText("Text1", {});
            w.type("Text3", "!");
            w.click("Command1");
            EXPECT_FALSE(w.isOpen());
        });
        // Memos count from 1, so 0 means not found. The unchanged number keeps the memo tied to
        // its file.
        int corrected = 0;
        for (int i = 1; i <= app.store.memo_count(); ++i)
            if (app.store.memos[i].title == title + "!")
                corrected = i;
        ASSERT_NE(corrected, 0);
        EXPECT_EQ(app.store.memos[corrected].memo_no, memo_no);
    }
}

} // namespace
