/*
 * Lets a test arm a handler for a modal window before making the call that blocks on it. The
 * look-out is a chain of zero-delay timers tied to a context object; MessageAnswerer starts it on
 * construction, records what the box showed, then clicks OK, and answered() waits on that record.
 * The other helpers convert text, build layouts, show windows and measure table cells.
 */
#include "ui_test_support.h"

#include "text/sjis.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ui::qt::testing {

namespace {

// Each look queues the next as a fresh event, so it also runs inside the nested event loop of a
// blocking dialog. Destroying context drops the pending look.
void look_for_modal(QObject* context, std::function<void(QWidget*)> act, QDeadlineTimer deadline) {
    QTimer::singleShot(0, context, [context, act = std::move(act), deadline]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            act(modal);
            return;
        }
        // The deadline is a fixed point in time handed along, so looking again doesn't extend it.
        if (!deadline.hasExpired())
            look_for_modal(context, std::move(act), deadline);
    });
}

} // namespace

QByteArray sj(const char8_t* utf8) {
    return text::sj(utf8);
}

QString utf8(const char8_t* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

WindowLayout dialog_layout(std::vector<ControlLayout> controls, Frame frame) {
    return {"Test_form", sj(u8"試験"), 6000, 4000, {200, 220, 240}, std::move(controls), {}, frame};
}

QtWindow& qt(Window& window) {
    // Casting a reference throws std::bad_cast for another kind of window, so callers have no null
    // to check.
    return dynamic_cast<QtWindow&>(window);
}

void on_next_modal(QObject* context, std::function<void(QWidget*)> act) {
    look_for_modal(context, std::move(act), QDeadlineTimer(5000));
}

MessageAnswerer::MessageAnswerer() {
    on_next_modal(this, [this](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        QStringList texts;
        for (int i = 0; i < accessible->childCount(); ++i)
            texts << accessible->child(i)->text(QAccessible::Name);
        // Recorded before the click, because the click closes the box.
        m_seen = {true,
                  box->objectName(),
                  box->windowTitle(),
                  box->text(),
                  accessible->text(QAccessible::Name),
                  texts,
                  box->icon()};
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

bool MessageAnswerer::answered() {
    // The record is set while the box is still open, so its closing is waited for too.
    return QTest::qWaitFor([this] { return m_seen.seen && no_modal_left(); });
}

void show_and_wait(Window& window) {
    window.showModeless();
    QWidget* frame = qt(window).widget();
    frame->activateWindow();
    (void)QTest::qWaitForWindowExposed(frame);
    (void)QTest::qWaitForWindowActive(frame);
}

bool no_modal_left() {
    return QApplication::activeModalWidget() == nullptr;
}

void expect_cells_fit(QTableView& grid, int column) {
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        const QModelIndex cell = grid.model()->index(row, column);
        SCOPED_TRACE(cell.data().toString().toStdString());
        QStyleOptionViewItem option;
        option.initFrom(&grid);
        option.widget = &grid;
        option.font = grid.font();
        option.rect = grid.visualRect(cell);
        const QSize needed = grid.itemDelegateForIndex(cell)->sizeHint(option, cell);
        EXPECT_LE(needed.width(), option.rect.width());
        EXPECT_LE(needed.height(), option.rect.height());
    }
}

} // namespace ui::qt::testing
