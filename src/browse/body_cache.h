#pragma once

#include "store/memo_store.h"

#include <QString>

#include <cstdint>
#include <unordered_map>

namespace browse {

// The bodies as the body search reads them: decoded as the viewer decodes them and folded,
// each read again only once its file has changed.
class BodyCache final {
public:
    // Brings every body up to date with its file. While a password is set, SECRET bodies are
    // neither read nor kept.
    void refresh(const store::MemoStore& store);
    // The folded body of the memo; empty for one without a body or not read.
    QStringView folded(int memo_no) const;
    // The bytes the folded bodies take.
    std::size_t heldBytes() const;

private:
    struct FileStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = -1;
        std::int64_t modified_ns = 0;

        bool operator==(const FileStamp&) const = default;
    };
    struct Body {
        FileStamp stamp;
        QString folded;
    };
    std::unordered_map<int, Body> m_bodies;
};

} // namespace browse
