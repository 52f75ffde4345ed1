#pragma once

#include "browse/body_cache.h"
#include "browse/romaji.h"
#include "browse/word_pattern.h"
#include "store/memo_store.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace browse {

// A keyword made ready for the body search: every word, in each form it may take.
struct BodyQuery {
    std::vector<WordPattern> words;
};

// The search of titles and bodies, read as a Japanese reader reads them.
class BodySearch final {
public:
    BodySearch();
    explicit BodySearch(std::unique_ptr<Romaji> romaji);

    // The keyword box's text (Shift-JIS) as words to look for.
    BodyQuery query(const QByteArray& keyword);
    // Reads the bodies that are new or changed since the last search.
    void refresh(const store::MemoStore& store);
    // Whether every word occurs in the memo's title or its body. A SECRET memo's body is not
    // looked at while a password is set.
    bool matches(const BodyQuery& query, const store::MemoRecord& memo,
                 const store::MemoStore& store) const;
    // matches for every memo of the table at once, by its place in the table (from 1).
    std::vector<bool> matching(const BodyQuery& query, const store::MemoStore& store) const;
    // Where the words occur in a body's text, in its own positions, in order.
    static std::vector<Span> hits(const BodyQuery& query, const QString& body);

    bool romajiInstalled() const { return m_romaji->installed(); }
    const BodyCache& cache() const { return m_cache; }

    // The list as the body search last filled it, so the viewer can show its hits there.
    void listed(BodyQuery query, const store::MemoStore& store);
    void forgetListed() { m_listed.reset(); }
    // The query of the list shown, while it is the list the body search filled.
    const BodyQuery* listedQuery(const store::MemoStore& store) const;

private:
    struct Listed {
        BodyQuery query;
        std::vector<int> rows;
    };

    std::unique_ptr<Romaji> m_romaji;
    BodyCache m_cache;
    std::optional<Listed> m_listed;
};

} // namespace browse
