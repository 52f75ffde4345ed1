/*
 * Turns a click on a list row into the text shown in Text1. The row leads to a memo number, the
 * number to a body file, and the decoded text goes to the box before any search hits are marked in
 * it. While a password is set, a SECRET row gets a fixed notice instead.
 */
#include "browse/memo_viewer.h"

#include "store/store_files.h"
#include "text/body_text.h"
#include "text/sjis.h"

namespace browse {

QByteArray secret_notice() {
    static const QByteArray notice =
        text::sj(u8"　★☆★ このメモを見るには、［ﾒﾓ編集］ボタンをクリックして ★☆★\r\n"
                 u8"　★☆★ パスワードを入力してください 　　　") +
        QByteArray(19, ' ') + text::sj(u8"　★☆★　");
    return notice;
}

MemoViewer::MemoViewer(ui::Context& ctx, const BodySearch& search) : m_ctx(ctx), m_search(search) {
    m_ctx.main.onClick("Grid1", [this] { Grid1_Click(); });
    m_ctx.main.onKeyPress("Text1",
                          [this](const QByteArray& typed) { return Text1_KeyPress(typed); });
}

void MemoViewer::Grid1_Click() {
    const int row = m_ctx.main.currentRow("Grid1");
    const QString body = text_of_row(row);
    m_ctx.main.setBodyText("Text1", body);
    mark_hits(row, body);
}

void MemoViewer::mark_hits(int row, const QString& body) {
    const BodyQuery* query = m_search.listedQuery(m_ctx.store);
    // The hits are positions in a body. For a SECRET row under a password the box holds the
    // notice, whose own words must not be marked.
    if (!query || body.isEmpty() || (m_ctx.store.row_is_secret(row) && m_ctx.store.password_set()))
        return;
    std::vector<ui::TextSpan> spans;
    for (const Span& hit : BodySearch::hits(*query, body))
        spans.push_back({hit.start, hit.length});
    if (!spans.empty())
        m_ctx.main.setHighlights("Text1", spans);
}

// Gives back Tab (0x09) or Ctrl+C (0x03) as typed, and nothing for "a", backspace or Enter. The
// unsigned cast matters where char is signed: a Shift-JIS lead byte such as 0x82 would be negative
// there and count as a control code.
QByteArray MemoViewer::Text1_KeyPress(const QByteArray& typed) {
    // Tab moves the focus on, and the other control codes are shortcuts such as copy that a
    // read-only box carries out without changing its text.
    const bool shortcut = !typed.isEmpty() && static_cast<unsigned char>(typed[0]) < 0x20 &&
                          typed != "\b" && typed != "\r";
    return shortcut ? typed : QByteArray();
}

QString MemoViewer::text_of_row(int row) {
    const store::MemoStore& store = m_ctx.store;
    // Tested before the file is read, so a protected body is never loaded for display.
    if (store.row_is_secret(row) && store.password_set())
        return text::decode(secret_notice());
    if (!store.is_memo_row(row) || store.row_memo_no[row] == 0)
        return {};
    const int memo_no = store.row_memo_no[row];
    const store::BodyRead read = store::read_body(store, memo_no);
    switch (read.status) {
    case store::BodyRead::Status::Ok:
        return text::body_text(read.bytes);
    case store::BodyRead::Status::TooLarge:
        m_ctx.platform.messageBox(store::body_too_large_message(memo_no), ui::MB_STOP,
                                  store::body_too_large_title());
        break;
    case store::BodyRead::Status::Missing:
        m_ctx.platform.messageBox(store::file_not_found_message(), ui::MB_OK, store::app_title());
        break;
    case store::BodyRead::Status::Unreadable:
        // A file that is there but cannot be read is no case for the memo file tidy.
        m_ctx.platform.messageBox(store::body_unreadable_message(store, memo_no, read), ui::MB_OK,
                                  store::app_title());
        break;
    }
    // Reached once a message has been shown: the viewer is emptied, and mark_hits stops at the
    // empty body.
    return {};
}

} // namespace browse
