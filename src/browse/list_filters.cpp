#include "browse/list_filters.h"

#include "browse/keyword_box.h"
#include "browse/keyword_history.h"
#include "browse/memo_list.h"

namespace browse {

ListFilters::ListFilters(ui::Context& ctx) : m_ctx(ctx) {
    m_ctx.main.onClick("Combo1", [this] { Combo1_Click(); });
    m_ctx.main.onClick("Combo2", [this] { Combo2_Click(); });
    m_ctx.main.onKeyPress("Combo2",
                          [this](const QByteArray& typed) { return Combo2_KeyPress(typed); });
    m_ctx.main.onClick("Command1", [this] { Command1_Click(); });
}

void ListFilters::Combo1_Click() {
    filter_list(m_ctx, Filter::Category);
    m_ctx.main.setText("Combo2", {});
    m_keyword_given.clear();
}

void ListFilters::Combo2_Click() {
    m_keyword_pick = m_ctx.main.currentIndex("Combo2");
    m_keyword_given = m_ctx.main.itemText("Combo2", m_keyword_pick);
    m_history_at_pick = m_ctx.store.keyword_history;
}

QByteArray ListFilters::Combo2_KeyPress(const QByteArray& typed) {
    // Tab only moves the focus on; the text stays what was picked.
    if (typed != "\t")
        m_keyword_pick = -1;
    return typed;
}

void ListFilters::Command1_Click() {
    const QByteArray keyword = m_ctx.main.text("Combo2");
    // Text that came without a key press (the context menu's paste, a drop, a screen
    // reader's edit) is typed text all the same, and must not overwrite the entry.
    if (keyword != m_keyword_given)
        m_keyword_pick = -1;
    // The history may have been merged with another machine's since the pick: the entry
    // picked is then elsewhere, and moving the one now at its place would lose that one.
    if (m_history_at_pick && *m_history_at_pick != m_ctx.store.keyword_history)
        m_keyword_pick = -1;
    filter_list(m_ctx, Filter::CategoryAndKeyword);
    record_keyword(m_ctx.store.keyword_history, keyword, m_keyword_pick);
    refill_keyword_box(m_ctx.main, m_ctx.store);
    m_keyword_given = m_ctx.main.itemText("Combo2", 0);
    m_ctx.main.setText("Combo2", m_keyword_given);
    m_keyword_pick = 0;
    m_history_at_pick = m_ctx.store.keyword_history;
}

} // namespace browse
