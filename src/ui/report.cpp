#include "ui/report.h"

#include "store/limits.h"
#include "text/sjis.h"

#include <QDir>

namespace ui {

bool report_write(Platform& platform, const store::WriteResult& result) {
    if (result.ok)
        return true;
    const QString message =
        QStringLiteral("ファイル「%1」に書き込めませんでした。\n理由: %2\n"
                       "内容はメモリーに残っています。空き容量などを確かめてください。")
            .arg(QDir::toNativeSeparators(result.file), result.reason);
    platform.messageBox(text::encodeLossy(message), MB_STOP, store::app_title());
    return false;
}

void print_write_failure(Platform& platform, const store::WriteResult& result) {
    platform.printError(QStringLiteral("ファイル「%1」に書き込めませんでした。理由: %2")
                            .arg(QDir::toNativeSeparators(result.file), result.reason));
}

} // namespace ui
