/*
 * Prints the memo of the current list row, from menu click to finished print job. The click
 * handler checks the row, asks the password gate, reads the body file and only then starts the
 * printer, leaving with a message or silently at the first step that fails. Because the body is
 * read before the job starts, a failed read leaves no empty job behind.
 */
#include "browse/print_memo.h"

#include "password/password_gate.h"
#include "store/store_files.h"
#include "text/body_text.h"
#include "text/sjis.h"

#include <memory>
#include <vector>

namespace browse {

namespace {

// An empty body prints nothing, not one empty line.
std::vector<QString> body_lines(const QString& body) {
    if (body.isEmpty())
        return {};
    std::vector<QString> lines;
    // Empty parts are kept, so blank lines print: "a\r\n\r\nb" gives three lines, and a body
    // ending in a line break gives a last empty one.
    for (const QString& line : body.split(QStringLiteral("\r\n")))
        lines.push_back(line);
    return lines;
}

// The reason comes from the platform and may hold characters Shift-JIS lacks, hence the lossy
// encoding.
QByteArray with_reason(const QString& message, const QString& reason) {
    return text::encodeLossy(message + QStringLiteral("\r\n理由: ") + reason);
}

} // namespace

PrintMemo::PrintMemo(ui::Context& ctx) : m_ctx(ctx) {
    m_ctx.main.onClick("Menu_insatu", [this] { Menu_insatu_Click(); });
}

void PrintMemo::Menu_insatu_Click() {
    const int row = m_ctx.main.currentRow("Grid1");
    if (!m_ctx.store.is_memo_row(row)) {
        tell(text::sj(u8"メモを印刷する項目が選択されていません。"));
        return;
    }
    const int memo_no = m_ctx.store.row_memo_no[row];
    // A valid row can still carry memo number 0, which stands for no memo; there is no body file
    // to read then.
    if (memo_no == 0) {
        tell(text::sj(u8"メモがありません。"));
        return;
    }
    // No print job may start before the gate has let the memo out.
    if (!password::password_gate(m_ctx, row))
        return;

    const store::BodyRead body = store::read_body_file(m_ctx.store, memo_no);
    if (body.status == store::BodyRead::Status::Missing) {
        tell(store::file_not_found_message());
        return;
    }
    // Takes the remaining failures, TooLarge as well as Unreadable.
    if (body.status != store::BodyRead::Status::Ok) {
        tell(store::body_unreadable_message(m_ctx.store, memo_no, body));
        return;
    }

    QString error;
    const std::unique_ptr<ui::LinePrinter> printer = m_ctx.platform.startPrinting(error);
    if (!printer) {
        tell(with_reason(QStringLiteral("メモを印刷できませんでした。"), error));
        return;
    }
    for (const QString& line : body_lines(text::body_text(body.bytes)))
        printer->printLine(line);
    // Success is known only here: the lines are sent without a check, and endDocument fills in the
    // reason if the job failed.
    if (!printer->endDocument(error))
        tell(with_reason(QStringLiteral("メモの印刷に失敗しました。"), error));
}

void PrintMemo::tell(const QByteArray& message) {
    m_ctx.platform.messageBox(message, ui::MB_OK, store::app_title());
}

} // namespace browse
