#pragma once

#include <QEvent>
#include <QString>

#include <functional>

namespace ui::qt {

struct Caret {
    int anchor = 0;
    int position = 0;
};

// Keeps an edit box to what code page 932 can hold. The box reports each change of its
// text and caret and brackets each event it handles; once an event is over, an edit that
// brought in a character the code page lacks is undone and reported. Waiting for the end of
// the event keeps the undoing out of the widget's own editing code.
class EditGuard final {
public:
    struct Box {
        std::function<QString()> text;
        std::function<Caret()> caret;
        // Puts `with` in place of `length` characters at `from`, then sets the caret.
        std::function<void(int from, int length, const QString& with, Caret caret)> restore;
        std::function<void(char32_t refused)> complain;
        // A one-line box: a line break or TAB that comes in becomes a space.
        bool oneLine = false;
        // A text the box offers to pick, which comes in as it is.
        std::function<bool(const QString& text)> offered = {};
    };

    explicit EditGuard(Box box);

    void textChanged();
    void caretMoved();
    void eventStarted(QEvent::Type type);
    void eventFinished(QEvent::Type type);
    // Makes a change of the program's own: its text is taken as it is.
    void takeAsIs(const std::function<void()>& change);

private:
    void settle();
    bool keptToOneLine(const QString& now, qsizetype prefix, qsizetype inserted);

    Box m_box;
    QString m_text;
    Caret m_caret;
    int m_depth = 0;
    bool m_changed = false;
    bool m_restoring = false;
    bool m_asIs = false;
    // A drag moves the caret to show where a drop would go; the caret to go back to is the
    // one from before.
    bool m_dragging = false;
};

// Brackets one event for a guard.
class GuardedEvent final {
public:
    GuardedEvent(EditGuard& guard, QEvent::Type type) : m_guard(guard), m_type(type) {
        m_guard.eventStarted(m_type);
    }
    ~GuardedEvent() { m_guard.eventFinished(m_type); }
    GuardedEvent(const GuardedEvent&) = delete;
    GuardedEvent& operator=(const GuardedEvent&) = delete;

private:
    EditGuard& m_guard;
    QEvent::Type m_type;
};

} // namespace ui::qt
