#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>

namespace fake {

// A program folder of its own for one test.
class StoreDir final {
public:
    StoreDir();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const;
    QString bodyPath(int memo_no) const;
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    bool exists(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// The lines joined as the store files hold them: each followed by CR LF.
QByteArray crlf(std::initializer_list<QByteArray> lines);

} // namespace fake
