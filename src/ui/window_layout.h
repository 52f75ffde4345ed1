#pragma once

#include <QByteArray>

#include <vector>

// Windows described as data: what each module declares and the window layer realises.
// Sizes and positions are in twips; 15 twips make one device-independent pixel at the
// program's own font, fewer at a larger one.
namespace ui {

inline constexpr int TWIPS_PER_PIXEL = 15;

struct Rgb {
    int red = 255;
    int green = 255;
    int blue = 255;
};

enum class ControlKind {
    Label,
    Button,
    CheckBox,
    ListBox,
    ComboBox,    // drop-down list with an editable text field
    TextBox,     // one line
    TextArea,    // several lines, vertical scroll bar
    PasswordBox, // one line, shown as asterisks, edited as usual
    KeyCapture,  // one line; every key press goes to its key handler, the box shows the result
    Grid,        // header row and tab-separated rows
};

struct ControlLayout {
    const char* name;
    ControlKind kind;
    QByteArray caption; // a label's, button's or check box's text
    int left;
    int top;
    int width;
    int height;
    int tabIndex = -1;
    // For controls without a caption: the caption of the label beside them, or their role.
    QByteArray accessibleName = {};
    bool ownBackground = false; // a label that keeps the default background
    bool readOnly = false;
    bool wrapped = false;           // a label of several lines: its text wraps within its box
    const char* shortcut = nullptr; // a button's or check box's key, as "Alt+H"
};

// A label described as two lines.
inline ControlLayout wrapped_label(const char* name, const QByteArray& caption, int left, int top,
                                   int width, int height, int tabIndex) {
    ControlLayout label{name, ControlKind::Label, caption, left, top, width, height, tabIndex};
    label.wrapped = true;
    return label;
}

struct MenuLayout {
    const char* name;
    QByteArray caption; // empty: a separator
    std::vector<MenuLayout> items = {};
};

enum class Frame {
    Resizable,  // the main window
    Dialog,     // fixed border with a close box
    NoCloseBox, // fixed border, no window menu: left only through its own buttons
};

struct WindowLayout {
    const char* name;
    QByteArray caption;
    int clientWidth;
    int clientHeight;
    Rgb background;
    std::vector<ControlLayout> controls;
    std::vector<MenuLayout> menus = {};
    Frame frame = Frame::Dialog;
};

} // namespace ui
