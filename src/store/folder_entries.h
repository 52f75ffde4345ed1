#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace store {

// The entries of one folder, listed once, to find a file under the name it really has: a
// folder copied from a FAT disk or an old Windows machine may hold its names in upper case.
class FolderEntries final {
public:
    enum class Kind { File, Folder };

    explicit FolderEntries(const QString& dir);

    // The entry named wanted, of whatever kind; else the first in code order of the entries
    // of that kind whose names differ from wanted only in the case of ASCII letters.
    std::optional<QString> find(const QString& wanted, Kind kind = Kind::File) const;
    // The name find answers, or wanted itself when there is none.
    QString actual(const QString& wanted, Kind kind = Kind::File) const;
    // The entries of that kind that differ from find's answer only in case, in code order.
    QStringList passed_over(const QString& wanted, Kind kind = Kind::File) const;

private:
    struct Entry {
        QString folded;
        QString name;
        bool folder = false;
    };
    using Range = std::pair<std::vector<Entry>::const_iterator, std::vector<Entry>::const_iterator>;
    Range variants(const QString& wanted) const;

    std::vector<Entry> m_entries; // by folded name, then by name
};

} // namespace store
