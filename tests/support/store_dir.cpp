/*
 * Reads and writes files in a temporary folder by names relative to it. Files are not opened in
 * text mode, so bytes pass unchanged and tests can compare line ends exactly.
 */
#include "store_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace fake {

StoreDir::StoreDir() {
    EXPECT_TRUE(m_dir.isValid());
}

QString StoreDir::filePath(const QString& name) const {
    return QDir(path()).filePath(name);
}

QString StoreDir::bodyPath(int memo_no) const {
    // Pads the number to seven digits: 12 gives memo/m0000012.txt.
    return filePath(QStringLiteral("memo/m%1.txt").arg(memo_no, 7, 10, QLatin1Char('0')));
}

void StoreDir::write(const QString& name, const QByteArray& bytes) const {
    const QString full = filePath(name);
    // Lets a name such as memo/m0000001.txt be written before its folder exists.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << full.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray StoreDir::read(const QString& name) const {
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << name.toStdString();
        return {};
    }
    return file.readAll();
}

bool StoreDir::exists(const QString& name) const {
    return QFile::exists(filePath(name));
}

QByteArray crlf(std::initializer_list<QByteArray> lines) {
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return out;
}

} // namespace fake
