#pragma once

#include "browse/body_search.h"
#include "browse/keyword_history.h"
#include "ui/context.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace browse {

// The category filter "分類", the keyword box and "検索" above the memo list, with the
// history of the keywords searched, and "本文も検索", which looks into the bodies too and
// follows the keyword as it is typed.
class ListFilters final {
public:
    ListFilters(ui::Context& ctx, BodySearch& search);

private:
    void Combo1_Click();
    void Combo2_Click();
    QByteArray Combo2_KeyPress(const QByteArray& typed);
    void Combo2_Change();
    void Command1_Click();
    void Check1_Click();

    bool searching_bodies() const;
    void search_bodies();
    void search_when_typing_pauses(int edit);

    ui::Context& m_ctx;
    BodySearch& m_search;
    // Counts the keyword box's changes, so that only the last one's pause searches.
    int m_edits = 0;
    bool m_toldOfRomaji = false;
    // A pause timed after the filters are gone must find them gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // -1 while the keyword box holds typed text, else the history entry it was picked from.
    int m_keyword_pick = 0;
    // What the box held when m_keyword_pick was last set to an entry.
    QByteArray m_keyword_given;
    // The history as it was then; nothing before the first pick or search.
    std::optional<KeywordHistory> m_history_at_pick;
};

} // namespace browse
