#pragma once

#include <QString>

#include <optional>

// The names sync engines give the copies they keep of a file changed on two machines, and the
// names of the files they keep while they work.
namespace store {

struct CopyName {
    // The name of the file the copy was made of, stem and extension as the copy's name reads
    // them: "KOTAV.DAT" for "KOTAV.sync-conflict-20261221-101500-ABCDEFG.DAT".
    QString original;
    // What the engine wrote into the names of the copies it made of one machine's files in one
    // pass: Syncthing's device ID, Nextcloud's date, Dropbox's name and date, Unison's date,
    // rclone's side. Copies of the index and of a body with one tag came from one machine.
    QString tag;
};

// The copy forms of Syncthing ("kotav.sync-conflict-20261221-101500-ABCDEFG.dat"), Nextcloud
// ("kotav (conflicted copy 2026-12-21 101500).dat"), Dropbox ("kotav (Taro's conflicted copy
// 2026-12-21).dat", "kotav (Taro の競合コピー 2026-12-21).dat", each maybe followed by a count
// " (1)"), older ownCloud and Nextcloud ("kotav_conflict-20261221-101500.dat"), Unison
// ("kotav (conflict_on_2026-12-21).dat", "kotav (conflict #1_on_2026-12-21).dat") and rclone
// ("kotav.dat..path1", "kotav.dat.conflict2"). The engines' words match whatever their case;
// digits are ASCII digits only. An engine's working file, or a name in none of these forms,
// answers nothing.
std::optional<CopyName> read_copy_name(const QString& name);

// The original of read_copy_name.
std::optional<QString> conflict_copy_original(const QString& name);

// Whether the name is one an engine gives a file while it writes it: Syncthing's
// ".syncthing.kotav.dat.tmp" and "~syncthing~kotav.dat.tmp", Unison's
// ".unison.kotav.dat.<hash>.unison.tmp", rclone's "kotav.dat.<hash>.partial".
bool is_engine_working_file(const QString& name);

// The memo number a body file's name stands for, whatever the case of its letters
// ("M0000005.TXT" is 5); 0 for any other name.
int body_memo_no(const QString& name);

} // namespace store
