#pragma once

#include "store/window_placement.h"
#include "ui/window_layout.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace ui {

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

// A part of a body box's text, in positions of its bodyText().
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const TextSpan&) const = default;
};

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

using Handler = std::function<void()>;
// Receives the character a key press delivers (Shift-JIS; Backspace, Enter and Escape
// deliver their control codes) and returns what the box is to receive in its place:
// the same text lets the key act as usual, an empty text swallows it, any other text is
// put into the box instead of the key.
using KeyHandler = std::function<QByteArray(const QByteArray& typed)>;

// One realised window. Controls are named as in the window's description; texts are
// Shift-JIS. Geometry is in twips; the window's geometry is its outer frame, the frame
// being what the desktop reports (none where it reports none). Where the desktop gives no
// position, the position is the one last given with move().
class Window {
public:
    virtual ~Window() = default;

    virtual void setCaption(const QByteArray& caption) = 0;
    virtual QByteArray caption() const = 0;
    virtual Rect geometry() const = 0;
    // The area inside the frame and below the menu bar, where the controls are.
    virtual Size clientSize() const = 0;
    virtual void move(double left, double top) = 0;
    virtual void resize(double width, double height) = 0;
    virtual WindowState state() const = 0;
    virtual void setState(WindowState state) = 0;

    // Runs the load handler, shows the window and returns once it has been closed.
    virtual void showModal() = 0;
    // Runs the load handler and shows the window without waiting; raises it if open.
    virtual void showModeless() = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;

    virtual QByteArray text(const char* control) const = 0;
    virtual void setText(const char* control, const QByteArray& text) = 0;
    // A body box shows a body as its file holds it, which may be a character code page 932
    // lacks (a UTF-8 file's emoji): its text is also reachable as such, lines joined by CR LF.
    virtual QString bodyText(const char* control) const = 0;
    virtual void setBodyText(const char* control, const QString& text) = 0;
    // Replaces the selected text of a text box, or inserts at the caret.
    virtual void replaceSelection(const char* control, const QByteArray& text) = 0;
    virtual bool isChecked(const char* control) const = 0;
    virtual void setChecked(const char* control, bool checked) = 0;
    virtual Rect controlGeometry(const char* control) const = 0;
    virtual void setControlGeometry(const char* control, const Rect& geometry) = 0;
    virtual void setFocus(const char* control) = 0;
    virtual void setToolTip(const char* control, const QByteArray& text) = 0;
    // Whether an input method is composing text in the box, not yet part of its text.
    virtual bool composing(const char* control) const = 0;
    // Marks the spans of a body box's text, selects the first and brings it into view; F3
    // and Shift+F3 then select the next and the one before. Setting the text removes them.
    virtual void setHighlights(const char* control, const std::vector<TextSpan>& spans) = 0;
    // Has a screen reader say the text, wherever the focus is.
    virtual void announce(const QByteArray& text) = 0;

    // Entries of a list box or of a combo box's drop-down list.
    virtual int itemCount(const char* control) const = 0;
    virtual QByteArray itemText(const char* control, int index) const = 0;
    virtual void addItem(const char* control, const QByteArray& text) = 0;
    virtual void removeItem(const char* control, int index) = 0;
    // Puts these entries in place of all there are at once, as removing every entry and
    // adding these would: nothing selected, a combo box's field as it was.
    virtual void setItems(const char* control, const std::vector<QByteArray>& texts) = 0;
    // -1 when nothing is selected.
    virtual int currentIndex(const char* control) const = 0;
    // Selecting a combo box entry runs its click handler, also when it is already selected.
    virtual void setCurrentIndex(const char* control, int index) = 0;

    // Grid: row 0 is the header, rows 1 and on are the rows set, each split at its tabs.
    virtual void setGridHeader(const char* control, const std::vector<QByteArray>& captions,
                               const std::vector<double>& widths) = 0;
    virtual void setColumnWidth(const char* control, int column, double width) = 0;
    virtual double columnWidth(const char* control, int column) const = 0;
    // Replaces every row at once; the current row number stays as it was.
    virtual void setGridRows(const char* control, const std::vector<QByteArray>& rows) = 0;
    // The rows set, the header not counted.
    virtual int gridRowCount(const char* control) const = 0;
    virtual QByteArray gridCell(const char* control, int row, int column) const = 0;
    virtual int currentRow(const char* control) const = 0;
    virtual void setCurrentRow(const char* control, int row) = 0;

    virtual void onLoad(Handler handler) = 0;
    virtual void onResize(Handler handler) = 0;
    // Closing through the frame (or Escape) calls this; without one it is ignored.
    virtual void onCloseRequest(Handler handler) = 0;
    virtual void onClick(const char* control, Handler handler) = 0;
    virtual void onDoubleClick(const char* control, Handler handler) = 0;
    virtual void onKeyPress(const char* control, KeyHandler handler) = 0;
    // The user changed the box's text: typed, deleted, pasted, or an input method committed.
    // Not while an input method composes, nor for a text the program sets.
    virtual void onChange(const char* control, Handler handler) = 0;
};

// The window's placement as the settings file records it.
store::WindowPlacement placement_of(const Window& window);

} // namespace ui
