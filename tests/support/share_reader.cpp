/*
 * Reads through the store's own functions, then shortens the bytes by per-path state that both
 * kinds of read share.
 */
#include "share_reader.h"

#include <utility>

namespace fake {

store::WholeFile ShareReader::read_whole(const QString& path) const {
    store::WholeFile read = store::read_whole_file(path);
    cut(path, read.bytes);
    return read;
}

store::RegularFileRead ShareReader::read_regular(const QString& path,
                                                 std::optional<qint64> limit) const {
    store::RegularFileRead read = store::read_regular_file(path, limit);
    cut(path, read.bytes);
    return read;
}

void ShareReader::cut(const QString& path, QByteArray& bytes) const {
    ++m_reads;
    if (const auto cutting = m_cutting.find(path); cutting != m_cutting.end() && !bytes.isEmpty()) {
        // A steady 100-byte file comes back with 1, 2, 3 bytes and so on, and with 0 after 99.
        bytes.truncate(cutting->second++ % bytes.size());
        return;
    }
    const auto cached = m_sizes.find(path);
    // With 10 remembered and 25 bytes read, this gives 10 and stores 25, so the next read is
    // whole.
    if (cached != m_sizes.end() && cached->second < bytes.size())
        bytes.truncate(std::exchange(cached->second, bytes.size()));
    else
        m_sizes[path] = bytes.size();
}

} // namespace fake
