#include "store/conflict_copies.h"

#include "store/conflict_names.h"
#include "store/folder_entries.h"
#include "store/folder_sync.h"
#include "store/nearest_pairs.h"
#include "store/new_files.h"
#include "store/settled_read.h"
#include "store/store_files.h"
#include "store/timestamps.h"
#include "store/whole_file.h"
#include "text/sjis.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace store {

int next_free_memo_no(const MemoStore& store) {
    int highest = std::clamp(store.last_memo_no, 0, MEMO_NO_MAX);
    // A number past the limit comes from a damaged index and can never be handed out.
    for (int i = 1; i <= store.memo_count(); ++i)
        if (store.memos[i].memo_no <= MEMO_NO_MAX)
            highest = std::max(highest, store.memos[i].memo_no);
    const FolderEntries bodies(store_path(store, MEMO_DIR));
    for (int memo_no = highest + 1; memo_no > 0 && memo_no <= MEMO_NO_MAX; ++memo_no) {
        const QString name = body_file_name(memo_no);
        // A body of another memo copied in, or a folder, may have the name in any case.
        if (!bodies.find(name, FolderEntries::Kind::File) &&
            !bodies.find(name, FolderEntries::Kind::Folder))
            return memo_no;
    }
    return 0;
}

namespace {

// One memo number held by more than one memo.
struct SharedNumber {
    int memo_no = 0;
    // The records holding it, in table order.
    std::vector<int> records;
    // The body file of the number, and whether anything has that name.
    QString body;
    bool body_there = false;
    std::vector<ConflictCopy> copies;
};

std::vector<SharedNumber> shared_numbers(const MemoStore& store) {
    std::map<int, std::vector<int>> holders;
    for (int i = 1; i <= store.memo_count(); ++i)
        if (store.memos[i].memo_no > 0)
            holders[store.memos[i].memo_no].push_back(i);
    std::vector<SharedNumber> shared;
    for (auto& [memo_no, records] : holders)
        if (records.size() > 1)
            shared.push_back({memo_no, std::move(records), {}, false, {}});
    if (shared.empty())
        return shared;
    std::map<int, std::vector<ConflictCopy>> copies;
    for (ConflictCopy& copy : find_conflict_copies(store))
        if (const int memo_no = body_memo_no(copy.of); memo_no > 0)
            copies[memo_no].push_back(std::move(copy));
    for (SharedNumber& number : shared) {
        number.body = body_path(store, number.memo_no);
        number.body_there = QFileInfo::exists(number.body);
        number.copies = std::move(copies[number.memo_no]);
    }
    return shared;
}

qint64 modified(const QString& file) {
    return QFileInfo(file).lastModified().toSecsSinceEpoch();
}

qint64 distance(qint64 a, qint64 b) {
    return a < b ? b - a : a - b;
}

// Who goes with which file: the one keeping the number, and the copy each memo was last
// saved with, or nothing.
struct Plan {
    size_t keeper = 0;
    std::vector<std::optional<QString>> copies;
};

// The memos' update stamps; one without a stamp (the first-run memo) is older than every
// memo and file here.
std::vector<qint64> stamp_times(const MemoStore& store, const SharedNumber& number,
                                qint64 oldest_file) {
    std::vector<std::optional<qint64>> stamps;
    qint64 oldest = oldest_file;
    for (int record : number.records) {
        std::optional<qint64> stamp;
        if (const std::optional<QDateTime> time = kousin_time(store.memos[record].kousin)) {
            stamp = time->toSecsSinceEpoch();
            oldest = std::min(oldest, *stamp);
        }
        stamps.push_back(stamp);
    }
    std::vector<qint64> times;
    times.reserve(stamps.size());
    for (const std::optional<qint64>& stamp : stamps)
        times.push_back(stamp.value_or(oldest - 1));
    return times;
}

// The update stamps against the files' modification times, which the sync engines keep:
// the pairing whose differences add up to the least.
Plan timed_plan(const MemoStore& store, const SharedNumber& number) {
    std::vector<qint64> copy_times;
    copy_times.reserve(number.copies.size());
    for (const ConflictCopy& copy : number.copies)
        copy_times.push_back(modified(copy.path));
    const qint64 body_time = number.body_there ? modified(number.body) : 0;
    qint64 oldest_file = number.body_there ? body_time : std::numeric_limits<qint64>::max();
    for (qint64 time : copy_times)
        oldest_file = std::min(oldest_file, time);
    const std::vector<qint64> times = stamp_times(store, number, oldest_file);

    const auto with_copies = [&](const std::vector<qint64>& memo_times, qint64& sum) {
        std::vector<int> partner = pair_nearest(memo_times, copy_times);
        for (size_t k = 0; k < partner.size(); ++k)
            if (partner[k] >= 0)
                sum += distance(memo_times[k], copy_times[partner[k]]);
        return partner;
    };
    // partner holds the memos but the one skipped.
    const auto copies_of = [&](const std::vector<int>& partner, size_t skipped) {
        std::vector<std::optional<QString>> copies;
        for (size_t k = 0, p = 0; k < number.records.size(); ++k) {
            std::optional<QString> copy;
            if (k != skipped)
                if (const int partner_k = partner[p++]; partner_k >= 0)
                    copy = number.copies[partner_k].path;
            copies.push_back(std::move(copy));
        }
        return copies;
    };
    if (!number.body_there) {
        // The memo keeping the number is one no copy goes with; if each has its copy, the
        // first one's takes the number's free name.
        qint64 sum = 0;
        const std::vector<int> partner = with_copies(times, sum);
        const auto free = std::find(partner.begin(), partner.end(), -1);
        return {free != partner.end() ? size_t(free - partner.begin()) : 0,
                copies_of(partner, number.records.size())};
    }
    // The body under the number's name is always someone's: each memo in turn takes it, the
    // others the copies.
    Plan best;
    qint64 least = std::numeric_limits<qint64>::max();
    for (size_t keeper = 0; keeper < times.size(); ++keeper) {
        std::vector<qint64> others = times;
        others.erase(others.begin() + qint64(keeper));
        qint64 sum = distance(times[keeper], body_time);
        const std::vector<int> partner = with_copies(others, sum);
        if (sum < least) {
            least = sum;
            best = {keeper, copies_of(partner, keeper)};
        }
    }
    return best;
}

// What ties memos to files for certain, before any time is looked at.
struct Ties {
    // For each memo, the copy of the body it goes with.
    std::vector<std::optional<size_t>> copies;
    // The memo the body under the number's name goes with.
    std::optional<size_t> keeper;

