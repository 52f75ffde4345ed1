#pragma once

#include <QString>
#include <QTemporaryDir>

// A program folder holding 999 memos with bodies and 999 categories.
class MemoFolder final {
public:
    MemoFolder();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
