#pragma once

#include <QByteArray>
#include <QString>
#include <Qt>

namespace ui::qt {

// The entries of list and combo boxes keep the program's bytes under this role.
inline constexpr int kBytesRole = Qt::UserRole;

// A text the program put into a control, kept as its bytes beside what the control shows.
// Bytes that are no character show as U+FFFD, and a character code page 932 holds twice
// encodes to its other bytes: neither can be encoded back to what the file holds.
class KeptText final {
public:
    KeptText() = default;
    explicit KeptText(const QByteArray& sjis);

    const QString& shown() const { return m_shown; }

    // The bytes of the control's text now: the characters the user left alone at either end
    // keep theirs, and so does each U+FFFD, which no one can type; the rest is encoded.
    QByteArray bytesOf(const QString& now) const;

private:
    QByteArray m_bytes;
    QString m_shown;
};

} // namespace ui::qt