    bool tied(size_t k) const { return copies[k] || keeper == k; }
    bool taken(size_t j) const {
        return std::find(copies.begin(), copies.end(), std::optional<size_t>(j)) != copies.end();
    }
};

// First the engine's tags: the memo came in the index's copy of a tag that no other memo of
// the number has, and one copy of the body has it. Then the body this run wrote itself for a
// memo, under the name or in a copy.
Ties tie(const MemoStore& store, const SharedNumber& number) {
    Ties ties;
    ties.copies.resize(number.records.size());
    std::vector<QString> tags;
    for (int record : number.records)
        tags.push_back(memo_tag(store, store.memos[record]));
    for (size_t k = 0; k < tags.size(); ++k) {
        if (tags[k].isEmpty() || std::count(tags.begin(), tags.end(), tags[k]) != 1)
            continue;
        std::optional<size_t> tied;
        int with_tag = 0;
        for (size_t j = 0; j < number.copies.size(); ++j)
            if (number.copies[j].tag == tags[k]) {
                tied = j;
                ++with_tag;
            }
        if (with_tag == 1)
            ties.copies[k] = tied;
    }
    std::optional<QByteArray> body;
    std::vector<std::optional<QByteArray>> copies(number.copies.size());
    const auto bytes = [&store](std::optional<QByteArray>& read, const QString& path) {
        if (!read)
            read = read_settled_copy(store, path, {}).bytes;
        return *read;
    };
    for (size_t k = 0; k < number.records.size() && !store.seen.written_bodies.empty(); ++k) {
        if (ties.tied(k))
            continue;
        const MemoRecord& memo = store.memos[number.records[k]];
        if (number.body_there && !ties.keeper &&
            wrote_body(store, memo, bytes(body, number.body))) {
            ties.keeper = k;
            continue;
        }
        for (size_t j = 0; j < number.copies.size(); ++j)
            if (!ties.taken(j) &&
                wrote_body(store, memo, bytes(copies[j], number.copies[j].path))) {
                ties.copies[k] = j;
                break;
            }
    }
    return ties;
}

// Who goes with which file: first what ties them for certain, then the times for the rest.
// guessed names the memos between which the times had to choose.
Plan plan(const MemoStore& store, const SharedNumber& number, std::vector<int>& guessed) {
    const Ties ties = tie(store, number);
    SharedNumber rest = number;
    rest.records.clear();
    rest.copies.clear();
    std::vector<size_t> rest_of;
    for (size_t k = 0; k < number.records.size(); ++k)
        if (!ties.tied(k)) {
            rest.records.push_back(number.records[k]);
            rest_of.push_back(k);
        }
    for (size_t j = 0; j < number.copies.size(); ++j)
        if (!ties.taken(j))
            rest.copies.push_back(number.copies[j]);
    if (ties.keeper)
        rest.body_there = false;
    Plan full;
    full.copies.resize(number.records.size());
    // The body under the number's name is someone's.
    if (rest.records.size() == number.records.size() || (rest.body_there && rest.records.empty())) {
        rest = number;
        full = timed_plan(store, number);
    } else {
        for (size_t k = 0; k < number.records.size(); ++k)
            if (ties.copies[k])
                full.copies[k] = number.copies[*ties.copies[k]].path;
        if (ties.keeper)
            full.keeper = *ties.keeper;
        if (!rest.records.empty()) {
            const Plan sub = timed_plan(store, rest);
            for (size_t i = 0; i < rest_of.size(); ++i)
                full.copies[rest_of[i]] = sub.copies[i];
            if (!ties.keeper)
                full.keeper = rest_of[sub.keeper];
        }
    }
    const size_t files = rest.copies.size() + (rest.body_there ? 1 : 0);
    if (rest.records.size() >= 2 && files >= 2)
        guessed = rest.records;
    return full;
}

class NumberParting final {
public:
    NumberParting(MemoStore& store, Parting& parting)
        : m_store(store), m_parting(parting), m_folder(store_path(store, MEMO_DIR)) {}

