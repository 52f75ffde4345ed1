#pragma once

#include <QString>

#include <optional>

namespace ui::qt {

// The typed text of a password box, kept out of the box itself: the box holds an asterisk for
// each character, so all it can tell input methods and the accessibility bus is asterisks.
class HiddenText final {
public:
    HiddenText() = default;
    ~HiddenText();
    HiddenText(const HiddenText&) = delete;
    HiddenText& operator=(const HiddenText&) = delete;

    const QString& text() const { return m_text; }
    void set(const QString& text);
    // The box is about to take asterisks for a change that makes the text `text` with the
    // caret at `cursor`.
    void expect(QString text, int cursor);
    void forget() { m_expected.reset(); }
    // The box now holds `shown` with its caret at `cursor`. False for a change this text
    // cannot follow, which the box must take back.
    bool follow(const QString& shown, int cursor);

private:
    struct Expected {
        QString text;
        int cursor;
    };

    QString m_text;
    std::optional<Expected> m_expected;
};

// As many asterisks as the text has characters.
QString asterisks(const QString& text);

} // namespace ui::qt
