#include "ui/qt/qt_window.h"

#include "text/sjis.h"
#include "ui/qt/application_change.h"
#include "ui/qt/dialog_frame.h"
#include "ui/qt/grid_view.h"
#include "ui/qt/main_frame.h"
#include "ui/qt/menu_bar.h"
#include "ui/qt/session.h"
#include "ui/qt/sjis_bridge.h"
#include "ui/qt/twips.h"
#include "ui/qt/window_colours.h"

#include <QEventLoop>
#include <QMenuBar>

namespace ui::qt {

namespace {

// A resize handler may resize the window itself; its own resizes run it again, this often.
constexpr int RESIZE_ROUNDS = 3;

} // namespace

QtWindow::QtWindow(const WindowLayout& layout, QWidget* owner, std::shared_ptr<Session> session)
    : m_session(std::move(session)), m_frameKind(layout.frame), m_twipsPerPixel(twips_per_pixel()) {
    const FrameHooks hooks{[this] { closeRequested(); }, [this] { resized(); },
                           [this] { frameMayHaveChanged(); }};
    const QSize client(to_pixels(layout.clientWidth), to_pixels(layout.clientHeight));
    QWidget* area = nullptr;
    if (layout.frame == Frame::Resizable && !layout.menus.empty()) {
        auto* main = new MainFrame(hooks);
        build_menu_bar(*main->menuBar(), layout.menus,
                       [this](const std::string& name) { runNamed(m_onClick, name); });
        area = new QWidget(main);
        main->setCentralWidget(area);
        main->watchClientArea(*area);
        main->resize(client.width(), client.height() + main->menuBar()->sizeHint().height());
        m_main = main;
        m_frame = main;
    } else {
        auto* dialog = new DialogFrame(owner, layout.frame, hooks);
        if (layout.frame == Frame::Resizable)
            dialog->resize(client);
        else
            dialog->setFixedSize(client);
        area = dialog;
        m_dialog = dialog;
        m_frame = dialog;
    }
    m_area = area;
    m_frame->setObjectName(QString::fromLatin1(layout.name));
    m_frame->setWindowTitle(qstring_of(layout.caption));
    for (const ControlLayout& control : layout.controls)
        addControl(control, area);
    orderTabs(layout.controls);
    // The menu bar keeps the desktop's colours; the client area takes the window's.
    new WindowColours(
        *area, QColor(layout.background.red, layout.background.green, layout.background.blue));
    new ApplicationChange(*m_frame, QEvent::ApplicationFontChange, [this] { rescale(); });
}

QtWindow::~QtWindow() {
    // Qt deletes a dialog together with its owner's widget; the QPointer is null by then and
    // nothing is deleted twice.
    delete m_frame.data();
}

void QtWindow::setCaption(const QByteArray& caption) {
    m_frame->setWindowTitle(qstring_of(caption));
}

QByteArray QtWindow::caption() const {
    return sjis_of(m_frame->windowTitle());
}

QMargins QtWindow::frameMargins() const {
    return m_session->desktop().frameOf(*m_frame);
}

Rect QtWindow::geometry() const {
    const QMargins frame = frameMargins();
    const QSize outer = m_frame->size().grownBy(frame);
    Rect geometry{to_twips(m_frame->x()), to_twips(m_frame->y()), to_twips(outer.width()),
                  to_twips(outer.height())};
    // A window where it was put, to the pixel, reads back the twips it was put with: a
    // stored size that is no whole number of pixels is no change.
    if (m_asked && m_frame->size() == m_asked->inner && frame == m_asked->frame) {
        geometry.width = m_asked->outer.width();
        geometry.height = m_asked->outer.height();
    }
    if (m_moved && m_frame->pos() == m_placedAt) {
        geometry.left = m_position.x();
        geometry.top = m_position.y();
    }
    if (!m_session->desktop().placesWindows) {
        geometry.left = m_position.x();
        geometry.top = m_position.y();
    }
    return geometry;
}

Size QtWindow::clientSize() const {
    return {to_twips(m_area->width()), to_twips(m_area->height())};
}

void QtWindow::move(double left, double top) {
    m_position = QPointF(left, top);
    m_moved = true;
    m_placedAt = QPoint(to_pixels(left), to_pixels(top));
    m_frame->move(m_placedAt);
}

void QtWindow::resize(double width, double height) {
    const QMargins frame = frameMargins();
    const QSize inner = QSize(to_pixels(width), to_pixels(height)).shrunkBy(frame);
    // Recorded before the frame is resized, so a hook that fires during the change already
    // compares against the new request.
    m_asked = AskedSize{QSizeF(width, height), frame, inner};
    if (m_frameKind == Frame::Resizable)
        m_frame->resize(inner);
    else
        m_frame->setFixedSize(inner);
    // A window being shown may take the new size at once without a resize event of its
    // own, so a resize asked for by the resize handler runs the handler again.
    if (m_resizing)
        m_resizedAgain = true;
}

WindowState QtWindow::state() const {
    const Qt::WindowStates states = m_frame->windowState();
    // A window minimised from the maximised state can carry both flags; it counts as minimised.
    if (states & Qt::WindowMinimized)
        return WindowState::Minimised;
    if (states & Qt::WindowMaximized)
        return WindowState::Maximised;
    return WindowState::Normal;
}

void QtWindow::setState(WindowState state) {
    m_askedState = state;
    switch (state) {
    case WindowState::Normal:
        m_frame->setWindowState(Qt::WindowNoState);
        break;
    case WindowState::Minimised:
        m_frame->setWindowState(Qt::WindowMinimized);
        break;
    case WindowState::Maximised:
        m_frame->setWindowState(Qt::WindowMaximized);
        break;
    }
}

void QtWindow::showModal() {
    if (!load())
        return;
    if (m_dialog) {
        m_dialog->exec();
        return;
    }
    QEventLoop loop;
    // A main frame has no exec() of its own, so a local loop blocks here until the frame reports
    // that it closed.
    QObject::connect(m_main, &MainFrame::closed, &loop, &QEventLoop::quit);
    // Qt applies a change of modality only when a window is shown, so this has to precede show().
    m_main->setWindowModality(Qt::ApplicationModal);
    m_main->show();
    loop.exec();
    // Otherwise a later showModeless() would block the other windows.
    m_main->setWindowModality(Qt::NonModal);
}

void QtWindow::showModeless() {
    // An open window only comes to the front; its load handler does not run again.
    if (isOpen()) {
        m_frame->raise();
        m_frame->activateWindow();
        return;
    }
    if (load())
        m_frame->show();
}

// Runs the load handler; false when the window is not to be shown after all.
bool QtWindow::load() {
    if (m_session->ended())
        return false;
    // Done before the load handler, so that a focus the handler sets itself wins.
    if (m_firstFocus)
        m_firstFocus->setFocus(Qt::TabFocusReason);
    // Closing a window that is not yet visible leaves no other trace. If the count is 2 here and 3
    // after the handler, the handler called close() and the window stays hidden.
    const int closes = m_closes;
    run(m_onLoad);
    return !m_session->ended() && closes == m_closes;
}

bool QtWindow::isOpen() const {
    return m_frame && m_frame->isVisible();
}

void QtWindow::close() {
    ++m_closes;
    if (m_dialog)
        m_dialog->closeByProgram();
    else
        m_main->closeByProgram();
}

void QtWindow::onLoad(Handler handler) {
    m_onLoad = std::move(handler);
}

void QtWindow::onResize(Handler handler) {
    m_onResize = std::move(handler);
}

void QtWindow::onCloseRequest(Handler handler) {
    m_onCloseRequest = std::move(handler);
}

void QtWindow::onClick(const char* control, Handler handler) {
    m_onClick[control] = std::move(handler);
}

void QtWindow::onDoubleClick(const char* control, Handler handler) {
    m_onDoubleClick[control] = std::move(handler);
}

void QtWindow::onKeyPress(const char* control, KeyHandler handler) {
    m_onKey[control] = std::move(handler);
}

void QtWindow::onChange(const char* control, Handler handler) {
    m_onChange[control] = std::move(handler);
}

void QtWindow::run(const Handler& handler) const {
    if (!handler || m_session->ended())
        return;
    // The handler may register a replacement for itself while it runs, which would destroy the one
    // passed by reference.
    const Handler copy = handler;
    m_session->handle(copy);
}

void QtWindow::runNamed(const Handlers& handlers, const std::string& name) const {
    const auto found = handlers.find(name);
    if (found != handlers.end())
        run(found->second);
}

QByteArray QtWindow::askKey(const std::string& name, const QByteArray& typed) const {
    const auto found = m_onKey.find(name);
    // Without a handler, or after the end, the typed text goes through unchanged.
    if (found == m_onKey.end() || !found->second || m_session->ended())
        return typed;
    const KeyHandler copy = found->second;
    return m_session->handle([&] { return copy(typed); });
}

void QtWindow::complain(char32_t refused) const {
    m_session->complainLater(text::describeChar(refused) +
                             QStringLiteral(" は使えない文字です。入力を取り消しました。"));
}

void QtWindow::resized() {
    // A resize from within the handler only leaves a mark; the outer call's loop then runs the
    // handler again instead of nesting.
    if (m_resizing) {
        m_resizedAgain = true;
        return;
    }
    m_resizing = true;
    for (int round = 0; round < RESIZE_ROUNDS; ++round) {
        // Cleared before each round, so only a resize made during that round calls for another. A
        // handler that resizes every time runs three times and then stops.
        m_resizedAgain = false;
        run(m_onResize);
        if (!m_resizedAgain)
            break;
    }
    m_resizing = false;
}

void QtWindow::closeRequested() {
    run(m_onCloseRequest);
}

void QtWindow::frameMayHaveChanged() {
    // A window shown maximised may report its normal state until the desktop has sized it;
    // its normal size is not to be forced on it meanwhile.
    if (!m_asked || m_askedState != WindowState::Normal)
        return;
    if (m_frame->size() != m_asked->inner) {
        m_asked.reset();
        return;
    }
    if (frameMargins() == m_asked->frame)
        return;
    // Resizing sends the position Qt holds, which right after the frame appeared may be
    // the one before it did: the window would jump there.
    if (m_moved && m_session->desktop().placesWindows)
        m_frame->move(m_placedAt);
    const QSizeF outer = m_asked->outer;
    resize(outer.width(), outer.height());
}

// Every box keeps its twips and so grows with the font; the window keeps its size in twips.
// It stays where it stands on the screen: its place in twips would move it away.
void QtWindow::rescale() {
    const double before = m_twipsPerPixel;
    m_twipsPerPixel = twips_per_pixel();
    if (m_twipsPerPixel == before)
        return;
    for (const auto& [name, control] : m_controls) {
        control.widget->setGeometry(to_pixels(control.geometry));
        if (control.kind == ControlKind::Grid)
            static_cast<GridView*>(control.widget)->applyWidths();
    }
    if (state() != WindowState::Normal) {
        resized();
        return;
    }
    const QMargins frame = frameMargins();
    QSizeF outer = QSizeF(m_frame->size().grownBy(frame)) * before;
    if (m_asked && m_frame->size() == m_asked->inner && frame == m_asked->frame)
        outer = m_asked->outer;
    resize(outer.width(), outer.height());
}

} // namespace ui::qt
