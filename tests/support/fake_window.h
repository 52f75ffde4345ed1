#pragma once

#include "ui/window.h"

#include <QByteArray>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fake {

class FakePlatform;

// A window held in memory. Tests act on it as a user would (click, type, pick) and read
// its controls back; the handlers see the same calls as on the real window layer.
class FakeWindow final : public ui::Window {
public:
    FakeWindow(FakePlatform& platform, const ui::WindowLayout& layout);
    ~FakeWindow() override;

    const ui::WindowLayout& layout() const { return m_layout; }
    int raiseCount() const { return m_raised; }

    // What a user does.
    void click(const char* control);
    void doubleClick(const char* control);
    // Each character is one key press through the key handler, then edits the box as a
    // key would: Backspace removes the last character, Enter and Escape change nothing.
    void type(const char* control, const QByteArray& keys);
    // Picks entry index from a combo box's drop-down list or a list box.
    void pick(const char* control, int index);
    // Clicks a grid row (0 is the header).
    void clickRow(const char* control, int row);
    void doubleClickRow(const char* control, int row);
    void requestClose();

    // ui::Window
    void setCaption(const QByteArray& caption) override;
    QByteArray caption() const override;
    ui::Rect geometry() const override;
    ui::Size clientSize() const override;
    void move(double left, double top) override;
    void resize(double width, double height) override;
    ui::WindowState state() const override;
    void setState(ui::WindowState state) override;
    void showModal() override;
    void showModeless() override;
    bool isOpen() const override;
    void close() override;
    QByteArray text(const char* control) const override;
    void setText(const char* control, const QByteArray& text) override;
    QString bodyText(const char* control) const override;
    void setBodyText(const char* control, const QString& text) override;
    void replaceSelection(const char* control, const QByteArray& text) override;
    bool isChecked(const char* control) const override;
    void setChecked(const char* control, bool checked) override;
    ui::Rect controlGeometry(const char* control) const override;
    void setControlGeometry(const char* control, const ui::Rect& geometry) override;
    void setFocus(const char* control) override;
    int itemCount(const char* control) const override;
    QByteArray itemText(const char* control, int index) const override;
    void addItem(const char* control, const QByteArray& text) override;
    void removeItem(const char* control, int index) override;
    void setItems(const char* control, const std::vector<QByteArray>& texts) override;
    int currentIndex(const char* control) const override;
    void setCurrentIndex(const char* control, int index) override;
    void setGridHeader(const char* control, const std::vector<QByteArray>& captions,
                       const std::vector<double>& widths) override;
    void setColumnWidth(const char* control, int column, double width) override;
    double columnWidth(const char* control, int column) const override;
    void setGridRows(const char* control, const std::vector<QByteArray>& rows) override;
    int gridRowCount(const char* control) const override;
    QByteArray gridCell(const char* control, int row, int column) const override;
    int currentRow(const char* control) const override;
    void setCurrentRow(const char* control, int row) override;
    void onLoad(ui::Handler handler) override;
    void onResize(ui::Handler handler) override;
    void onCloseRequest(ui::Handler handler) override;
    void onClick(const char* control, ui::Handler handler) override;
    void onDoubleClick(const char* control, ui::Handler handler) override;
    void onKeyPress(const char* control, ui::KeyHandler handler) override;
    void onChange(const char* control, ui::Handler handler) override;
    void setToolTip(const char* control, const QByteArray& text) override;
    bool composing(const char* control) const override;
    void setHighlights(const char* control, const std::vector<ui::TextSpan>& spans) override;
    void announce(const QByteArray& text) override;

    // How many times the grid was refilled.
    int gridResets(const char* control) const;
    // The selection of a text box, for replaceSelection: [start, start + length).
    void select(const char* control, int start, int length);
    QByteArray focused() const { return m_focus; }
    // An input method composing in the box, or done with it.
    void setComposing(const char* control, bool composing);
    std::vector<ui::TextSpan> highlights(const char* control) const;
    QByteArray toolTip(const char* control) const;
    const std::vector<QByteArray>& announcements() const { return m_announcements; }

private:
    struct Control {
        ui::ControlKind kind = ui::ControlKind::Label;
        bool isMenu = false;
        QByteArray text;
        // A body set as such, while text is not changed otherwise: it may hold characters
        // that text, the box's Shift-JIS, shows as "?".
        std::optional<QString> body;
        bool checked = false;
        ui::Rect geometry;
        std::vector<QByteArray> items;
        int currentIndex = -1;
        std::vector<QByteArray> header;
        std::vector<double> columnWidths;
        std::vector<QByteArray> rows;
        int currentRow = 0;
        int resets = 0;
        int selectionStart = -1;
        int selectionLength = 0;
        ui::Handler click;
        ui::Handler doubleClick;
        ui::KeyHandler key;
        ui::Handler change;
        bool composing = false;
        std::vector<ui::TextSpan> highlights;
        QByteArray toolTip;
    };
    Control& control(const char* name);
    const Control& control(const char* name) const;
    void addMenus(const std::vector<ui::MenuLayout>& menus);
    void runResize();
    void runScript();

    FakePlatform& m_platform;
    ui::WindowLayout m_layout;
    std::map<std::string, Control> m_controls;
    QByteArray m_caption;
    ui::Rect m_geometry;
    ui::WindowState m_state = ui::WindowState::Normal;
    bool m_open = false;
    int m_raised = 0;
    int m_resizeDepth = 0;
    QByteArray m_focus;
    std::vector<QByteArray> m_announcements;
    ui::Handler m_load;
    ui::Handler m_resize;
    ui::Handler m_closeRequest;
};

} // namespace fake
