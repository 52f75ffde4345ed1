#pragma once

#include "browse/keyword_history.h"
#include "ui/context.h"

#include <QByteArray>

#include <optional>

namespace browse {

// The category filter "分類", the keyword box and "検索" above the memo list, with the
// history of the keywords searched.
class ListFilters final {
public:
    explicit ListFilters(ui::Context& ctx);

private:
    void Combo1_Click();
    void Combo2_Click();
    QByteArray Combo2_KeyPress(const QByteArray& typed);
    void Command1_Click();

    ui::Context& m_ctx;
    // -1 while the keyword box holds typed text, else the history entry it was picked from.
    int m_keyword_pick = 0;
    // What the box held when m_keyword_pick was last set to an entry.
    QByteArray m_keyword_given;
    // The history as it was then; nothing before the first pick or search.
    std::optional<KeywordHistory> m_history_at_pick;
};

} // namespace browse