    void part(const SharedNumber& number) {
        std::vector<int> guessed;
        const Plan who = plan(m_store, number, guessed);
        if (!guessed.empty())
            m_parting.unsure.push_back(maybe_swapped(guessed));
        bool renamed = false;
        for (size_t k = 0; k < number.records.size(); ++k) {
            const std::optional<QString>& copy = who.copies[k];
            if (k == who.keeper) {
                // The number's own body is gone: the copy of the memo keeping it takes its name.
                if (copy && settle(rename_to_new_name(*copy, number.body)))
                    renamed = true;
                continue;
            }
            const int memo_no = next_free_memo_no(m_store);
            if (memo_no == 0) {
                m_parting.failures.push_back(WriteResult::failure(
                    number.body, QStringLiteral("空いているメモ番号がありません")));
                continue;
            }
            const QString body = m_folder.filePath(body_file_name(memo_no));
            bool moved = true;
            if (copy) {
                moved = settle(rename_to_new_name(*copy, body));
                renamed = renamed || moved;
            } else if (number.body_there) {
                // The memo showed the number's body until now, and keeps showing it.
                moved = settle(copy_body(number.body, body));
            }
            if (moved) {
                m_store.memos[number.records[k]].memo_no = memo_no;
                m_store.last_memo_no = memo_no;
                m_parting.changed = true;
            }
        }
        // A rename is no use if a power cut takes it back while the index keeps the number.
        if (renamed)
            settle(sync_folder(m_folder.path()));
    }

private:
    QString maybe_swapped(const std::vector<int>& records) const {
        QStringList titles;
        for (int record : records) {
            QString title = text::decode(m_store.memos[record].title);
            title.replace(QLatin1Char('\r'), QLatin1Char(' '))
                .replace(QLatin1Char('\n'), QLatin1Char(' '));
            titles.push_back(QStringLiteral("「%1」").arg(title));
        }
        return QStringLiteral("メモ%1は、二台で同じ番号に書かれていたため別々の番号に分けました。"
                              "どの本文がどのメモのものかは、ファイルの時刻から推し量りました。"
                              "本文が入れ違っていないか、それぞれ開いて確かめてください。")
            .arg(titles.join(QStringLiteral("と")));
    }

    WriteResult copy_body(const QString& from, const QString& to) const {
        const WholeFile read = read_settled_copy(m_store, from, {});
        if (read.status != WholeFile::Status::Ok)
            return WriteResult::failure(from, read.status == WholeFile::Status::Missing
                                                  ? QStringLiteral("ファイルがありません")
                                                  : read.reason);
        return create_new_file(to, read.bytes).write;
    }

    bool settle(const WriteResult& result) {
        if (!result.ok)
            m_parting.failures.push_back(result);
        return result.ok;
    }

    MemoStore& m_store;
    Parting& m_parting;
    const QDir m_folder;
};

} // namespace

Parting part_shared_numbers(MemoStore& store, MissingBodies missing) {
    Parting parting;
    NumberParting parting_of(store, parting);
    for (const SharedNumber& number : shared_numbers(store)) {
        const bool all_there =
            number.body_there && number.copies.size() + 1 >= number.records.size();
        if (missing == MissingBodies::Wait && !all_there) {
            parting.waiting = true;
            continue;
        }
        parting_of.part(number);
    }
    return parting;
}

} // namespace store
