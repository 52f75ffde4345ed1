/*
 * Reads and writes what the named controls show: their text, check marks, place, highlights and
 * tool tips, and speaks announcements. A method looks up the control's record and, where kinds
 * differ, casts the widget by the stored kind, so that kind must match the widget createControl()
 * made. Text crosses as code page 932 bytes through qstring_of() and sjis_of(), except for the
 * body methods, which carry QString. Asking for something a kind does not have throws
 * std::invalid_argument, though composing() answers false instead.
 */
#include "ui/qt/announcer.h"
#include "ui/qt/grid_view.h"
#include "ui/qt/kept_text.h"
#include "ui/qt/line_edit.h"
#include "ui/qt/qt_window.h"
#include "ui/qt/sjis_bridge.h"
#include "ui/qt/text_area.h"
#include "ui/qt/twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextDocument>

#include <stdexcept>

namespace ui::qt {

namespace {

[[noreturn]] void unsupported(const char* control, const char* what) {
    throw std::invalid_argument(std::string(control) + " has no " + what);
}

// Lines of a text area are held with CR LF between them, as the memo files hold them.
QByteArray crlf_lines(QString text) {
    // The document's plain text has a lone LF between lines, so "a", LF, "b" comes out with CR LF
    // and no CR is doubled.
    return sjis_of(text.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

// Goes by the selection and not the current row, as currentIndex() does; with nothing selected the
// result is empty.
QByteArray selected_item(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? QByteArray() : selected.front()->data(kBytesRole).toByteArray();
}

// Compares bytes, since two entries with different undecodable bytes can look the same on show.
// The first of several equal entries wins, and -1 means none matched.
int row_holding(const QListWidget& list, const QByteArray& text) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->data(kBytesRole).toByteArray() == text)
            return row;
    return -1;
}

} // namespace

// Entries and edit boxes answer with the bytes kept for them. Labels, buttons and text areas are
// converted back from the string on show, so a byte that was shown as U+FFFD reads back as "?".
QByteArray QtWindow::text(const char* name) const {
    const Control& found = control(name);
    switch (found.kind) {
    case ControlKind::Label:
        return sjis_of(static_cast<QLabel*>(found.widget)->text());
    case ControlKind::Button:
    case ControlKind::CheckBox:
        return sjis_of(static_cast<QAbstractButton*>(found.widget)->text());
    case ControlKind::ListBox:
        return selected_item(*static_cast<QListWidget*>(found.widget));
    case ControlKind::ComboBox:
        return field_of(*static_cast<QComboBox*>(found.widget)).content();
    case ControlKind::TextBox:
    case ControlKind::PasswordBox:
    case ControlKind::KeyCapture:
        return static_cast<LineEdit*>(found.widget)->content();
    case ControlKind::TextArea:
        // settledDocument() has the guard settle an outside change first, so the text is read
        // after that.
        return crlf_lines(static_cast<TextArea*>(found.widget)->settledDocument().toPlainText());
    case ControlKind::Grid:
        break;
    }
    unsupported(name, "text");
}

void QtWindow::setText(const char* name, const QByteArray& text) {
    const Control& found = control(name);
    const QString shown = qstring_of(text);
    switch (found.kind) {
    case ControlKind::Label:
        static_cast<QLabel*>(found.widget)->setText(shown);
        // The window's accessible description is joined from label texts, so it has to be rebuilt
        // when one changes.
        describe();
        return;
    case ControlKind::Button:
    case ControlKind::CheckBox:
        static_cast<QAbstractButton*>(found.widget)->setText(shown);
        return;
    case ControlKind::ListBox: {
        // As with a list box of old, setting its text selects the entry that has it.
        auto* list = static_cast<QListWidget*>(found.widget);
        m_selectingByProgram = true;
        // A text no entry has gives -1, which leaves nothing selected.
        list->setCurrentRow(row_holding(*list, text));
        m_selectingByProgram = false;
        return;
    }
    case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(found.widget);
        LineEdit& field = field_of(*combo);
        // The field gets the bytes as well as the string, so text() can return them even where the
        // string holds U+FFFD.
        field.keep(text);
        field.changeByProgram([&] { combo->setEditText(shown); });
        return;
    }
    case ControlKind::TextBox:
    case ControlKind::PasswordBox:
    case ControlKind::KeyCapture:
        static_cast<LineEdit*>(found.widget)->setContent(text);
        return;
    case ControlKind::TextArea:
        static_cast<TextArea*>(found.widget)->setBody(shown);
        return;
    case ControlKind::Grid:
        break;
    }
    unsupported(name, "text to set");
}

