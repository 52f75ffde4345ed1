#pragma once

#include <QString>

#include <optional>

// The names sync engines give the copies they keep of a file changed on two machines.
namespace store {

// The name of the file a conflict copy was made of, stem and extension as the copy's name
// reads them: "KOTAV.DAT" for "KOTAV.sync-conflict-20261221-101500-ABCDEFG.DAT", "kotav.dat"
// for "kotav (Taro's conflicted copy 2026-12-21) (1).dat". The engines' own words are
// matched as they write them; a name in none of their forms answers nothing.
std::optional<QString> conflict_copy_original(const QString& name);

// The memo number a body file's name stands for, whatever the case of its letters
// ("M0000005.TXT" is 5); 0 for any other name.
int body_memo_no(const QString& name);

} // namespace store
