/*
 * Runs a one-line text box in which the program's bytes, the characters on show and, for a
 * password, the hidden typed text are kept in step. Events enter through event(), which lets the
 * mode swallow them, then lets a password box swap typed text for asterisks, and hands the rest to
 * QLineEdit. For a password the new text is announced to m_hidden first; the box's textChanged
 * signal then leads to followHidden(), which adopts it or restores the asterisks. The program's
 * own changes go through the guard, which must settle any waiting change before the content is
 * read or text is inserted.
 */
#include "ui/qt/line_edit.h"

#include "text/sjis.h"
#include "ui/qt/mask_style.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace ui::qt {

namespace {

// Qt reports a selection as start and end, with the cursor at one of them; the anchor is the
// other. A selection from 2 to 5 with the cursor at 2 gives anchor 5, position 2.
Caret caret_of(const QLineEdit& box) {
    const int position = box.cursorPosition();
    if (!box.hasSelectedText())
        return {position, position};
    const int start = box.selectionStart();
    return {position == start ? box.selectionEnd() : start, position};
}

// Whether the box would insert the key's text, as a line edit decides it.
bool inserts(const QKeyEvent& key) {
    const QString typed = key.text();
    if (typed.isEmpty())
        return false;
    const QChar first = typed.front();
    // Format characters, such as a zero-width joiner, are not printable, so they must be let
    // through before the test below.
    if (first.category() == QChar::Other_Format)
        return true;
    // Only exactly Ctrl or Ctrl+Shift rules text out. Ctrl+Alt passes, as AltGr may arrive as that
    // pair.
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && typed.size() > 1 && typed[1].isLowSurrogate());
}

} // namespace

