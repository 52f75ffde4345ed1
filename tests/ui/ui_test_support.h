#pragma once

#include "ui/qt/qt_platform.h"
#include "ui/qt/qt_window.h"
#include "ui/window_layout.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace ui::qt::testing {

QByteArray sj(const char8_t* utf8);
QString utf8(const char8_t* text);

// A dialog of 6000 x 4000 twips holding the given controls.
WindowLayout dialog_layout(std::vector<ControlLayout> controls, Frame frame = Frame::Dialog);

QtWindow& qt(Window& window);

template <class W> W* child(Window& window, const char* name) {
    return qt(window).widget()->findChild<W*>(QString::fromLatin1(name));
}

// Calls act with the next modal widget once it is open, looking again through the event loop
// until it appears, as long as context lives; gives up after a few seconds.
void on_next_modal(QObject* context, std::function<void(QWidget*)> act);

// What a message box showed before the test pressed its OK button.
struct SeenBox {
    bool seen = false;
    QString objectName;
    QString title;
    QString text;
    // As the accessibility interface answers a screen reader: the box's name, and the names
    // of what it holds.
    QString accessibleName;
    QStringList accessibleTexts;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Presses OK on the next message box that opens while it lives, noting what the box showed.
class MessageAnswerer final : public QObject {
public:
    MessageAnswerer();
    const SeenBox& seen() const { return m_seen; }
    // Waits for the box to have been answered.
    bool answered();

private:
    SeenBox m_seen;
};

// Every cell of the column holds its whole text at the view's font, as the view hands the
// delegate the cell's rectangle to paint it in.
void expect_cells_fit(QTableView& grid, int column);

// Shows the window without waiting and waits until it is exposed and active.
void show_and_wait(Window& window);

bool no_modal_left();

} // namespace ui::qt::testing
