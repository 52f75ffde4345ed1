/*
 * Checks that FolderEntries finds a file or folder whose name differs from the wanted one only in
 * the case of ASCII letters. Each row fills a fresh folder and then asks for the match, the name
 * to use and the spellings passed over.
 */
#include "store/folder_entries.h"
#include "support/store_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Kind = store::FolderEntries::Kind;

struct Case {
    const char* what;
    QStringList files;
    QStringList folders;
    QString wanted;
    Kind kind;
    std::optional<QString> found;
    // The other spellings of the same kind, in code order. An entry of the wrong kind is not
    // listed: the file MEMO is missing here when the folder Memo is found.
    QStringList passed_over;
};

TEST(FolderEntries, FindsANameWithoutRegardToTheCaseOfAsciiLetters) {
    // The Kelvin sign becomes a plain k under Unicode case rules, so a comparison by those would
    // match this name.
    const QString kelvin = QString(QChar(0x212A)) + "OTAV.INI";
    const std::vector<Case> cases{
        {"exact", {"kotav.ini"}, {}, "kotav.ini", Kind::File, "kotav.ini", {}},
        {"upper case", {"KOTAV.INI"}, {}, "kotav.ini", Kind::File, "KOTAV.INI", {}},
        {"exact wins",
         {"KOTAV.INI", "kotav.ini"},
         {},
         "kotav.ini",
         Kind::File,
         "kotav.ini",
         {"KOTAV.INI"}},
        {"first in code order",
         {"kOTAV.INI", "Kotav.ini", "KOTAV.INI"},
         {},
         "kotav.ini",
         Kind::File,
         "KOTAV.INI",
         {"Kotav.ini", "kOTAV.INI"}},
        {"Kelvin sign is no K", {kelvin}, {}, "kotav.ini", Kind::File, std::nullopt, {}},
        {"longer name",
         {"KOTAV.INI.BAK", "KOTAV.IN"},
         {},
         "kotav.ini",
         Kind::File,
         std::nullopt,
         {}},
        {"folder for a file", {}, {"KOTAV.INI"}, "kotav.ini", Kind::File, std::nullopt, {}},
        {"file for a folder", {"MEMO"}, {"Memo"}, "memo", Kind::Folder, "Memo", {}},
        {"upper-case body",
         {"M0000003.TXT", "m0000004.txt"},
         {},
         "m0000003.txt",
         Kind::File,
         "M0000003.TXT",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each row keeps the names of one row out of the next. Rows with several
        // spellings need a file system that tells case apart.
        fake::StoreDir dir;
        for (const QString& file : c.files)
            dir.write(file, "x\r\n");
        for (const QString& folder : c.folders)
            ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        const store::FolderEntries entries(dir.path());
        EXPECT_EQ(entries.find(c.wanted, c.kind), c.found);
        // Without a match, actual gives back the wanted name itself.
        EXPECT_EQ(entries.actual(c.wanted, c.kind), c.found.value_or(c.wanted));
        EXPECT_EQ(entries.passed_over(c.wanted, c.kind), c.passed_over);
    }
}

// The link is listed under a matching name, but its target doesn't exist.
TEST(FolderEntries, ADanglingLinkIsNoFile) {
    fake::StoreDir dir;
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("M0000001.TXT")));
    EXPECT_EQ(store::FolderEntries(dir.path()).find("m0000001.txt"), std::nullopt);
}

} // namespace
