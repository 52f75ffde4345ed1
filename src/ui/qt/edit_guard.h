#pragma once

#include <QEvent>
#include <QObject>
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
//
// A change from outside any event (a screen reader, a dictation program) may come in steps:
// everything removed, then the new text inserted. Judged step by step, the removal passes and
// the refused insertion is undone to an empty box. Such steps are judged together once control
// is back in the event loop, against the text from before the first. The program reads the
// box only in its handlers, which may run before that: its readers and its own changes settle
// such a change at once, so no text the check has not passed reaches a save.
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

    // The box's widget carries the settling that waits for the event loop.
    EditGuard(Box box, QObject& widget);

    void textChanged();
    void caretMoved();
    void eventStarted(QEvent::Type type);
    void eventFinished(QEvent::Type type);
    // Makes a change of the program's own: its text is taken as it is. A change from outside
    // any event that is still waiting is settled first.
    void takeAsIs(const std::function<void()>& change);
    // Settles at once a change that came outside any event, for a reader of the text.
    void settleOutsideChange();

private:
    void settle();
    bool keptToOneLine(const QString& now, qsizetype prefix, qsizetype inserted);

    Box m_box;
    QObject& m_widget;
    QString m_text;
    Caret m_caret;
    int m_depth = 0;
    bool m_changed = false;
    bool m_restoring = false;
    bool m_asIs = false;
    bool m_settleQueued = false;
    bool m_settleAtEventEnd = false;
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
