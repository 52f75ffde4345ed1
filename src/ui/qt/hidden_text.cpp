#include "ui/qt/hidden_text.h"

#include <algorithm>

namespace ui::qt {

namespace {

constexpr QChar ASTERISK = QLatin1Char('*');

bool only_asterisks(const QString& shown) {
    return std::all_of(shown.begin(), shown.end(), [](QChar ch) { return ch == ASTERISK; });
}

} // namespace

QString asterisks(const QString& text) {
    return QString(text.size(), ASTERISK);
}

// The password does not outlive its box in memory, as the dialog wipes its own copies.
HiddenText::~HiddenText() {
    m_text.fill(QChar());
    if (m_expected)
        m_expected->text.fill(QChar());
}

void HiddenText::set(const QString& text) {
    m_text = text;
    m_expected.reset();
}

void HiddenText::expect(QString text, int cursor) {
    m_expected = Expected{std::move(text), cursor};
}

bool HiddenText::follow(const QString& shown, int cursor) {
    if (!only_asterisks(shown))
        return false;
    if (m_expected && shown.size() == m_expected->text.size() && cursor == m_expected->cursor) {
        m_text = m_expected->text;
        m_expected.reset();
        return true;
    }
    // Every way of deleting leaves the caret where the deleted characters began.
    const qsizetype removed = m_text.size() - shown.size();
    if (removed <= 0 || cursor < 0 || cursor + removed > m_text.size())
        return false;
    m_text.remove(cursor, removed);
    return true;
}

} // namespace ui::qt
