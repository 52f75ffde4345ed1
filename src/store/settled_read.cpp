/*
 * Reads files that may change while they are being read, in two nested layers. The inner one
 * repeats a read on a share until two in a row match; the outer one, for store files, checks how
 * the bytes end and waits out an unfinished write. A read that does not settle comes back as
 * Unreadable with a reason, so callers get a failed read instead of doubtful bytes.
 */
#include "store/settled_read.h"

#include "store/store_files.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace store {

namespace {

// sshfs hands out the whole file at the read after a cut one; a few more cover a file that
// is replaced again meanwhile.
constexpr int AGREEING_READS = 5;
// An engine that writes in place is done within moments.
constexpr int SETTLING_READS = 5;
constexpr std::chrono::milliseconds SETTLE_PAUSE{100};

template <typename Read> Read unsettled(QString reason) {
    Read read;
    read.status = Read::Status::Unreadable;
    read.reason = std::move(reason);
    return read;
}

QString changing_reason() {
    return QStringLiteral("読み込むたびに内容が変わります。ほかのプログラムが書き換えている"
                          "途中のようです");
}

// Status and bytes must both match, so a failure met twice with the same bytes is returned as that
// failure. Reads A, B, B return the third; A, B, A, B, A give up.
template <typename Read, typename ReadOnce>
Read read_agreed(const MemoStore& store, const ReadOnce& read_once) {
    Read read = read_once();
    if (!store.on_share)
        return read;
    for (int i = 1; i < AGREEING_READS; ++i) {
        Read again = read_once();
        if (again.status == read.status && again.bytes == read.bytes)
            return again;
        read = std::move(again);
    }
    return unsettled<Read>(changing_reason());
}

int crlf_lines(const QByteArray& bytes) {
    return static_cast<int>(bytes.count("\r\n"));
}

} // namespace

QString not_whole_reason() {
    return QStringLiteral("ファイルが最後まで読み込めませんでした。ネットワークの共有やほかの"
                          "プログラムが書き換えている途中のようです");
}

StoreForm form_of(const char* store_file) {
    if (std::strcmp(store_file, INI_FILE) == 0)
        return StoreForm::Settings;
    if (std::strcmp(store_file, INDEX_FILE) == 0)
        return StoreForm::Index;
    if (std::strcmp(store_file, KENSAKU_FILE) == 0)
        return StoreForm::Keywords;
    return StoreForm::Categories;
}

bool ends_whole(const QByteArray& bytes, StoreForm form) {
    if (bytes.isEmpty())
        return form == StoreForm::Index;
    // The count alone would miss a cut inside a line: 12 full lines and half a thirteenth still
    // count 12.
    if (!bytes.endsWith("\r\n"))
        return false;
    switch (form) {
    case StoreForm::Settings:
        return crlf_lines(bytes) == 18;
    case StoreForm::Index:
        return crlf_lines(bytes) % 6 == 0;
    case StoreForm::Keywords:
        return crlf_lines(bytes) == KENSAKU_COUNT;
    case StoreForm::Categories:
        return true;
    }
    return false;
}

WholeFile read_settled(const MemoStore& store, const QString& path, StoreForm form,
                       const std::optional<QByteArray>& known) {
    const auto once = [&] { return store.reader->read_whole(path); };
    WholeFile read = read_agreed<WholeFile>(store, once);
    for (int i = 1;; ++i) {
        // A failed read returns at once, without a pause. With no known version nothing equals
        // known, and only the form can pass the bytes.
        if (read.status != WholeFile::Status::Ok || read.bytes == known ||
            ends_whole(read.bytes, form))
            return read;
        // Five rounds have four pauses between them, 400 ms in all; on a share that can mean 25
        // reads.
        if (i == SETTLING_READS)
            return unsettled<WholeFile>(not_whole_reason());
        std::this_thread::sleep_for(SETTLE_PAUSE);
        WholeFile again = read_agreed<WholeFile>(store, once);
        // The same bytes after the pause mean the odd ending is the file's own, so they go out as
        // Ok. Changed bytes are held against the form again.
        if (again.status == WholeFile::Status::Ok && again.bytes == read.bytes)
            return again;
        read = std::move(again);
    }
}

WholeFile read_settled_copy(const MemoStore& store, const QString& path, const QString& of) {
    // An empty name matches none of the four, so such a file is read without a form check.
    for (const char* file : {INI_FILE, INDEX_FILE, BUNRUI_FILE, KENSAKU_FILE})
        if (of.compare(QLatin1String(file), Qt::CaseInsensitive) == 0)
            return read_settled(store, path, form_of(file));
    return read_agreed<WholeFile>(store, [&] { return store.reader->read_whole(path); });
}

RegularFileRead read_settled_body(const MemoStore& store, const QString& path,
                                  std::optional<qint64> limit) {
    return read_agreed<RegularFileRead>(store,
                                        [&] { return store.reader->read_regular(path, limit); });
}

} // namespace store
