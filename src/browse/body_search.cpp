/*
 * Searches titles and bodies for keywords. query() turns the keyword into folded word patterns,
 * refresh() brings the cached bodies up to date, and matches() and matching() test memos against
 * both, so refresh() has to come first for current results. hits() finds the places to show in one
 * body, and listed() remembers which query produced the rows on view.
 */
#include "browse/body_search.h"

#include "browse/search_words.h"
#include "browse/shared_work.h"
#include "text/search_fold.h"
#include "text/sjis.h"

#include <algorithm>

namespace browse {

namespace {

// Entry 0 of row_record is no row: a listed_count of 3 copies entries 1 to 3.
std::vector<int> listed_rows(const store::MemoStore& store) {
    return {store.row_record.begin() + 1, store.row_record.begin() + 1 + store.listed_count};
}

} // namespace

BodySearch::BodySearch() : BodySearch(std::make_unique<Romaji>()) {}

BodySearch::BodySearch(std::unique_ptr<Romaji> romaji) : m_romaji(std::move(romaji)) {}

BodyQuery BodySearch::query(const QByteArray& keyword) {
    BodyQuery query;
    for (const QString& word : search_words(text::decode(keyword))) {
        std::vector<QString> forms;
        // A word in romaji may stand for several spellings, and any one of them counts as the
        // word. Each form is folded because the titles and bodies it is compared with are folded
        // too.
        if (is_romaji(word))
            for (const QString& spelt : m_romaji->spellings(word))
                forms.push_back(text::search_fold(spelt));
        else
            forms.push_back(text::search_fold(word));
        query.words.emplace_back(std::move(forms));
    }
    return query;
}

void BodySearch::refresh(const store::MemoStore& store) {
    m_cache.refresh(store);
}

bool BodySearch::matches(const BodyQuery& query, const store::MemoRecord& memo,
                         const store::MemoStore& store) const {
    if (query.words.empty())
        return true;
    const QString title = text::search_fold(text::decode(memo.title));
    // Checked here as well as in the cache, which may still hold a secret body read before the
    // password was set. Such a memo can be found by its title only.
    const bool hidden = memo.secret == store::secret_mark() && store.password_set();
    const QStringView body =
        hidden || memo.memo_no <= 0 ? QStringView() : m_cache.folded(memo.memo_no);
    // Every word must occur, but one may be in the title and another in the body.
    return std::all_of(query.words.begin(), query.words.end(), [&](const WordPattern& word) {
        return word.occursIn(title) || word.occursIn(body);
    });
}

std::vector<bool> BodySearch::matching(const BodyQuery& query,
                                       const store::MemoStore& store) const {
    // Bytes, not bits, so that no two threads write into one byte.
    std::vector<char> found(std::size_t(store.memo_count()) + 1, 0);
    share_among_cores(std::size_t(store.memo_count()), [&](std::size_t i) {
        // Results are indexed like store.memos, so entry 0 stays false.
        found[i + 1] = matches(query, store.memos[i + 1], store) ? 1 : 0;
    });
    return {found.begin(), found.end()};
}

std::vector<Span> BodySearch::hits(const BodyQuery& query, const QString& body) {
    const text::FoldedText folded = text::search_fold_with_origin(body);
    std::vector<Span> found;
    for (const WordPattern& word : query.words)
        for (const Span& hit : word.occurrences(folded.text)) {
            // Folding can change the length of text, so both ends are mapped back to the unfolded
            // body. The end is looked up one past the hit, so origin needs an entry there even at
            // the end of the text.
            const qsizetype start = folded.origin[hit.start];
            found.push_back({start, folded.origin[hit.start + hit.length] - start});
        }
    std::sort(found.begin(), found.end(),
              [](const Span& a, const Span& b) { return a.start < b.start; });
    // Two words may meet in one place: it is shown once.
    std::vector<Span> merged;
    for (const Span& hit : found) {
        // Start 2 length 3 and start 4 length 4 overlap and become start 2 length 6. A hit
        // starting at 5 only touches the first and stays separate.
        if (!merged.empty() && hit.start < merged.back().start + merged.back().length) {
            Span& last = merged.back();
            last.length = std::max(last.start + last.length, hit.start + hit.length) - last.start;
            continue;
        }
        merged.push_back(hit);
    }
    return merged;
}

void BodySearch::listed(BodyQuery query, const store::MemoStore& store) {
    m_listed = Listed{std::move(query), listed_rows(store)};
}

// Null once the listed rows differ from those remembered, so a query is not applied to another
// list. The pointer holds only until listed() is called again.
const BodyQuery* BodySearch::listedQuery(const store::MemoStore& store) const {
    if (!m_listed || m_listed->rows != listed_rows(store))
        return nullptr;
    return &m_listed->query;
}

} // namespace browse
