/*
 * Lists a folder once and answers name lookups from a sorted vector, so files that come or go
 * later are not seen. Sorting by case-folded name puts the variants of one name side by side,
 * where a binary search finds them as one range; find picks from that range and passed_over names
 * the rest.
 */
#include "store/folder_entries.h"

#include "store/ascii_case.h"

#include <QDirIterator>

#include <algorithm>
#include <tuple>

namespace store {

FolderEntries::FolderEntries(const QString& dir) {
    // Without QDir::System a dangling link is left out, as QFile::exists would have it.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        m_entries.push_back({fold_ascii_case(name), name, it.fileInfo().isDir()});
    }
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.folded, a.name) < std::tie(b.folded, b.name);
    });
}

FolderEntries::Range FolderEntries::variants(const QString& wanted) const {
    const QString folded = fold_ascii_case(wanted);
    // The name is left out of this comparison, so the probe's blank name still matches "KOTAV.DAT"
    // and "kotav.dat" alike.
    return std::equal_range(m_entries.begin(), m_entries.end(), Entry{folded, {}, false},
                            [](const Entry& a, const Entry& b) { return a.folded < b.folded; });
}

std::optional<QString> FolderEntries::find(const QString& wanted, Kind kind) const {
    const auto [first, last] = variants(wanted);
    for (auto it = first; it != last; ++it)
        if (it->name == wanted)
            return wanted;
    for (auto it = first; it != last; ++it)
        if (it->folder == (kind == Kind::Folder))
            return it->name;
    return std::nullopt;
}

QString FolderEntries::actual(const QString& wanted, Kind kind) const {
    return find(wanted, kind).value_or(wanted);
}

QStringList FolderEntries::passed_over(const QString& wanted, Kind kind) const {
    const std::optional<QString> used = find(wanted, kind);
    QStringList others;
    const auto [first, last] = variants(wanted);
    // When find answers an exact match of the other kind, the variants of the asked kind are all
    // listed.
    for (auto it = first; it != last; ++it)
        if (it->name != used && it->folder == (kind == Kind::Folder))
            others << it->name;
    return others;
}

} // namespace store
