#pragma once

#include "browse/body_search.h"
#include "ui/context.h"

#include <QByteArray>
#include <QString>

namespace browse {

// Shown in place of the body of a SECRET memo while a password is set.
QByteArray secret_notice();

// The read-only viewer under the memo list: a click on a row shows that memo's body, with
// the words the body search found there marked.
class MemoViewer final {
public:
    MemoViewer(ui::Context& ctx, const BodySearch& search);

private:
    void Grid1_Click();
    QByteArray Text1_KeyPress(const QByteArray& typed);

    // The text of the memo in row, with any message about its body file already shown.
    QString text_of_row(int row);

    void mark_hits(int row, const QString& body);

    ui::Context& m_ctx;
    const BodySearch& m_search;
};

} // namespace browse
