#pragma once

#include "store/file_reader.h"

#include <QString>

#include <map>

namespace fake {

// Reads the files as sshfs does with its default cache: it keeps a file's old size after the
// file was replaced on the server, so the first read of a longer new file gives only as many
// bytes as the old one had; the read after it is whole.
class ShareReader final : public store::FileReader {
public:
    // The size the cache holds for path, as if an older, shorter file had been read there.
    void remember(const QString& path, qsizetype size) { m_sizes[path] = size; }
    // Every read of path comes cut somewhere else, as a file being written all the while.
    void keepCutting(const QString& path) { m_cutting[path] = 1; }
    int reads() const { return m_reads; }

    store::WholeFile read_whole(const QString& path) const override;
    store::RegularFileRead read_regular(const QString& path,
                                        std::optional<qint64> limit) const override;
    bool on_share(const QString&) const override { return true; }

private:
    void cut(const QString& path, QByteArray& bytes) const;

    mutable std::map<QString, qsizetype> m_sizes;
    mutable std::map<QString, qsizetype> m_cutting;
    mutable int m_reads = 0;
};

} // namespace fake
