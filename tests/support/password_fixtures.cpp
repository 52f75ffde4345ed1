/*
 * Writes a complete little program folder with one secret and one plain memo, and offers helpers
 * to read single lines back and to answer a password prompt. The memo files are written from
 * secret_body and plain_body, so a test can compare against the same functions.
 */
#include "password_fixtures.h"

#include "password/password_hash.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

namespace fake {

using text::sj;

const QByteArray& stored_abc() {
    static const QByteArray stored = password::scramble_password("abc").value();
    return stored;
}

QByteArray secret_body() {
    return sj(u8"口座番号は1234です。");
}

QByteArray plain_body() {
    return sj(u8"牛乳を買う");
}

void write_secret_and_plain_memos(const StoreDir& dir, const QByteArray& stored) {
    dir.write("kotav.ini", crlf({"kotav", "1.6", " 2 ", " 0 ", " 4613 ", " 9675 ", " 6975 ",
                                 " 9450 ", stored, "", "spare2", "spare3", "spare4", "spare5",
                                 "spare6", "spare7", "spare8", "spare9"}));
    // Each memo takes six lines. The fourth holds its number, so " 1 " belongs to
    // memo/m0000001.txt, and the sixth is SECRET or empty.
    dir.write("kotav.dat", crlf({"2026/12/01", sj(u8"仕事"), sj(u8"秘密のメモ"), " 1 ",
                                 "26/12/01 10:00:00", "SECRET", "2026/12/02", sj(u8"仕事"),
                                 sj(u8"普通のメモ"), " 2 ", "26/12/02 10:00:00", ""}));
    dir.write("bunrui.dat", crlf({sj(u8"全部"), sj(u8"仕事")}));
    dir.write("kensaku.dat", QByteArray("\r\n").repeated(20));
    dir.write("memo/m0000001.txt", secret_body() + "\r\n");
    dir.write("memo/m0000002.txt", plain_body() + "\r\n");
}

QByteArray file_line(const StoreDir& dir, const QString& file, int n) {
    // A file ending in CR LF splits into one more, empty element, so that n is accepted too and
    // gives an empty line.
    const QList<QByteArray> lines = dir.read(file).split('\n');
    if (n < 1 || n > lines.size()) {
        ADD_FAILURE() << file.toStdString() << " has no line " << n;
        return {};
    }
    return lines[n - 1].chopped(lines[n - 1].endsWith('\r') ? 1 : 0);
}

void type_and_confirm(FakeWindow& prompt, const QByteArray& keys) {
    prompt.type("Text1", keys);
    prompt.click("Command1");
}

} // namespace fake
