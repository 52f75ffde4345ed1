/*
 * Turns failed writes of store files into messages for the user. report_write() tells of one
 * failure, end_without_saving() gathers several into one question, and print_write_failure() sends
 * its line to printError(). The two that open a box take their explanation from why() and encode
 * lossily, so a file name outside the code page still gives a message.
 */
#include "ui/report.h"

#include "store/limits.h"
#include "text/sjis.h"

#include <QDir>

#include <algorithm>

namespace ui {

namespace {

using Cause = store::WriteResult::Cause;

// Only a full disk is helped by making room; a stick turned read-only or a folder of another
// account is not.
QString why(const store::WriteResult& result) {
    switch (result.cause) {
    case Cause::ReadOnlyFileSystem:
        return QStringLiteral("書き込みのできない（読み取り専用の）ドライブです。");
    case Cause::NoPermission:
        return QStringLiteral("書き込む権限がありません。");
    case Cause::DiskFull:
        return QStringLiteral("ディスクの空き容量が足りません。");
    // Has no fixed sentence, so the result's own reason is shown instead.
    case Cause::Other:
        break;
    }
    return QStringLiteral("理由: %1").arg(result.reason);
}

QString file_name(const store::WriteResult& result) {
    return QDir::toNativeSeparators(result.file);
}

} // namespace

bool report_write(Platform& platform, const store::WriteResult& result) {
    if (result.ok)
        return true;
    // Both values go into a single arg() call; with chained calls, a "%2" within the file name
    // would itself be replaced.
    QString message = QStringLiteral("ファイル「%1」に書き込めませんでした。\r\n%2\r\n"
                                     "内容はメモリーに残っています。")
                          .arg(file_name(result), why(result));
    if (result.cause == Cause::DiskFull)
        message += QStringLiteral("空き容量を増やしてください。");
    platform.messageBox(text::encodeLossy(message), MB_STOP, store::app_title());
    return false;
}

bool end_without_saving(Platform& platform, const std::vector<store::WriteResult>& failures) {
    QString message = QStringLiteral("次のファイルを保存できませんでした。");
    for (const store::WriteResult& failure : failures)
        message += QStringLiteral("\r\n「%1」: %2").arg(file_name(failure), why(failure));
    // One full disk among the failures is enough for the advice to make room.
    const bool full = std::any_of(failures.begin(), failures.end(), [](const auto& failure) {
        return failure.cause == Cause::DiskFull;
    });
    message += QStringLiteral(
        "\r\n\r\n保存しないまま終了しますか？\r\n「いいえ」を選ぶと終了せずに戻ります。");
    message += full ? QStringLiteral("空き容量を増やしてから、もう一度終了すると保存されます。")
                    : QStringLiteral("書き込めるようにしてから、もう一度終了すると保存されます。");
    return platform.askYesNo(text::encodeLossy(message), store::app_title());
}

void print_write_failure(Platform& platform, const store::WriteResult& result) {
    // Gives the plain reason whatever the cause, without the sentences of why().
    platform.printError(QStringLiteral("ファイル「%1」に書き込めませんでした。理由: %2")
                            .arg(QDir::toNativeSeparators(result.file), result.reason));
}

} // namespace ui
