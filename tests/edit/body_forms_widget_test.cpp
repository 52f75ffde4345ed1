/*
 * Sends one memo's body file through a table of encodings and line ends on real Qt widgets. For
 * each table entry the test overwrites the file under the running program, selects the memo again
 * so that it is reread, then saves two corrections: one without an edit, which must leave the
 * bytes alone, and one with a character added, which must give Shift-JIS with CR LF or be refused.
 * The unchanged save has to come first, since an accepted edit replaces the form under test.
 */
#include "support/edit_fixtures.h"
#include "support/qt_app.h"
#include "support/text_forms.h"
#include "text/sjis.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/qt_input.h"
#include "support/qt_modal.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using text::sj;

struct BodyForm {
    const char* form;
    QByteArray file;
    // What the viewer and the entry dialog's body box show.
    QString shown;
    // The file after a correction that adds a wave dash as Mozc gives it; none when the
    // body holds a character Shift-JIS lacks, and the save is refused naming it.
    std::optional<QByteArray> changed;
    // Counts only when changed is empty: the refusal message must then contain the description of
    // this character.
    char32_t refused = 0;
};

const QString TWO_LINES = QStringLiteral("一行目\n二行目");
// A save ends the last line with CR LF too, though the shown text has no line end there.
const QByteArray TWO_LINES_CHANGED = sj(u8"一行目\r\n二行目～\r\n");

const std::vector<BodyForm>& body_forms() {
    // In the entry with mixed line ends, CR, LF and CR LF each count as one line end, and only the
    // final one is dropped from the shown text. The empty line before it stays, so the added
    // character lands on that line and is saved with its own CR LF after 一行目.
    static const std::vector<BodyForm> forms = {
        {"Shift-JIS CR LF", sj(u8"一行目\r\n二行目\r\n"), TWO_LINES, TWO_LINES_CHANGED},
        {"Shift-JIS symbols and extensions", sj(u8"ｱｶﾞ①～髙﨑∵\r\n"), QStringLiteral("ｱｶﾞ①～髙﨑∵"),
         sj(u8"ｱｶﾞ①～髙﨑∵～\r\n")},
        {"Shift-JIS that is valid UTF-8 too", sj(u8"燿表\r\n"), QStringLiteral("燿表"),
         sj(u8"燿表～\r\n")},
        {"Shift-JIS with bytes that are no character",
         "a\x80"
         "b\r\n",
         QStringLiteral("a\uFFFDb"), std::nullopt, U'\uFFFD'},
        {"UTF-8", QStringLiteral("一行目\r\n二行目\r\n").toUtf8(), TWO_LINES, TWO_LINES_CHANGED},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + QStringLiteral("一行目\n二行目").toUtf8(),
         TWO_LINES, TWO_LINES_CHANGED},
        {"UTF-16 LE", fake::utf16_with_bom(QStringLiteral("一行目\r\n二行目\r\n"), true), TWO_LINES,
         TWO_LINES_CHANGED},
        {"UTF-16 BE", fake::utf16_with_bom(QStringLiteral("一行目\r\n二行目\r\n"), false),
         TWO_LINES, TWO_LINES_CHANGED},
        {"UTF-8 with an emoji", QStringLiteral("絵文字😀\n").toUtf8(), QStringLiteral("絵文字😀"),
         std::nullopt, U'\U0001F600'},
        {"LF only", sj(u8"一行目\n二行目\n"), TWO_LINES, TWO_LINES_CHANGED},
        {"mixed line ends", sj(u8"a\rb\nc\r\n一行目\n\n"), QStringLiteral("a\nb\nc\n一行目\n"),
         sj(u8"a\r\nb\r\nc\r\n一行目\r\n～\r\n")},
    };
    return forms;
}

// One memo whose body file takes each form in turn, through the real viewer and "訂正".
class BodyFormsWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        // The body "x" is a placeholder; the test overwrites it before it looks at the viewer.
        fake::write_memo_folder(dir, fake::index_record("2026/12/01", sj(u8"仕事"), "memo", 1),
                                {sj(u8"全部"), sj(u8"仕事")}, {{1, "x"}});
        ASSERT_TRUE(app.start(dir));
        viewer = app.main()->findChild<QPlainTextEdit*>("Text1");
        ASSERT_TRUE(viewer);
    }

    // Opens "訂正" on the memo and hands its dialog and body box to act.
    void correct(const std::function<void(QWidget&, QPlainTextEdit&)>& act) {
        // The steps are set up before the click below, because the modal dialog runs inside that
        // click.
        qt_testing::when_modal("F_kinyu", [act](QWidget& dialog) {
            auto* body = dialog.findChild<QPlainTextEdit*>("Text1");
            ASSERT_TRUE(body);
            act(dialog, *body);
        });
        app.clickRow(1);
        QTest::mouseClick(app.main()->findChild<QPushButton*>("Command3"), Qt::LeftButton);
    }

    static void press_button(QWidget& dialog, const char* name) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(name), Qt::LeftButton);
    }

    fake::StoreDir dir;
    qt_testing::QtApp app;
    QPlainTextEdit* viewer = nullptr;
};

TEST_F(BodyFormsWidgets, EachFormIsShownKeptWhenUnchangedAndWrittenAsShiftJisOrRefused) {
    for (const BodyForm& form : body_forms()) {
        SCOPED_TRACE(form.form);
        dir.write("memo/m0000001.txt", form.file);
        app.clickRow(1);
        EXPECT_EQ(viewer->toPlainText(), form.shown);

        correct([&](QWidget& dialog, QPlainTextEdit& body) {
            EXPECT_EQ(body.toPlainText(), form.shown);
            press_button(dialog, "Command1");
        });
        // An untouched body is not converted on saving: a byte order mark, UTF-16 or bare LF must
        // still be there.
        EXPECT_EQ(dir.read("memo/m0000001.txt"), form.file);

        std::optional<QString> message;
        correct([&](QWidget& dialog, QPlainTextEdit& body) {
            ASSERT_TRUE(qt_testing::click_into(body));
            // The click can put the cursor anywhere in the text, so Ctrl+End moves it behind the
            // last character.
            qt_testing::press(Qt::Key_End, {}, Qt::ControlModifier);
            qt_testing::commit(QStringLiteral("〜"));
            if (!form.changed)
                qt_testing::when_modal("MessageBox", [&](QWidget& box) {
                    message = static_cast<QMessageBox&>(box).text();
                    box.close();
                });
            press_button(dialog, "Command1");
            // A refused save leaves the dialog open with the typed text in it, so Command2 has to
            // close it before the click that opened it can return.
            if (!form.changed) {
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(body.toPlainText(), form.shown + QStringLiteral("～"));
                press_button(dialog, "Command2");
            }
        });
        if (form.changed) {
            EXPECT_EQ(dir.read("memo/m0000001.txt"), *form.changed);
            EXPECT_FALSE(message);
        } else {
            EXPECT_EQ(dir.read("memo/m0000001.txt"), form.file);
            ASSERT_TRUE(message);
            EXPECT_TRUE(message->contains(text::describeChar(form.refused)))
                << message->toStdString();
        }
    }
}

} // namespace
