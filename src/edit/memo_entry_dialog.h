#pragma once

#include "ui/context.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace edit {

ui::WindowLayout memo_entry_layout();

enum class EntryMode {
    Sinki,  // a new memo
    Teisei, // a correction of one memo
};

// F_kinyu: writes a new memo, or corrects one memo, straight into the store and its files.
// A save that is refused, or whose body file cannot be written, stores nothing and leaves
// the dialog open with everything the user typed.
class MemoEntryDialog final {
public:
    // record: for a correction, the table index of the memo corrected.
    MemoEntryDialog(ui::Context& ctx, EntryMode mode, int record = 0);
    void showModal();

private:
    // What became of the body file when the dialog opened.
    enum class BodyState {
        Loaded,     // shown in the body box, or the memo has none
        Missing,    // gone from the disk: the memo is treated as one without a body
        TooLarge,   // not shown: file and memo number stay as they are
        Unreadable, // no regular file, or not readable: not shown, kept as TooLarge is
    };

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    void fill_categories();
    void load_record();
    bool is_user_category(const QByteArray& category) const;
    // The memo number the record keeps, 0 when it has none (or its body file is gone).
    int kept_number() const;
    // Whether saving hands out the next memo number.
    bool takes_new_number(const QString& body) const;
    // A body file not shown in the box, which no save may touch.
    bool body_kept_unread() const;
    // Whether the body box holds what it was given when the dialog opened.
    bool body_unchanged(const QString& body) const;
    // Refuses, with a message, a body the dialog may not write.
    bool body_writable(const QString& body);
    // Writes or removes the body file first, so a failure leaves the record untouched.
    // free_number: the number a memo taking a new one gets (free_memo_no_everywhere).
    bool store_memo(const QString& body, int free_number);
    void add_category(const QByteArray& category);
    void tell(const char8_t* message, const QByteArray& title);

    ui::Context& m_ctx;
    EntryMode m_mode;
    int m_record;
    BodyState m_body = BodyState::Loaded;
    // The body box's text as loaded: a body left as it was keeps its file byte for byte,
    // whatever form the user's editor gave it.
    QString m_loaded;
    std::unique_ptr<ui::Window> m_window;
};

} // namespace edit
