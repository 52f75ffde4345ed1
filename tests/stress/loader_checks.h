#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// What the loaders owe to any bytes a store file may hold: they never fail, keep every
// complete line, give back what they read when saving, and write well-formed files back
// byte for byte. Each check returns what went wrong, or an empty text. The fuzz targets
// and the regression tests both run them.
namespace stress {

std::string check_ini(const QByteArray& bytes);
std::string check_index(const QByteArray& bytes);
std::string check_bunrui(const QByteArray& bytes);
std::string check_kensaku(const QByteArray& bytes);
// The bytes of a body file, whichever editor saved them.
std::string check_body(const QByteArray& bytes);

// The check for a fixture: the loader is named by the file name's first word
// ("index-…", "ini-…", "bunrui-…", "kensaku-…", "body-…").
std::string check_fixture(const QString& file_name, const QByteArray& bytes);

} // namespace stress
