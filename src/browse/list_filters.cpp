#include "browse/list_filters.h"

#include "browse/keyword_box.h"
#include "browse/keyword_history.h"
#include "browse/memo_list.h"
#include "text/sjis.h"

namespace browse {

namespace {

// Long enough for the next key of a word, short enough to feel the list follow.
constexpr int kTypingPause = 250;

QByteArray check_box_tip(bool romaji_installed) {
    const QByteArray tip = text::sj(u8"タイトルと本文から探します (Alt+H)。");
    if (romaji_installed)
        return tip;
    return tip + text::sj(u8"ローマ字の単語は、そのつづりだけを探します。日本語でも探すには "
                          u8"libmigemo1 と cmigemo-common をインストールしてください。");
}

} // namespace

ListFilters::ListFilters(ui::Context& ctx, BodySearch& search) : m_ctx(ctx), m_search(search) {
    m_ctx.main.onClick("Combo1", [this] { Combo1_Click(); });
    m_ctx.main.onClick("Combo2", [this] { Combo2_Click(); });
    m_ctx.main.onKeyPress("Combo2",
                          [this](const QByteArray& typed) { return Combo2_KeyPress(typed); });
    m_ctx.main.onChange("Combo2", [this] { Combo2_Change(); });
    m_ctx.main.onClick("Command1", [this] { Command1_Click(); });
    m_ctx.main.onClick("Check1", [this] { Check1_Click(); });
    // Whether migemo is there is told at the first check: looking costs start-up time.
    m_ctx.main.setToolTip("Check1", check_box_tip(true));
}

void ListFilters::Combo1_Click() {
    ++m_edits;
    filter_list(m_ctx, Filter::Category);
    m_ctx.main.setText("Combo2", {});
    m_keyword_given.clear();
    m_ctx.main.setText("Label3", {});
    m_search.forgetListed();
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
    ++m_edits;
    if (searching_bodies())
        search_bodies();
    else
        filter_list(m_ctx, Filter::CategoryAndKeyword);
    record_keyword(m_ctx.store.keyword_history, keyword, m_keyword_pick);
    refill_keyword_box(m_ctx.main, m_ctx.store);
    m_keyword_given = m_ctx.main.itemText("Combo2", 0);
    m_ctx.main.setText("Combo2", m_keyword_given);
    m_keyword_pick = 0;
    m_history_at_pick = m_ctx.store.keyword_history;
}

void ListFilters::Combo2_Change() {
    if (!searching_bodies())
        return;
    search_when_typing_pauses(++m_edits);
}

void ListFilters::search_when_typing_pauses(int edit) {
    m_ctx.platform.runLater(kTypingPause, [this, edit, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired() || edit != m_edits || !searching_bodies())
            return;
        // A dialog may be changing the store; the list follows once it is closed.
        if (m_ctx.platform.busy())
            return search_when_typing_pauses(edit);
        // What an input method composes is no keyword yet; its commit changes the box again.
        if (m_ctx.main.composing("Combo2"))
            return;
        search_bodies();
    });
}

void ListFilters::Check1_Click() {
    ++m_edits;
    if (!searching_bodies()) {
        filter_list(m_ctx, Filter::CategoryAndKeyword);
        m_ctx.main.setText("Label3", {});
        m_search.forgetListed();
        return;
    }
    if (!m_toldOfRomaji && !m_search.romajiInstalled())
        m_ctx.main.setToolTip("Check1", check_box_tip(false));
    m_toldOfRomaji = true;
    search_bodies();
}

bool ListFilters::searching_bodies() const {
    return m_ctx.main.isChecked("Check1");
}

void ListFilters::search_bodies() {
    store::MemoStore& store = m_ctx.store;
    BodyQuery query = m_search.query(m_ctx.main.text("Combo2"));
    m_search.refresh(store);
    const std::vector<bool> found_at = m_search.matching(query, store);
    filter_list_by(m_ctx, [&](const store::MemoRecord& memo) {
        return found_at[std::size_t(&memo - store.memos.data())];
    });
    const QByteArray found = store.listed_count > 0
                                 ? QByteArray::number(store.listed_count) + text::sj(u8"件")
                                 : text::sj(u8"見つかりません");
    m_ctx.main.setText("Label3", found);
    m_ctx.main.announce(found);
    m_search.listed(std::move(query), store);
}

} // namespace browse
