/*
 * Each window is a map from control name to plain state and handlers, with no event loop behind
 * it. Input from the test, such as click, type or pick, first changes the state as a user would
 * and then runs the handler before returning; once the platform has ended it does nothing. The
 * program's setters work on the same state and mostly run no handler, the exceptions being resize
 * and setCurrentIndex on a combo box. Showing a window runs its load handler and then the script
 * queued for its name on the platform. Text is kept as Shift-JIS bytes, with the exact Unicode
 * beside it when it was set as a body.
 */
#include "fake_window.h"

#include "fake_platform.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

namespace fake {

namespace {

// The frame the reference desktop draws around a client area, in twips.
ui::Rect frame_for(ui::Frame frame) {
    return frame == ui::Frame::Resizable ? ui::Rect{0, 0, 120, 735} : ui::Rect{0, 0, 120, 405};
}

// Walks from the front because the second byte of a Shift-JIS character can look like a character
// of its own. For "A" followed by a two-byte character the starts are 0 and 1, so the answer is 1;
// for empty text it is 0.
qsizetype last_char_start(const QByteArray& text) {
    qsizetype pos = 0;
    qsizetype last = 0;
    while (pos < text.size()) {
        last = pos;
        pos += text::charLength(text, pos);
    }
    return last;
}

} // namespace

FakeWindow::FakeWindow(FakePlatform& platform, const ui::WindowLayout& layout)
    : m_platform(platform), m_layout(layout), m_caption(layout.caption) {
    const ui::Rect frame = frame_for(layout.frame);
    // Geometry is the outer frame: a client area of 3000 by 2000 in a frame that cannot be resized
    // gives 3120 by 2405. clientSize subtracts the same amounts.
    m_geometry = {0, 0, layout.clientWidth + frame.width, layout.clientHeight + frame.height};
    for (const ui::ControlLayout& c : layout.controls) {
        Control& control = m_controls[c.name];
        control.kind = c.kind;
        control.geometry = {double(c.left), double(c.top), double(c.width), double(c.height)};
        // Other kinds start with empty text, whatever caption their layout has.
        if (c.kind == ui::ControlKind::Label || c.kind == ui::ControlKind::Button ||
            c.kind == ui::ControlKind::CheckBox)
            control.text = c.caption;
    }
    addMenus(layout.menus);
    // Focus starts on the lowest tab index that is not negative, the first in the layout winning a
    // tie. Indexes 3, -1, 1 give the third control.
    int lowest = -1;
    for (const ui::ControlLayout& c : layout.controls)
        if (c.tabIndex >= 0 && (lowest < 0 || c.tabIndex < lowest)) {
            lowest = c.tabIndex;
            m_focus = c.name;
        }
}

FakeWindow::~FakeWindow() {
    m_platform.forget(this);
}

// Submenus are flattened into the same map as the controls, so click reaches a menu entry at any
// depth by its name alone.
void FakeWindow::addMenus(const std::vector<ui::MenuLayout>& menus) {
    for (const ui::MenuLayout& menu : menus) {
        Control& control = m_controls[menu.name];
        control.isMenu = true;
        control.text = menu.caption;
        addMenus(menu.items);
    }
}

FakeWindow::Control& FakeWindow::control(const char* name) {
    auto it = m_controls.find(name);
    if (it == m_controls.end()) {
        ADD_FAILURE() << m_layout.name << " has no control " << name;
        static Control none;
        none = {};
        return none;
    }
    return it->second;
}

const FakeWindow::Control& FakeWindow::control(const char* name) const {
    // The cast only shares the lookup, which never inserts a control.
    return const_cast<FakeWindow*>(this)->control(name);
}

void FakeWindow::click(const char* name) {
    if (m_platform.ended())
        return;
    Control& c = control(name);
    // Toggled before the handler runs, so the handler reads the new state. addMenus leaves kind at
    // its default, so the isMenu test keeps menu entries out of this whatever that default is.
    if (c.kind == ui::ControlKind::CheckBox && !c.isMenu)
        c.checked = !c.checked;
    if (c.click)
        c.click();
}

// Runs the double-click handler alone; doubleClickRow sends the click that comes before it.
void FakeWindow::doubleClick(const char* name) {
    if (!m_platform.ended() && control(name).doubleClick)
        control(name).doubleClick();
}

// Feeds the keys one whole character at a time and always works at the end of the text, ignoring
// any selection. The ended() test is repeated for each key because a handler may end the program
// halfway through.
void FakeWindow::type(const char* name, const QByteArray& keys) {
    for (qsizetype pos = 0; pos < keys.size() && !m_platform.ended();) {
        const int length = text::charLength(keys, pos);
        const QByteArray key = keys.mid(pos, length);
        pos += length;
        Control& c = control(name);
        // Typing makes the stored Unicode body stale; from here bodyText decodes the bytes
        // instead.
        c.body.reset();
        const QByteArray before = c.text;
        QByteArray result = c.key ? c.key(key) : key;
        // A changed answer from the key handler is appended as it is: "A" returned for "a" adds
        // "A", and an empty answer swallows the key. Only an unchanged key gets its normal effect
        // below.
        if (result != key) {
            c.text += result;
        } else if (key == "\b") {
            c.text.truncate(last_char_start(c.text));
        } else if (key == "\r") {
            // Enter adds a line break in a text area only; elsewhere the key handler has seen it
            // and the text stays.
            if (c.kind == ui::ControlKind::TextArea)
                c.text += "\r\n";
        } else if (static_cast<unsigned char>(key[0]) >= 0x20) {
            // Other control characters are dropped. The unsigned cast in the test matters because
            // lead bytes such as 0x82 are negative where char is signed and would be dropped too.
            c.text += key;
        }
        // A swallowed key, or a backspace in empty text, reports no change.
        if (c.text != before && c.change)
            c.change();
    }
}

void FakeWindow::pick(const char* name, int index) {
    if (m_platform.ended())
        return;
    Control& c = control(name);
    // The expectation does not stop the call, so for a combo box a bad index goes on to throw from
    // at().
    EXPECT_TRUE(index >= 0 && index < int(c.items.size())) << name << " has no entry " << index;
    c.currentIndex = index;
    if (c.kind == ui::ControlKind::ComboBox)
        c.text = c.items.at(index);
    if (c.click)
        c.click();
}

void FakeWindow::clickRow(const char* name, int row) {
    if (m_platform.ended())
        return;
    control(name).currentRow = row;
    click(name);
}

void FakeWindow::doubleClickRow(const char* name, int row) {
    // The row becomes current and the click handler runs before the double click; if that click
    // ends the program, the double click does nothing.
    clickRow(name, row);
    doubleClick(name);
}

// Only asks: the window stays open unless the handler closes it.
void FakeWindow::requestClose() {
    if (!m_platform.ended() && m_closeRequest)
        m_closeRequest();
}

void FakeWindow::setCaption(const QByteArray& caption) {
    m_caption = caption;
}
QByteArray FakeWindow::caption() const {
    return m_caption;
}
ui::Rect FakeWindow::geometry() const {
    return m_geometry;
}

ui::Size FakeWindow::clientSize() const {
    const ui::Rect frame = frame_for(m_layout.frame);
    return {m_geometry.width - frame.width, m_geometry.height - frame.height};
}

void FakeWindow::move(double left, double top) {
    m_geometry.left = left;
    m_geometry.top = top;
}

void FakeWindow::resize(double width, double height) {
    // Lets a resize handler that corrects the size come to rest. If it enforces a width of 3000
    // and the test sets 1000, the handler resizes to 3000, runs once more, asks for 3000 again and
    // stops here.
    if (width == m_geometry.width && height == m_geometry.height)
        return;
    m_geometry.width = width;
    m_geometry.height = height;
    runResize();
}

void FakeWindow::runResize() {
    if (!m_resize || !m_open)
        return;
    // Counts handler runs nested through resize. The assertion returns before the increment, so
    // the depth is still balanced as the outer calls unwind.
    ASSERT_LT(m_resizeDepth, 8) << "resize handler does not settle";
    ++m_resizeDepth;
    m_resize();
    --m_resizeDepth;
}

ui::WindowState FakeWindow::state() const {
    return m_state;
}
void FakeWindow::setState(ui::WindowState state) {
    m_state = state;
}

// Returns as soon as the script is done, so the load handler or the script has to close the
// window. With neither doing so, the test fails. Unlike showModeless, it does not run the resize
// handler.
void FakeWindow::showModal() {
    EXPECT_FALSE(m_open) << m_layout.name << " shown twice";
    m_open = true;
    if (m_load)
        m_load();
    runScript();
    if (m_open) {
        ADD_FAILURE() << "modal " << m_layout.name << " left open by its script";
        // Closed by force so that busy() does not go on reporting it for the rest of the test.
        m_open = false;
    }
}

void FakeWindow::showModeless() {
    if (m_open) {
        // A window already open is only counted as raised: no load, no script. After close() the
        // next call loads it afresh.
        ++m_raised;
        return;
    }
    // Set before the handlers because runResize does nothing for a window that is not open.
    m_open = true;
    if (m_load)
        m_load();
    runResize();
    runScript();
}

void FakeWindow::runScript() {
    if (std::optional<FakePlatform::Script> script = m_platform.takeScript(m_layout.name))
        (*script)(*this);
}

bool FakeWindow::isOpen() const {
    return m_open;
}
void FakeWindow::close() {
    m_open = false;
}

QByteArray FakeWindow::text(const char* name) const {
    return control(name).text;
}

QString FakeWindow::bodyText(const char* name) const {
    const Control& c = control(name);
    EXPECT_EQ(c.kind, ui::ControlKind::TextArea) << name;
    // The stored body keeps characters that Shift-JIS lacks; without one, the bytes are decoded.
    return c.body ? *c.body : text::decode(c.text);
}

void FakeWindow::setBodyText(const char* name, const QString& text) {
    Control& c = control(name);
    EXPECT_EQ(c.kind, ui::ControlKind::TextArea) << name;
    // Both forms are kept: text() answers the lossy bytes, bodyText the exact string. The
    // selection and highlights belonged to the old text and are dropped. The change handler does
    // not run; only type runs it.
    c.text = text::encodeLossy(text);
    c.body = text;
    c.selectionStart = -1;
    c.highlights.clear();
}

void FakeWindow::setText(const char* name, const QByteArray& text) {
    Control& c = control(name);
    c.text = text;
    c.body.reset();
    c.selectionStart = -1;
    c.highlights.clear();
}

void FakeWindow::select(const char* name, int start, int length) {
    Control& c = control(name);
    c.selectionStart = start;
    c.selectionLength = length;
}

void FakeWindow::replaceSelection(const char* name, const QByteArray& text) {
    Control& c = control(name);
    c.body.reset();
    // A negative start means no selection, and the text goes to the end. Otherwise positions count
    // bytes, so a two-byte character counts as two: start 1, length 2 in "abcd" replaced by "X"
    // gives "aXd".
    if (c.selectionStart < 0)
        c.text += text;
    else
        c.text.replace(c.selectionStart, c.selectionLength, text);
    c.selectionStart = -1;
}

bool FakeWindow::isChecked(const char* name) const {
    return control(name).checked;
}
void FakeWindow::setChecked(const char* name, bool checked) {
    control(name).checked = checked;
}
ui::Rect FakeWindow::controlGeometry(const char* name) const {
    return control(name).geometry;
}

void FakeWindow::setControlGeometry(const char* name, const ui::Rect& geometry) {
    control(name).geometry = geometry;
}

void FakeWindow::setFocus(const char* name) {
    // Called only for its failure on an unknown name.
    control(name);
    m_focus = name;
}

int FakeWindow::itemCount(const char* name) const {
    return int(control(name).items.size());
}

QByteArray FakeWindow::itemText(const char* name, int index) const {
    return control(name).items.at(index);
}

void FakeWindow::addItem(const char* name, const QByteArray& text) {
    control(name).items.push_back(text);
}

void FakeWindow::removeItem(const char* name, int index) {
    Control& c = control(name);
    c.items.erase(c.items.begin() + index);
    // Keeps the same entry current as the list shifts. With entry 3 current, removing 1 makes it
    // 2, removing 3 leaves none, and removing 5 changes nothing. The combo box text stays and no
    // handler runs.
    if (c.currentIndex == index)
        c.currentIndex = -1;
    else if (c.currentIndex > index)
        --c.currentIndex;
}

void FakeWindow::setItems(const char* name, const std::vector<QByteArray>& texts) {
    Control& c = control(name);
    c.items = texts;
    // The old index would point into the new list at an unrelated entry.
    c.currentIndex = -1;
}

int FakeWindow::currentIndex(const char* name) const {
    return control(name).currentIndex;
}

void FakeWindow::setCurrentIndex(const char* name, int index) {
    Control& c = control(name);
    c.currentIndex = index;
    // List boxes take the index silently. A combo box also takes the entry's text, or empty text
    // for -1, and runs its click handler even if the index is unchanged, so that handler must not
    // set its own index unconditionally.
    if (c.kind != ui::ControlKind::ComboBox)
        return;
    c.text = index >= 0 ? c.items.at(index) : QByteArray();
    if (c.click)
        c.click();
}

void FakeWindow::setGridHeader(const char* name, const std::vector<QByteArray>& captions,
                               const std::vector<double>& widths) {
    Control& c = control(name);
    c.header = captions;
    c.columnWidths = widths;
}

void FakeWindow::setColumnWidth(const char* name, int column, double width) {
    Control& c = control(name);
    // Columns skipped over get width 0.
    if (int(c.columnWidths.size()) <= column)
        c.columnWidths.resize(column + 1);
    c.columnWidths[column] = width;
}

double FakeWindow::columnWidth(const char* name, int column) const {
    return control(name).columnWidths.at(column);
}

void FakeWindow::setGridRows(const char* name, const std::vector<QByteArray>& rows) {
    Control& c = control(name);
    c.rows = rows;
    // Counts every refill, even with identical rows, so a test can tell whether the grid was
    // filled again. The current row is kept.
    ++c.resets;
}

int FakeWindow::gridRowCount(const char* name) const {
    return int(control(name).rows.size());
}

QByteArray FakeWindow::gridCell(const char* name, int row, int column) const {
    const Control& c = control(name);
    // Row 0 is the header and data starts at 1, so row 2 reads rows[1]. Cells are split at tabs:
    // column 1 of "a\tb\tc" is "b". A row or column past the end gives empty text. gridRowCount
    // leaves the header out.
    if (row == 0)
        return column < int(c.header.size()) ? c.header[column] : QByteArray();
    if (row > int(c.rows.size()))
        return {};
    const QList<QByteArray> cells = c.rows[row - 1].split('\t');
    return column < cells.size() ? cells[column] : QByteArray();
}

int FakeWindow::currentRow(const char* name) const {
    return control(name).currentRow;
}
void FakeWindow::setCurrentRow(const char* name, int row) {
    control(name).currentRow = row;
}
int FakeWindow::gridResets(const char* name) const {
    return control(name).resets;
}

// There is one handler per event, here and in the setters below; a later one replaces it.
void FakeWindow::onLoad(ui::Handler handler) {
    m_load = std::move(handler);
}
void FakeWindow::onResize(ui::Handler handler) {
    m_resize = std::move(handler);
}
void FakeWindow::onCloseRequest(ui::Handler handler) {
    m_closeRequest = std::move(handler);
}

void FakeWindow::onClick(const char* name, ui::Handler handler) {
    control(name).click = std::move(handler);
}

void FakeWindow::onDoubleClick(const char* name, ui::Handler handler) {
    control(name).doubleClick = std::move(handler);
}

void FakeWindow::onKeyPress(const char* name, ui::KeyHandler handler) {
    control(name).key = std::move(handler);
}

void FakeWindow::onChange(const char* name, ui::Handler handler) {
    control(name).change = std::move(handler);
}

void FakeWindow::setToolTip(const char* name, const QByteArray& text) {
    control(name).toolTip = text;
}

QByteArray FakeWindow::toolTip(const char* name) const {
    return control(name).toolTip;
}

bool FakeWindow::composing(const char* name) const {
    return control(name).composing;
}

void FakeWindow::setComposing(const char* name, bool composing) {
    control(name).composing = composing;
}

void FakeWindow::setHighlights(const char* name, const std::vector<ui::TextSpan>& spans) {
    Control& c = control(name);
    EXPECT_EQ(c.kind, ui::ControlKind::TextArea) << name;
    // Replaces the earlier spans; setText and setBodyText clear them.
    c.highlights = spans;
}

std::vector<ui::TextSpan> FakeWindow::highlights(const char* name) const {
    return control(name).highlights;
}

void FakeWindow::announce(const QByteArray& text) {
    m_announcements.push_back(text);
}

} // namespace fake
