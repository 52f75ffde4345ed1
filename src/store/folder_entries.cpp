#include "store/folder_entries.h"

#include <QDirIterator>

#include <algorithm>
#include <tuple>

namespace store {

namespace {

// Only ASCII letters: Unicode folding would take the Kelvin sign for a "K".
QString fold_ascii(const QString& name) {
    QString folded = name;
    for (QChar& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

} // namespace

FolderEntries::FolderEntries(const QString& dir) {
    // Without QDir::System a dangling link is left out, as QFile::exists would have it.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        m_entries.push_back({fold_ascii(name), name, it.fileInfo().isDir()});
    }
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.folded, a.name) < std::tie(b.folded, b.name);
    });
}

FolderEntries::Range FolderEntries::variants(const QString& wanted) const {
    const QString folded = fold_ascii(wanted);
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
    for (auto it = first; it != last; ++it)
        if (it->name != used && it->folder == (kind == Kind::Folder))
            others << it->name;
    return others;
}

} // namespace store
