/*
 * Keeps a window's frame, its controls by name and the handlers the program has set. The layout
 * decides once, at construction, between main window and dialog: either m_main or m_dialog is set,
 * and m_frame points to the same widget. Events reach the handlers through run, runNamed or
 * askKey, which go through the shared Session and do nothing once it has ended. Sizes and
 * positions are in twips outside and pixels inside, and the values asked for are remembered so
 * that rounding and late frame margins do not change them.
 */
#pragma once

#include "ui/window.h"

#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace ui::qt {

class Announcer;
class DialogFrame;
class GridView;
class MainFrame;
class Session;

// A window realised with Qt Widgets: a main window when it is resizable and has menus, a
// dialog over its owner otherwise.
class QtWindow final : public Window {
public:
    // The owner becomes the parent of a dialog only; a main window is made without one.
    QtWindow(const WindowLayout& layout, QWidget* owner, std::shared_ptr<Session> session);
    // Deletes the frame, unless Qt has already deleted it together with its owner: m_frame is then
    // null.
    ~QtWindow() override;
    // Not copyable: the frame's hooks hold a pointer to this object.
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    // The top-level widget, for dialogs to open over.
    QWidget* widget() const { return m_frame; }

    void setCaption(const QByteArray& caption) override;
    QByteArray caption() const override;
    Rect geometry() const override;
    Size clientSize() const override;
    void move(double left, double top) override;
    // Takes the outer size and subtracts the frame margins known at the time. A window that is not
    // resizable by its layout is fixed at the result.
    void resize(double width, double height) override;
    WindowState state() const override;
    void setState(WindowState state) override;

    // Returns once the window has closed, or at once, showing nothing, if the load handler closes
    // it or ends the program.
    void showModal() override;
    // A window already open is only raised and activated; its load handler does not run again.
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
    Rect controlGeometry(const char* control) const override;
    void setControlGeometry(const char* control, const Rect& geometry) override;
    void setFocus(const char* control) override;
    void setToolTip(const char* control, const QByteArray& text) override;
    bool composing(const char* control) const override;
    void setHighlights(const char* control, const std::vector<TextSpan>& spans) override;
    void announce(const QByteArray& text) override;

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

    void onLoad(Handler handler) override;
    void onResize(Handler handler) override;
    void onCloseRequest(Handler handler) override;
    // Menus share these names: choosing an item or opening a menu runs the handler stored under
    // its name.
    void onClick(const char* control, Handler handler) override;
    void onDoubleClick(const char* control, Handler handler) override;
    void onKeyPress(const char* control, KeyHandler handler) override;
    void onChange(const char* control, Handler handler) override;

private:
    struct Control {
        ControlKind kind;
        QWidget* widget;
        // In twips. After a font change the pixels are computed from this again, so rounding
        // errors do not add up.
        Rect geometry;
    };
    using Handlers = std::map<std::string, Handler, std::less<>>;

    void addControl(const ControlLayout& layout, QWidget* parent);
    QWidget* createControl(const ControlLayout& layout, QWidget* parent);
    void connectControl(const std::string& name, ControlKind kind, QWidget* widget);
    void linkLabels(const std::vector<ControlLayout>& layouts);
    void orderTabs(const std::vector<ControlLayout>& layouts);
    void describe();
    // Sets the first focus before the handler runs, so the handler can still move it.
    bool load();

    const Control& control(const char* name) const;
    Control& control(const char* name);
    GridView& grid(const char* name) const;
    // Runs a copy, so that a handler may replace itself while it runs.
    void run(const Handler& handler) const;
    void runNamed(const Handlers& handlers, const std::string& name) const;
    // Gives typed back unchanged when the control has no key handler.
    QByteArray askKey(const std::string& name, const QByteArray& typed) const;
    void complain(char32_t refused) const;
    // A call made while the handler runs only asks for another round. A handler that resizes the
    // window each time runs three times, one that does so only the first time runs twice.
    void resized();
    void closeRequested();
    void frameMayHaveChanged();
    // A maximised or minimised window keeps its size and only has its resize handler run.
    void rescale();
    QMargins frameMargins() const;

    std::shared_ptr<Session> m_session;
    QPointer<QWidget> m_frame;
    QPointer<MainFrame> m_main;
    QPointer<DialogFrame> m_dialog;
    // The dialog itself, or a main window's central widget below the menu bar.
    QPointer<QWidget> m_area;
    Frame m_frameKind;
    std::map<std::string, Control, std::less<>> m_controls;
    QWidget* m_firstFocus = nullptr;
    std::vector<QLabel*> m_explanations;
    // Compared before and after the load handler: 2 before and 3 after means the handler closed
    // the window, which its visibility could not tell, as it is not shown yet.
    int m_closes = 0;
    // An outer size asked for while the frame was not yet known is asked for again once
    // it is, unless the window has been resized meanwhile.
    struct AskedSize {
        QSizeF outer;
        QMargins frame;
        // The size in pixels without the frame. If 300 pixels were asked for with margins still 0,
        // this is 300; once margins of 2 on each side are known, the repeated request makes it
        // 296.
        QSize inner;
    };
    std::optional<AskedSize> m_asked;
    // Where the window was last put, for a desktop that gives no position.
    QPointF m_position;
    // Where on the screen that put it.
    QPoint m_placedAt;
    // False until the first move; the position is then read from the frame if the desktop places
    // windows.
    bool m_moved = false;
    WindowState m_askedState = WindowState::Normal;
    // The twips to a pixel the window was laid out at: the desktop's font may change.
    double m_twipsPerPixel;

    Handler m_onLoad;
    Handler m_onResize;
    Handler m_onCloseRequest;
    Handlers m_onClick;
    Handlers m_onDoubleClick;
    Handlers m_onChange;
    QPointer<Announcer> m_announcer;
    std::map<std::string, KeyHandler, std::less<>> m_onKey;

    bool m_resizing = false;
    bool m_resizedAgain = false;
    // Selections the program makes run no click handler of a list box.
    bool m_selectingByProgram = false;
};

} // namespace ui::qt
