/*
 * Tells from its name alone whether a file is a sync engine's copy, and lists such copies in the
 * store's folders. A name either loses an rclone suffix or is split at its last dot, and the stem
 * then goes to one matcher per naming form, each answering the stem before the mark and a tag.
 * Those stems are views into the caller's string, so it must outlive them until read_copy_name
 * makes strings of them. find_conflict_copies peels marks until none is left and keeps what stands
 * for a store file or a memo body.
 */
#include "store/conflict_names.h"

#include "store/ascii_case.h"
#include "store/conflict_copies.h"
#include "store/limits.h"
#include "store/store_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace store {

namespace {

// Hand-written rather than regular expressions: every name in the memo folder passes here at
// each look, and a compiled pattern costs memory of its own at start-up.

bool ascii_digits(QStringView text, qsizetype count) {
    // An empty text with a count of 0 passes, so callers that pass the text's own size must rule
    // out an empty one themselves. QChar::isDigit would let in digits of other scripts too.
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool ascii_alnum(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool starts_with(QStringView text, QStringView start) {
    return text.startsWith(start, Qt::CaseInsensitive);
}

bool ends_with(QStringView text, QStringView end) {
    return text.endsWith(end, Qt::CaseInsensitive);
}

// "2026-12-21"
bool dashed_date(QStringView text) {
    return text.size() == 10 && ascii_digits(text.first(4), 4) && text[4] == u'-' &&
           ascii_digits(text.sliced(5, 2), 2) && text[7] == u'-' && ascii_digits(text.sliced(8), 2);
}

// "20261221-101500"
bool compact_date_time(QStringView text) {
    return text.size() == 15 && ascii_digits(text.first(8), 8) && text[8] == u'-' &&
           ascii_digits(text.sliced(9), 6);
}

struct Marked {
    QStringView stem;
    QString tag;
};

// "kotav.sync-conflict-20261221-101500-ABCDEFG": the device ID of the machine whose version
// this is.
std::optional<Marked> syncthing_mark(QStringView stem) {
    constexpr QStringView word = u".sync-conflict-";
    // The last mark is taken, so a copy of a copy loses only its newest one here. An answer of -1
    // means no mark, 0 a mark with no name before it.
    const qsizetype at = stem.lastIndexOf(word, -1, Qt::CaseInsensitive);
    if (at <= 0)
        return std::nullopt;
    const QStringView rest = stem.sliced(at + word.size());
    // 23 is 15 for the date and time, one dash and 7 for the ID. The size is tested first because
    // the slices after it need that many characters.
    if (rest.size() != 23 || !compact_date_time(rest.first(15)) || rest[15] != u'-' ||
        !std::all_of(rest.begin() + 16, rest.end(), ascii_alnum))
        return std::nullopt;
    return Marked{stem.first(at), rest.sliced(16).toString().toUpper()};
}

// "kotav_conflict-20261221-101500"
std::optional<Marked> owncloud_mark(QStringView stem) {
    constexpr QStringView word = u"_conflict-";
    // The mark has a fixed length, so its place is counted from the end: the 30 characters of
    // "kotav_conflict-20261221-101500" less 10 and 15 give 5, the length of "kotav".
    const qsizetype at = stem.size() - word.size() - 15;
    if (at <= 0 || !starts_with(stem.sliced(at), word) ||
        !compact_date_time(stem.sliced(at + word.size())))
        return std::nullopt;
    return Marked{stem.first(at), stem.sliced(at + word.size(), 8).toString()};
}

// The words of a trailing " (…)" without parentheses inside, and the stem before it.
std::optional<std::pair<QStringView, QStringView>> last_parenthesis(QStringView stem) {
    if (!stem.endsWith(u')'))
        return std::nullopt;
    const qsizetype open = stem.lastIndexOf(u'(');
    if (open < 2 || stem[open - 1] != u' ')
        return std::nullopt;
    const QStringView words = stem.sliced(open + 1, stem.size() - open - 2);
    if (words.contains(u')'))
        return std::nullopt;
    return std::pair{stem.first(open - 1), words};
}

// Nextcloud's "conflicted copy 2026-12-21 101500", Dropbox's "Taro's conflicted copy
// 2026-12-21" and "Taro の競合コピー 2026-12-21": one pass over one machine's files gives one
// date, the time of day may move on between two files.
std::optional<QString> conflicted_copy_tag(QStringView words) {
    if (!words.contains(u"conflicted copy", Qt::CaseInsensitive) &&
        !words.contains(u"の競合コピー"))
        return std::nullopt;
    // Drops the space and six digits of a time, so that copies marked "2026-12-21 101500" and
    // "2026-12-21 101502" get one tag.
    if (words.size() > 7 && words[words.size() - 7] == u' ' && ascii_digits(words.last(6), 6))
        words.chop(7);
    return words.toString().toLower();
}

// Unison's "conflict_on_2026-12-21" and "conflict #1_on_2026-12-21".
std::optional<QString> unison_tag(QStringView words) {
    if (words.size() < 10 || !dashed_date(words.last(10)))
        return std::nullopt;
    const QStringView before = words.first(words.size() - 10);
    if (before.compare(u"conflict_on_", Qt::CaseInsensitive) == 0)
        return QStringLiteral("unison ") + words.last(10).toString();
    constexpr QStringView numbered = u"conflict #";
    constexpr QStringView on = u"_on_";
    if (!starts_with(before, numbered) || !ends_with(before, on))
        return std::nullopt;
    // The 4 is the length of "_on_": for "conflict #1_on_", 15 - 10 - 4 leaves the "1". The result
    // cannot be negative, as "_on_" holds no "#" and so cannot overlap the start.
    const QStringView count = before.sliced(numbered.size(), before.size() - numbered.size() - 4);
    if (count.isEmpty() || !ascii_digits(count, count.size()))
        return std::nullopt;
    // The count is left out, so numbered and plain copies of one day share a tag.
    return QStringLiteral("unison ") + words.last(10).toString();
}

std::optional<Marked> parenthesis_mark(QStringView stem) {
    // "kotav (conflicted copy 2026-12-21) (1)" takes two rounds: the "1" is dropped, then the
    // words before it are read. A plain "kotav (1)" has no second group and is no copy.
    auto group = last_parenthesis(stem);
    if (!group)
        return std::nullopt;
    if (std::optional<QString> tag = unison_tag(group->second))
        return Marked{group->first, *tag};
    // The engines that count copies made on one day put the count after their words.
    if (!group->second.isEmpty() && ascii_digits(group->second, group->second.size()))
        group = last_parenthesis(group->first);
    if (!group)
        return std::nullopt;
    if (std::optional<QString> tag = conflicted_copy_tag(group->second))
        return Marked{group->first, *tag};
    return std::nullopt;
}

// rclone bisync's "kotav.dat..path1", and "kotav.dat.conflict1" of its later versions: the
// file itself may be gone, both sides' versions renamed.
std::optional<CopyName> rclone_copy(const QString& name) {
    for (const QStringView suffix : {u"..path1", u"..path2", u".conflict1", u".conflict2"}) {
        // The size test keeps at least one character for the original. Both spellings end in the
        // side's digit, so "..path1" and ".conflict1" give the same tag, "rclone path1".
        if (name.size() > suffix.size() && ends_with(name, suffix)) {
            const QString original = name.first(name.size() - suffix.size());
            if (original.endsWith(u'.'))
                return std::nullopt;
            return CopyName{original, QStringLiteral("rclone path") + suffix.last(1).toString()};
        }
    }
    return std::nullopt;
}

} // namespace

bool is_engine_working_file(const QString& name) {
    return ((starts_with(name, u".syncthing.") || starts_with(name, u"~syncthing~")) &&
            ends_with(name, u".tmp")) ||
           (starts_with(name, u".unison.") && ends_with(name, u".unison.tmp")) ||
           ends_with(name, u".partial");
}

std::optional<CopyName> read_copy_name(const QString& name) {
    // Comes first, since a working file's name can hold the conflict mark of the copy being
    // written.
    if (is_engine_working_file(name))
        return std::nullopt;
    // This suffix follows the extension, so it is looked for before the name is split: the last
    // dot of "kotav.dat.conflict1" would make ".conflict1" the extension.
    if (std::optional<CopyName> copy = rclone_copy(name))
        return copy;
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0 || dot == name.size() - 1)
        return std::nullopt;
    const QStringView stem = QStringView(name).first(dot);
    const QStringView extension = QStringView(name).sliced(dot);
    for (const auto mark : {syncthing_mark, owncloud_mark, parenthesis_mark})
        if (const std::optional<Marked> marked = mark(stem); marked && !marked->stem.isEmpty())
            return CopyName{marked->stem.toString() + extension.toString(), marked->tag};
    return std::nullopt;
}

std::optional<QString> conflict_copy_original(const QString& name) {
    if (std::optional<CopyName> copy = read_copy_name(name))
        return std::move(copy->original);
    return std::nullopt;
}

int body_memo_no(const QString& name) {
    const QString folded = fold_ascii_case(name);
    if (folded.size() < 12 || !folded.startsWith(u'm') || !folded.endsWith(u".txt"))
        return 0;
    // The 5 is "m" and ".txt" together. The size test above leaves at least 7 characters here, so
    // an empty text never reaches the digit test.
    const QStringView digits = QStringView(folded).sliced(1, folded.size() - 5);
    if (!ascii_digits(digits, digits.size()) || digits.size() > 9)
        return 0;
    // Nine digits at most, so the value always fits an int.
    const int memo_no = digits.toInt();
    // Only the name body_file_name gives: "m00000005.txt" is no memo's body.
    if (memo_no < 1 || memo_no > MEMO_NO_MAX || body_file_name(memo_no) != folded)
        return 0;
    return memo_no;
}

namespace {

// Regular files only: a link or a folder a sync engine never makes as a copy.
std::vector<ConflictCopy> copies_in(const QString& dir, const auto& is_original) {
    std::vector<ConflictCopy> copies;
    QDirIterator it(dir, QDir::Files | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        std::optional<CopyName> name = read_copy_name(it.fileName());
        if (!name)
            continue;
        // A third machine's engine makes copies of copies: the file is the first original.
        while (const std::optional<CopyName> further = read_copy_name(name->original))
            name->original = further->original;
        // The path is the copy's own, and the tag stays that of the newest mark, the one read
        // first. The loop above ends because each original is shorter than the name it was read
        // from.
        if (const std::optional<QString> of = is_original(name->original))
            copies.push_back({it.filePath(), *of, name->tag});
    }
    // QDirIterator promises no order; sorting by path gives the same list for the same files.
    std::sort(copies.begin(), copies.end(),
              [](const ConflictCopy& a, const ConflictCopy& b) { return a.path < b.path; });
    return copies;
}

} // namespace

std::vector<ConflictCopy> find_conflict_copies(const MemoStore& store) {
    std::vector<ConflictCopy> copies =
        copies_in(store.base_dir, [&](const QString& original) -> std::optional<QString> {
            // The answer is the name store_path gives, not the copy's spelling of it, so set_aside
            // can compare it exactly.
            for (const char* file : {INI_FILE, INDEX_FILE, BUNRUI_FILE, KENSAKU_FILE})
                if (fold_ascii_case(original) == QLatin1String(file))
                    return QFileInfo(store_path(store, file)).fileName();
            return std::nullopt;
        });
    std::vector<ConflictCopy> bodies = copies_in(
        store_path(store, MEMO_DIR), [](const QString& original) -> std::optional<QString> {
            if (body_memo_no(original) == 0)
                return std::nullopt;
            return original;
        });
    copies.insert(copies.end(), bodies.begin(), bodies.end());
    return copies;
}

} // namespace store
