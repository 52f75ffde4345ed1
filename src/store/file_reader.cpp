/*
 * Hands each read straight to the free functions, through one reader built on the first call.
 */
#include "store/file_reader.h"

#include "store/share_kind.h"

namespace store {

namespace {

class DiskReader final : public FileReader {
public:
    WholeFile read_whole(const QString& path) const override { return read_whole_file(path); }
    RegularFileRead read_regular(const QString& path, std::optional<qint64> limit) const override {
        return read_regular_file(path, limit);
    }
    // Without store:: the name would find this member, which would call itself without end.
    bool on_share(const QString& folder) const override { return store::on_share(folder); }
};

} // namespace

const FileReader& disk_reader() {
    static const DiskReader reader;
    return reader;
}

} // namespace store