// The callback is copied into m_complain for refuses() before the guard's initialiser moves it
// away; the member order in the class keeps it so.
LineEdit::LineEdit(Mode mode, std::function<void(char32_t)> complain, QWidget* parent)
    : QLineEdit(parent), m_mode(mode), m_complain(complain),
      m_guard({[this] { return text(); }, [this] { return caret_of(*this); },
               [this](int from, int length, const QString& with, Caret caret) {
                   setText(text().replace(from, length, with));
                   // setText() leaves the caret at the end, so it is put back afterwards. A
                   // negative length selects backwards: anchor 5 and position 2 become
                   // setSelection(5, -3), with the caret at 2.
                   if (caret.anchor == caret.position)
                       setCursorPosition(caret.position);
                   else
                       setSelection(caret.anchor, caret.position - caret.anchor);
               },
               std::move(complain), mode == Mode::Plain || mode == Mode::ComboField,
               [this](const QString& text) {
                   auto* combo = qobject_cast<QComboBox*>(parentWidget());
                   return m_mode == Mode::ComboField && combo &&
                          combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
               }},
              *this) {
    if (masked()) {
        setEchoMode(QLineEdit::Password);
        auto* style = new MaskStyle;
        // setStyle() does not take ownership, so the box becomes the style's parent and deletes
        // it.
        style->setParent(this);
        setStyle(style);
        setInputMethodHints(inputMethodHints() | Qt::ImhHiddenText | Qt::ImhSensitiveData |
                            Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    }
    // The menu and drops would bring in text without a key press.
    if (m_mode == Mode::Capture) {
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
    }
    // Slots run in the order they are connected, so the guard hears of a change before
    // followHidden() does.
    connect(this, &QLineEdit::textChanged, this, [this] { m_guard.textChanged(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { m_guard.caretMoved(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { m_guard.caretMoved(); });
    if (m_mode == Mode::Password)
        connect(this, &QLineEdit::textChanged, this, [this] {
            if (!m_showingHidden)
                followHidden();
        });
}

// Settling comes first because it may still alter the text that is then turned into bytes.
QByteArray LineEdit::content() {
    m_guard.settleOutsideChange();
    return m_kept.bytesOf(m_mode == Mode::Password ? m_hidden.text() : text());
}

void LineEdit::setContent(const QByteArray& sjis) {
    keep(sjis);
    const QString& text = m_kept.shown();
    if (m_mode != Mode::Password) {
        changeByProgram([&] { setText(text); });
        return;
    }
    // The hidden text is set before the asterisks appear, and the flag keeps followHidden() from
    // judging this change as if the user had made it.
    m_hidden.set(text);
    m_showingHidden = true;
    changeByProgram([&] { setText(asterisks(text)); });
    m_showingHidden = false;
}

void LineEdit::insertContent(const QString& text) {
    m_guard.settleOutsideChange();
    if (m_mode == Mode::Password)
        insertHidden(text);
    else
        insert(text);
}

void LineEdit::changeByProgram(const std::function<void()>& change) {
    m_guard.takeAsIs(change);
}

QVariant LineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, {});
}

// A password never leaves its box: an input method learns of no more text than the
// asterisks shown, as many as there are characters, so the positions it is told still fit.
QVariant LineEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    // Answers that are not strings, such as the cursor position, pass through unchanged.
    QVariant answer = QLineEdit::inputMethodQuery(query, std::move(argument));
    if (masked() && answer.metaType().id() == QMetaType::QString)
        return QString(answer.toString().size(), QLatin1Char('*'));
    return answer;
}

bool LineEdit::event(QEvent* event) {
    GuardedEvent guarded(m_guard, event->type());
    // Noted before any early return below, so composing() is right even when the event goes no
    // further. Losing the focus ends a composition too.
    if (event->type() == QEvent::InputMethod)
        m_composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
    else if (event->type() == QEvent::FocusOut)
        m_composing = false;
    if (swallows(event)) {
        // Accepting keeps the event from going on to the parent widget.
        event->accept();
        return true;
    }
    if (m_mode == Mode::Password && !isReadOnly() && hiddenEvent(event))
        return true;
    if (m_mode == Mode::Capture && event->type() == QEvent::InputMethod) {
        // A composition shows what is being typed; only the committed text may come in.
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (!input->preeditString().isEmpty()) {
            // With "ab" committed and "c" still being composed, the box gets an event holding only
            // "ab".
            QInputMethodEvent committed;
            committed.setCommitString(input->commitString(), input->replacementStart(),
                                      input->replacementLength());
            return QLineEdit::event(&committed);
        }
    }
    return QLineEdit::event(event);
}

// A capture box shows an asterisk for every key pressed in it; coming back to it by Tab
// must not select them for the next key to replace.
void LineEdit::focusInEvent(QFocusEvent* event) {
    // The base class does the selecting on Tab, so it has to run first.
    QLineEdit::focusInEvent(event);
    if (m_mode == Mode::Capture && hasSelectedText())
        end(false);
}

// A password box's menu pastes as typing does, and has no undo: undoing could bring back
// characters that only the hidden text knows.
void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (m_mode != Mode::Password) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        // The action's text carries its shortcut after a tab. The rest is compared with
        // QLineEdit's own translations, so it matches in whatever language the menu is shown.
        const QString label = action->text().section(QLatin1Char('\t'), 0, 0);
        if (label == QLineEdit::tr("&Undo") || label == QLineEdit::tr("&Redo")) {
            action->setVisible(false);
        } else if (label == QLineEdit::tr("&Paste")) {
            // Otherwise one click would run both slots, and the box's own would insert the
            // clipboard's real characters.
            QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
            connect(action, &QAction::triggered, this,
                    [this] { pasteHidden(QClipboard::Clipboard); });
        }
    }
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Every way text comes into a password box, turned into asterisks before the box sees it.
bool LineEdit::hiddenEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return hiddenKey(*static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return hiddenInput(*static_cast<QInputMethodEvent*>(event));
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString dropped = drop->mimeData() ? drop->mimeData()->text() : QString();
        // A drop without text is still reported as handled, so QLineEdit never sees it.
        if (dropped.isNull()) {
            drop->ignore();
            return true;
        }
        // Moving the cursor also clears the selection, so the dropped text replaces nothing.
        setCursorPosition(cursorPositionAt(drop->position().toPoint()));
        drop->acceptProposedAction();
        insertHidden(dropped);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        // Without a selection the paste goes in at the caret instead of replacing what was marked.
        deselect();
        pasteHidden(QClipboard::Selection);
        return true;
    default:
        return false;
    }
}

bool LineEdit::hiddenKey(QKeyEvent& key) {
    if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo)) {
        key.accept();
        return true;
    }
    if (key.matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the mouse selection, the other paste keys the clipboard.
        const bool selection = key.key() == Qt::Key_Insert &&
                               key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteHidden(selection ? QClipboard::Selection : QClipboard::Clipboard);
        key.accept();
        return true;
    }
    // Arrows, Backspace and the like go to the box itself; followHidden() works out a deletion
    // from the new length and caret.
    if (!inserts(key))
        return false;
    const QString typed = key.text();
    if (refuses(typed)) {
        key.accept();
        return true;
    }
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int replaced = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    // Must come before the box gets the key, as textChanged fires while it handles it. With "abcd"
    // hidden and "bc" selected, typing "x" expects "axd" with the caret at 2.
    m_hidden.expect(QString(m_hidden.text()).replace(start, replaced, typed),
                    start + static_cast<int>(typed.size()));
    QKeyEvent shown(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                    key.nativeVirtualKey(), key.nativeModifiers(), asterisks(typed),
                    key.isAutoRepeat(), key.count());
    QLineEdit::event(&shown);
    // If the box did not take the key, a leftover expectation could be matched by a later,
    // unrelated change.
    m_hidden.forget();
    key.setAccepted(shown.isAccepted());
    return true;
}

