/*
 * Fills a modal form for a new memo or from an existing record, and on "登録" checks the input,
 * writes the body file, then the record, then any new category. Form_Load and load_record set
 * m_body and m_loaded, which later decide whether the body file is kept, rewritten, removed or
 * created under a new number. Command1_Click makes its checks before store_memo changes anything,
 * and a refusal returns with the window still open. After a successful save the main list is
 * sorted again and the dialog closes.
 */
#include "edit/memo_entry_dialog.h"

#include "browse/sort_memos.h"
#include "store/store_files.h"
#include "store/synced_saves.h"
#include "store/timestamps.h"
#include "text/body_text.h"
#include "text/sjis.h"
#include "ui/centre_over.h"
#include "ui/report.h"

namespace edit {

namespace {

using text::sj;
using ui::ControlKind;

} // namespace

// Each control gives left, top, width, height and then its tab index: Text1 starts at 1200 and is
// 4815 high, so it ends at 6015, just above the buttons at 6120.
ui::WindowLayout memo_entry_layout() {
    return {
        "F_kinyu",
        store::app_title(),
        9330,
        6570,
        {255, 255, 224},
        {
            {"Combo1", ControlKind::ComboBox, {}, 1560, 120, 2175, 390, 0, sj(u8"分類")},
            {"Text2", ControlKind::TextBox, {}, 4980, 120, 1575, 405, 1, sj(u8"年/月/日")},
            {"Text3", ControlKind::TextBox, {}, 1560, 660, 7695, 405, 2, sj(u8"タイトル")},
            {"Text1", ControlKind::TextArea, {}, 0, 1200, 9315, 4815, 3, sj(u8"本文")},
            {"Command1", ControlKind::Button, sj(u8"登録"), 8220, 6120, 1035, 375, 4},
            {"Command2", ControlKind::Button, sj(u8"中止"), 7020, 6120, 1035, 375, 5},
            {"Label1", ControlKind::Label, sj(u8"分類"), 960, 180, 480, 270, 6},
            {"Label2", ControlKind::Label, sj(u8"タイトル"), 360, 720, 960, 270, 7},
            {"Label3", ControlKind::Label, sj(u8"年/月/日"), 4080, 180, 870, 270, 8},
            {"Command3", ControlKind::Button, sj(u8"今日"), 6600, 120, 855, 375, 9},
            {"Command4", ControlKind::Button, sj(u8"ｸﾘｯﾌﾟﾎﾞｰﾄﾞから貼付"), 4260, 6120, 2595, 375,
             10},
            {"Check1", ControlKind::CheckBox, "SECRET", 7920, 180, 1095, 270, 11},
        },
    };
}

// In Sinki mode record is never used as an index; in Teisei mode it must stay a valid index into
// store.memos for as long as the dialog is open.
MemoEntryDialog::MemoEntryDialog(ui::Context& ctx, EntryMode mode, int record)
    : m_ctx(ctx), m_mode(mode), m_record(record),
      m_window(ctx.platform.createWindow(memo_entry_layout(), &ctx.main)) {
    m_window->onLoad([this] { Form_Load(); });
    m_window->onCloseRequest([this] { Command2_Click(); });
    m_window->onClick("Command1", [this] { Command1_Click(); });
    m_window->onClick("Command2", [this] { Command2_Click(); });
    m_window->onClick("Command3", [this] { Command3_Click(); });
    m_window->onClick("Command4", [this] { Command4_Click(); });
}

void MemoEntryDialog::showModal() {
    m_window->showModal();
}

void MemoEntryDialog::Form_Load() {
    ui::centre_over(*m_window, m_ctx.main);
    fill_categories();
    if (m_mode == EntryMode::Teisei) {
        load_record();
        return;
    }
    m_window->setText("Text2", store::today_text(m_ctx.platform.now()));
    m_window->setText("Combo1", {});
    m_window->setText("Text1", {});
    m_window->setText("Text3", {});
    m_window->setChecked("Check1", false);
}

void MemoEntryDialog::fill_categories() {
    m_window->setItems("Combo1", m_ctx.store.memo_categories());
}

void MemoEntryDialog::load_record() {
    const store::MemoRecord& memo = m_ctx.store.memos[m_record];
    m_window->setText("Text2", memo.hiduke);
    m_window->setText("Combo1", memo.bunrui);
    m_window->setText("Text3", memo.title);
    m_window->setChecked("Check1", memo.secret == store::secret_mark());
    // The box is emptied before the file is read, so each failed read below leaves it empty. For a
    // body kept unread, an empty box is what later lets the save through without touching the
    // file.
    m_window->setBodyText("Text1", {});
    // Number 0 means no body file. m_body stays Loaded and m_loaded empty, so a body typed now
    // counts as new.
    if (memo.memo_no == 0)
        return;
    const store::BodyRead read = store::read_body(m_ctx.store, memo.memo_no);
    switch (read.status) {
    case store::BodyRead::Status::Ok:
        m_window->setBodyText("Text1", text::body_text(read.bytes));
        // Read back from the box instead of taken from the file, so that body_unchanged() compares
        // like with like even if the box alters the text it is given.
        m_loaded = m_window->bodyText("Text1");
        break;
    case store::BodyRead::Status::TooLarge:
        m_body = BodyState::TooLarge;
        m_ctx.platform.messageBox(store::body_too_large_message(memo.memo_no), ui::MB_STOP,
                                  store::body_too_large_title());
        break;
    case store::BodyRead::Status::Missing:
        m_body = BodyState::Missing;
        m_ctx.platform.messageBox(store::file_not_found_message(), ui::MB_OK, store::app_title());
        break;
    case store::BodyRead::Status::Unreadable:
        m_body = BodyState::Unreadable;
        m_ctx.platform.messageBox(store::body_unreadable_message(m_ctx.store, memo.memo_no, read),
                                  ui::MB_OK, store::app_title());
        break;
    }
}

void MemoEntryDialog::Command1_Click() {
    const store::MemoStore& s = m_ctx.store;
    // Refused one short of MEMO_MAX, corrections too, as it always was; the title says 1000.
    if (s.memo_count() >= store::MEMO_MAX - 1) {
        tell(u8"これ以上メモを登録できません。", sj(u8"メモの数が限界(1000)を越えます"));
        return;
    }
    if (m_window->text("Text3").isEmpty()) {
        tell(u8"タイトルを入力して下さい。", store::app_title());
        return;
    }
    // Checked before anything is stored, so a refusal never leaves half a save behind.
    const QByteArray category = m_window->text("Combo1");
    const bool new_category = !is_user_category(category);
    // The limit concerns new names only: with a full table, a memo can still be saved under a
    // category already listed.
    if (new_category && s.bunrui_count() >= store::BUNRUI_MAX - 1) {
        tell(u8"これ以上分類を登録できません。", sj(u8"分類の数が限界(1000)を越えます"));
        return;
    }
    const QString body = m_window->bodyText("Text1");
    if (!body_writable(body))
        return;
    // Looked for once: it reads the index and the settings on disk and lists the memo folder.
    const int free_number = takes_new_number(body) ? store::free_memo_no_everywhere(s) : 0;
    // A free_number of 0 stands both for "none needed" and "none left", so takes_new_number() is
    // asked again to tell them apart.
    if (takes_new_number(body) && free_number == 0) {
        tell(m_mode == EntryMode::Sinki
                 ? u8"メモ番号が上限(99999999)に達したため、これ以上メモを登録できません。"
                 : u8"メモ番号が上限(99999999)に達したため、このメモに本文を付けられません。",
             store::app_title());
        return;
    }
    // The category is added only once the memo is stored, so a failed body write leaves no
    // category behind for it.
    if (!store_memo(body, free_number))
        return;
    if (new_category)
        add_category(category);
    m_ctx.main.setCurrentIndex("Combo1", 0);
    // The sort moves records about, and m_record may then index another memo. The dialog therefore
    // has to close right after it and must not use m_record again.
    browse::sort_memos(m_ctx, browse::SortKey::Kousin);
    m_window->close();
}

// Entries run from 2 up to and including bunrui_count(), and names match only byte for byte.
bool MemoEntryDialog::is_user_category(const QByteArray& category) const {
    for (int i = 2; i <= m_ctx.store.bunrui_count(); ++i)
        if (m_ctx.store.bunrui_list[i] == category)
            return true;
    return false;
}

// A memo whose body file is missing gives up its old number, so a body typed for it goes into a
// new file. One that is too large or unreadable keeps its number, as the file is still there.
int MemoEntryDialog::kept_number() const {
    return m_mode == EntryMode::Sinki || m_body == BodyState::Missing
               ? 0
               : m_ctx.store.memos[m_record].memo_no;
}

// For a correction, number 57 with a loaded body gives false whatever is typed. Number 0, or a
// missing file, gives true once the box holds text and false while it is empty.
bool MemoEntryDialog::takes_new_number(const QString& body) const {
    // Every new memo uses up a number, also one saved without a body.
    return m_mode == EntryMode::Sinki || (kept_number() == 0 && !body.isEmpty());
}

// A body file that loaded as empty text also counts as unchanged while the box stays empty, so
// saving keeps that file instead of removing it.
bool MemoEntryDialog::body_unchanged(const QString& body) const {
    return m_mode == EntryMode::Teisei && m_body == BodyState::Loaded &&
           m_ctx.store.memos[m_record].memo_no != 0 && body == m_loaded;
}

bool MemoEntryDialog::body_kept_unread() const {
    return m_body == BodyState::TooLarge || m_body == BodyState::Unreadable;
}

bool MemoEntryDialog::body_writable(const QString& body) {
    if (body_kept_unread() && !body.isEmpty()) {
        tell(
            m_body == BodyState::TooLarge
                ? u8"このメモの本文は大きすぎて読み込めなかったため、入力した本文は登録できません。"
                  u8"本文を空にして登録すると、今の本文がそのまま残ります。"
                : u8"このメモの本文ファイルは読み込めなかったため、入力した本文は登録できません。"
                  u8"本文を空にして登録すると、今の本文ファイルがそのまま残ります。",
            store::app_title());
        return false;
    }
    // An unchanged body is never encoded, so a file holding something that could not be written
    // back, or one near the limit, does not block a correction of the title or date.
    if (body_unchanged(body))
        return true;
    const text::Encoded encoded = text::encode(body);
    // A body file over the limit would never show again in the viewer or here; the file
    // adds CR LF to the body.
    const qint64 largest = store::BODY_MAX_BYTES - 2;
    // The limit counts encoded bytes, not characters: exactly BODY_MAX_BYTES - 2 passes and one
    // more is refused. A full-width character takes two bytes in Shift-JIS, hence the half shown
    // in the message.
    if (!encoded.refused && encoded.bytes.size() > largest) {
        m_ctx.platform.messageBoxText(
            QStringLiteral("本文が長すぎるため登録できません。本文は%1バイト(全角でおよそ%2文字)"
                           "までです。今の本文は%3バイトです。")
                .arg(largest)
                .arg(largest / 2)
                .arg(encoded.bytes.size()),
            ui::MB_OK, store::app_title());
        return false;
    }
    if (!encoded.refused)
        return true;
    m_ctx.platform.messageBoxText(
        QStringLiteral("本文の ") + text::describeChar(*encoded.refused) +
            QStringLiteral(" はメモに保存できない文字です。この文字を"
                           "消すか別の文字に替えてから登録してください。"),
        ui::MB_OK, store::app_title());
    return false;
}

bool MemoEntryDialog::store_memo(const QString& typed, int free_number) {
    store::MemoStore& s = m_ctx.store;
    // All edits go into a copy. The table gets it only after the body file step has succeeded, so
    // the early returns below leave the old record in place.
    store::MemoRecord memo = m_mode == EntryMode::Sinki ? store::MemoRecord{} : s.memos[m_record];
    const bool unchanged = body_unchanged(typed);
    // An unchanged body is left empty here, which looks the same as one the user cleared. The
    // branches below must therefore test unchanged first, or the file would be removed.
    const QByteArray body = unchanged ? QByteArray() : text::encode(typed).bytes;
    int number = kept_number();
    const bool new_number = takes_new_number(typed);
    if (new_number) {
        // Free also in the index and the counter another machine may have written meanwhile;
        // an empty body still uses its number up.
        s.last_memo_no = free_number;
        // With free number 58 and an empty body, last_memo_no becomes 58 while the record itself
        // gets 0, since there is no file to point to.
        number = body.isEmpty() ? 0 : free_number;
    }
    if (unchanged) {
        // The file stays as the user's editor saved it.
    } else if (!body.isEmpty() && new_number) {
        // Another program may take the name between the look and the write.
        store::BodyCreated created = store::create_body(s, number, body);
        // Each name found taken leads to a fresh look for a free number, until a file is created,
        // the write fails for another reason, or no number is left and created.taken is still set.
        while (created.taken && (number = store::free_memo_no_everywhere(s)) != 0) {
            s.last_memo_no = number;
            created = store::create_body(s, number, body);
        }
        if (created.taken) {
            tell(u8"メモ番号が上限(99999999)に達したため、これ以上メモを登録できません。",
                 store::app_title());
            return false;
        }
        if (!ui::report_write(m_ctx.platform, created.write))
            return false;
    } else if (!body.isEmpty()) {
        // The memo already has a number here, so its existing file is rewritten under the same
        // one.
        if (!ui::report_write(m_ctx.platform, store::write_body(s, number, body)))
            return false;
    } else if (!body_kept_unread()) {
        // The user cleared a body that had been shown, or there was none. A file that cannot be
        // removed stops the save, so the record goes on pointing to it. A body kept unread skips
        // this branch and keeps its number.
        if (number != 0 && !ui::report_write(m_ctx.platform, store::remove_body(s, number)))
            return false;
        number = 0;
    }
    memo.hiduke = m_window->text("Text2");
    memo.bunrui = m_window->text("Combo1");
    memo.title = m_window->text("Text3");
    memo.memo_no = number;
    // Set on each save, even if only the title changed, so the sort in Command1_Click counts this
    // memo as just updated.
    memo.kousin = store::kousin_text(m_ctx.platform.now());
    memo.secret = m_window->isChecked("Check1") ? store::secret_mark() : QByteArray();
    // Should another machine take the number meanwhile, this body is told to be this memo's.
    if (!body.isEmpty())
        store::remember_body(s, memo, body);
    if (m_mode == EntryMode::Sinki)
        s.memos.push_back(memo);
    else
        s.memos[m_record] = memo;
    // A failed index write keeps the memo in memory; the exit save writes it again.
    ui::report_write(m_ctx.platform, store::sync_index(s));
    // The result is true even when the index write failed: the body file and the table already
    // hold the memo, and a second "登録" in Sinki mode would add it twice.
    return true;
}

// The new name becomes the last table entry, and the main window's filter gets it as its last item
// too, which keeps both in the same order without a full refill.
void MemoEntryDialog::add_category(const QByteArray& category) {
    m_ctx.store.bunrui_list.push_back(category);
    ui::report_write(m_ctx.platform, store::sync_bunrui(m_ctx.store));
    m_ctx.main.addItem("Combo1", category);
}

// Closes without asking, also for the window's own close request. What was typed is dropped, and
// the store is as it was, since only "登録" writes to it.
void MemoEntryDialog::Command2_Click() {
    m_window->close();
}

void MemoEntryDialog::Command3_Click() {
    m_window->setText("Text2", store::today_text(m_ctx.platform.now()));
}

void MemoEntryDialog::Command4_Click() {
    // Nothing to paste leaves the selected text where it is.
    const std::optional<QByteArray> pasted = m_ctx.platform.clipboardText();
    if (pasted && !pasted->isEmpty())
        m_window->replaceSelection("Text1", *pasted);
}

void MemoEntryDialog::tell(const char8_t* message, const QByteArray& title) {
    m_ctx.platform.messageBox(sj(message), ui::MB_OK, title);
}

} // namespace edit