// Unlike text(), this keeps characters the code page lacks. Each paragraph separator, one
// character in the document, becomes two here, and setHighlights() counts its positions in this
// form.
QString QtWindow::bodyText(const char* name) const {
    const Control& found = control(name);
    if (found.kind != ControlKind::TextArea)
        unsupported(name, "body");
    // The plain text would turn no-break spaces into spaces.
    QString text = static_cast<TextArea*>(found.widget)->settledDocument().toRawText();
    return text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
}

void QtWindow::setBodyText(const char* name, const QString& text) {
    const Control& found = control(name);
    if (found.kind != ControlKind::TextArea)
        unsupported(name, "body to set");
    // setBody() also drops the highlights, so they have to be set after the text they mark.
    static_cast<TextArea*>(found.widget)->setBody(text);
}

// Uses the same insertContent() that puts a key handler's answer into the control.
void QtWindow::replaceSelection(const char* name, const QByteArray& text) {
    const Control& found = control(name);
    const QString inserted = qstring_of(text);
    switch (found.kind) {
    case ControlKind::ComboBox:
        field_of(*static_cast<QComboBox*>(found.widget)).insertContent(inserted);
        return;
    case ControlKind::TextBox:
    case ControlKind::PasswordBox:
    case ControlKind::KeyCapture:
        static_cast<LineEdit*>(found.widget)->insertContent(inserted);
        return;
    case ControlKind::TextArea:
        static_cast<TextArea*>(found.widget)->insertContent(inserted);
        return;
    default:
        unsupported(name, "selection");
    }
}

bool QtWindow::isChecked(const char* name) const {
    const Control& found = control(name);
    if (found.kind != ControlKind::CheckBox)
        unsupported(name, "check mark");
    return static_cast<QAbstractButton*>(found.widget)->isChecked();
}

void QtWindow::setChecked(const char* name, bool checked) {
    const Control& found = control(name);
    if (found.kind != ControlKind::CheckBox)
        unsupported(name, "check mark");
    // This emits toggled but not clicked, and connectControl() listens to clicked, so the click
    // handler does not run.
    static_cast<QAbstractButton*>(found.widget)->setChecked(checked);
}

Rect QtWindow::controlGeometry(const char* name) const {
    return control(name).geometry;
}

void QtWindow::setControlGeometry(const char* name, const Rect& geometry) {
    Control& found = control(name);
    // Kept beside the widget so that controlGeometry() returns exactly what was set, not a value
    // rounded to pixels.
    found.geometry = geometry;
    found.widget->setGeometry(to_pixels(geometry));
}

void QtWindow::setFocus(const char* name) {
    // With this reason Qt's line edit leaves its text unselected, whereas focus by Tab selects it
    // all.
    control(name).widget->setFocus(Qt::OtherFocusReason);
}

void QtWindow::setToolTip(const char* name, const QByteArray& text) {
    control(name).widget->setToolTip(qstring_of(text));
}

bool QtWindow::composing(const char* name) const {
    const Control& found = control(name);
    switch (found.kind) {
    case ControlKind::ComboBox:
        return field_of(*static_cast<QComboBox*>(found.widget)).composing();
    case ControlKind::TextBox:
    case ControlKind::PasswordBox:
    case ControlKind::KeyCapture:
        return static_cast<LineEdit*>(found.widget)->composing();
    default:
        return false;
    }
}

// Positions count a line break as two characters, as bodyText() returns it. In "ab", CR LF, "cd"
// the "c" is at 4, which the text area maps to document position 3. Positions past the end are
// clamped to it. The first span is also selected and scrolled into view; an empty vector removes
// the marks.
void QtWindow::setHighlights(const char* name, const std::vector<TextSpan>& spans) {
    const Control& found = control(name);
    if (found.kind != ControlKind::TextArea)
        unsupported(name, "highlights");
    std::vector<TextArea::Span> marked;
    marked.reserve(spans.size());
    for (const TextSpan& span : spans)
        marked.push_back({span.start, span.length});
    static_cast<TextArea*>(found.widget)->setHighlights(marked);
}

void QtWindow::announce(const QByteArray& text) {
    // The announcer is made on first use and then kept for later messages.
    if (!m_announcer)
        m_announcer = new Announcer(m_area);
    m_announcer->say(qstring_of(text));
}

} // namespace ui::qt
