#pragma once

#include "support/store_dir.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>

namespace sync_test {

// Where the desktop's trash keeps a file of that name.
inline QString trashed(const QString& name) {
    return QDir(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))).filePath("Trash/files/" + name);
}

inline void set_modified(const QString& path, const QDateTime& at) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(at, QFileDevice::FileModificationTime));
}

// kotav.ini with the counter and the password line given, the placement of a first run.
inline QByteArray settings_file(int last_memo_no, const QByteArray& password = {}) {
    return fake::crlf({"kotav", "1.6", " " + QByteArray::number(last_memo_no) + " ", " 0 ",
                       " 1500 ", " 3000 ", " 6975 ", " 9450 ", password, "", "spare2", "spare3",
                       "spare4", "spare5", "spare6", "spare7", "spare8", "spare9"});
}

// kensaku.dat holding the keywords given, then empty entries up to 20.
inline QByteArray keyword_file(std::initializer_list<QByteArray> keywords) {
    QByteArray out;
    int count = 0;
    for (const QByteArray& keyword : keywords) {
        out += keyword + "\r\n";
        ++count;
    }
    for (; count < 20; ++count)
        out += "\r\n";
    return out;
}

} // namespace sync_test
