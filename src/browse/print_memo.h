#pragma once

#include "ui/context.h"

namespace browse {

// "印刷": prints the body of the memo in the list's current row on the default printer,
// one printed line per line of the body file, without a print dialog.
class PrintMemo final {
public:
    explicit PrintMemo(ui::Context& ctx);

private:
    void Menu_insatu_Click();

    void tell(const QByteArray& message);

    ui::Context& m_ctx;
};

} // namespace browse