// The box takes an input method's commit as it does: the selection goes, then the range the
// input method replaces, then the commit comes in at the caret.
bool LineEdit::hiddenInput(QInputMethodEvent& input) {
    const QString commit = input.commitString();
    if (refuses(commit)) {
        input.accept();
        return true;
    }
    // An event that only updates the composition changes no text, so nothing is expected of it.
    if (!commit.isEmpty() || input.replacementLength() > 0) {
        QString text = m_hidden.text();
        int cursor = cursorPosition();
        if (hasSelectedText()) {
            cursor = selectionStart();
            text.remove(cursor, selectedText().size());
        }
        // The replacement start counts from the caret and may be negative. With "abcde", caret 5,
        // start -2, length 2 and commit "x", two characters go at 3, giving "abcx" and caret 4.
        cursor = std::max(0, cursor + input.replacementStart());
        text.remove(cursor, input.replacementLength());
        text.insert(cursor, commit);
        m_hidden.expect(text, cursor + static_cast<int>(commit.size()));
    }
    // A composition would show what is being typed; only the commit comes in.
    QInputMethodEvent shown;
    shown.setCommitString(asterisks(commit), input.replacementStart(), input.replacementLength());
    QLineEdit::event(&shown);
    m_hidden.forget();
    input.setAccepted(shown.isAccepted());
    return true;
}

void LineEdit::insertHidden(const QString& typed) {
    // Empty text still counts when there is a selection, which it deletes. refuses() is asked last
    // because it complains to the user, which would be pointless where nothing can come in.
    if (isReadOnly() || (typed.isEmpty() && !hasSelectedText()) || refuses(typed))
        return;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int replaced = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    m_hidden.expect(QString(m_hidden.text()).replace(start, replaced, typed),
                    start + static_cast<int>(typed.size()));
    insert(asterisks(typed));
    m_hidden.forget();
}

void LineEdit::pasteHidden(QClipboard::Mode mode) {
    insertHidden(QGuiApplication::clipboard()->text(mode));
}

// A change the hidden text cannot follow came in some other way; the box takes it back.
void LineEdit::followHidden() {
    if (m_hidden.follow(text(), cursorPosition()))
        return;
    // The restored text may be shorter than what the box holds now, so the caret is kept within
    // it.
    const int cursor = std::min(cursorPosition(), static_cast<int>(m_hidden.text().size()));
    // setText() fires textChanged again; the flag stops that from calling back into here.
    m_showingHidden = true;
    setText(asterisks(m_hidden.text()));
    setCursorPosition(cursor);
    m_showingHidden = false;
}

// Not a mere test: it also reports the offending character through m_complain. One such character
// refuses the whole text.
bool LineEdit::refuses(const QString& typed) const {
    const text::Encoded encoded = text::encode(typed);
    if (encoded.refused)
        m_complain(*encoded.refused);
    return encoded.refused.has_value();
}

namespace {

bool is_enter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

// In a capture box Enter and Escape are key presses for the handler only, and nothing may
// arrive that the handler has not seen; in a combo box's field Enter would pick an entry.
bool LineEdit::swallows(QEvent* event) const {
    // Qt sends ShortcutOverride ahead of the key press; accepting it keeps a shortcut from taking
    // the key. Event filters on the box run before event(), so they still see a press swallowed
    // here.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (m_mode == Mode::ComboField)
        return key && is_enter(*static_cast<QKeyEvent*>(event));
    if (m_mode != Mode::Capture)
        return false;
    if (key) {
        auto* press = static_cast<QKeyEvent*>(event);
        return is_enter(*press) || press->key() == Qt::Key_Escape ||
               press->matches(QKeySequence::Paste) ||
               (press->key() == Qt::Key_Insert && press->modifiers() & Qt::ShiftModifier);
    }
    // Releasing the middle button is what pastes the mouse selection.
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
}

// The cast is unchecked and lineEdit() is null for a combo box that is not editable, so the combo
// box must be editable and have a LineEdit as its field.
LineEdit& field_of(const QComboBox& combo) {
    return *static_cast<LineEdit*>(combo.lineEdit());
}

} // namespace ui::qt
