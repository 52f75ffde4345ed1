/*
 * Gives the program list box and combo box entries and grid rows, addressed by control name. An
 * entry is held twice, as the string on show and, under kBytesRole, as the program's own bytes,
 * and reads return the bytes. Changes that could move a list box's selection run with
 * m_selectingByProgram set, which keeps the handler wired in connectControl() from taking them for
 * a click; combo box changes go through the field's changeByProgram(). Grid calls are passed on to
 * the GridView that grid() finds. An unknown name or a control of the wrong kind throws
 * std::invalid_argument.
 */
#include "ui/qt/grid_view.h"
#include "ui/qt/kept_text.h"
#include "ui/qt/line_edit.h"
#include "ui/qt/qt_window.h"
#include "ui/qt/sjis_bridge.h"
#include "ui/qt/twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>

#include <stdexcept>

namespace ui::qt {

namespace {

// Being noreturn lets itemCount(), itemText() and currentIndex() end in this call without a return
// value.
[[noreturn]] void no_entries(const char* control) {
    throw std::invalid_argument(std::string(control) + " has no entries");
}

} // namespace

int QtWindow::itemCount(const char* name) const {
    const Control& found = control(name);
    if (found.kind == ControlKind::ListBox)
        return static_cast<QListWidget*>(found.widget)->count();
    if (found.kind == ControlKind::ComboBox)
        return static_cast<QComboBox*>(found.widget)->count();
    no_entries(name);
}

// An index outside the entries gives an empty array for both kinds: item() returns null and
// itemData() an invalid variant. The result alone does not tell a missing entry from one with
// empty text.
QByteArray QtWindow::itemText(const char* name, int index) const {
    const Control& found = control(name);
    if (found.kind == ControlKind::ListBox) {
        const QListWidgetItem* item = static_cast<QListWidget*>(found.widget)->item(index);
        return item ? item->data(kBytesRole).toByteArray() : QByteArray();
    }
    if (found.kind == ControlKind::ComboBox)
        return static_cast<QComboBox*>(found.widget)->itemData(index, kBytesRole).toByteArray();
    no_entries(name);
}

void QtWindow::addItem(const char* name, const QByteArray& text) {
    const Control& found = control(name);
    if (found.kind == ControlKind::ListBox) {
        auto* item = new QListWidgetItem(qstring_of(text));
        // The bytes cannot be won back from the string on show, where undecodable ones have become
        // U+FFFD.
        item->setData(kBytesRole, text);
        static_cast<QListWidget*>(found.widget)->addItem(item);
        return;
    }
    if (found.kind != ControlKind::ComboBox)
        no_entries(name);
    // A combo box picks its first entry by itself; adding one must leave the field alone.
    auto* combo = static_cast<QComboBox*>(found.widget);
    field_of(*combo).changeByProgram([&] {
        // With "abc" typed into a box without entries, current is -1. The first addItem() moves it
        // to 0 and overwrites the field; going back to -1 empties the field, so the saved "abc"
        // has to be written last.
        const int current = combo->currentIndex();
        const QString field = combo->currentText();
        combo->addItem(qstring_of(text), text);
        if (combo->currentIndex() != current) {
            combo->setCurrentIndex(current);
            combo->setEditText(field);
        }
    });
}

void QtWindow::removeItem(const char* name, int index) {
    const Control& found = control(name);
    if (found.kind == ControlKind::ListBox) {
        // The view would select a neighbour of a removed selected entry; nothing stays selected.
        auto* list = static_cast<QListWidget*>(found.widget);
        // The selection has to be asked for before takeItem(), since the entry is deleted right
        // after. An index out of range gives null here and from takeItem(), and deleting null does
        // nothing.
        const QListWidgetItem* removed = list->item(index);
        const bool wasSelected = removed && removed->isSelected();
        // The flag stays up until after clearSelection(), because both the removal and the
        // clearing can report a changed selection.
        m_selectingByProgram = true;
        delete list->takeItem(index);
        if (wasSelected)
            list->clearSelection();
        m_selectingByProgram = false;
        return;
    }
    if (found.kind != ControlKind::ComboBox)
        no_entries(name);
    // Removing the selected entry leaves nothing selected and the field as it was.
    auto* combo = static_cast<QComboBox*>(found.widget);
    field_of(*combo).changeByProgram([&] {
        const int current = combo->currentIndex();
        const QString field = combo->currentText();
        combo->removeItem(index);
        // When its current entry goes, Qt moves on to a neighbour and shows that one's text.
        // Setting -1 undoes the move but empties the field, hence the saved text after it.
        if (index == current) {
            combo->setCurrentIndex(-1);
            combo->setEditText(field);
        }
    });
}

// Replaces all entries and leaves none selected. A combo box keeps the text in its field, and an
// empty vector just empties the list.
void QtWindow::setItems(const char* name, const std::vector<QByteArray>& texts) {
    const Control& found = control(name);
    if (found.kind == ControlKind::ListBox) {
        auto* list = static_cast<QListWidget*>(found.widget);
        m_selectingByProgram = true;
        list->clear();
        for (const QByteArray& text : texts) {
            auto* item = new QListWidgetItem(qstring_of(text));
            item->setData(kBytesRole, text);
            list->addItem(item);
        }
        m_selectingByProgram = false;
        return;
    }
    if (found.kind != ControlKind::ComboBox)
        no_entries(name);
    auto* combo = static_cast<QComboBox*>(found.widget);
    // A combo box starts out with a QStandardItemModel, and the rows are appended to it directly.
    // The check comes before any item is created, so the throw leaves none without an owner.
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    if (!model)
        throw std::logic_error(std::string(name) + " has a model of its own");
    // One insertion for all: added one by one, each entry costs the box its own round of
    // updates, a thousand categories a millisecond of the start.
    QList<QStandardItem*> items;
    items.reserve(static_cast<qsizetype>(texts.size()));
    for (const QByteArray& text : texts) {
        auto* item = new QStandardItem(qstring_of(text));
        item->setData(text, kBytesRole);
        items.append(item);
    }
    field_of(*combo).changeByProgram([&] {
        // Read before clear(), which empties the field along with the entries.
        const QString field = combo->currentText();
        combo->clear();
        // The model owns the items from here on. Filling an empty box makes its first entry
        // current, which the next line takes back.
        model->invisibleRootItem()->appendRows(items);
        combo->setCurrentIndex(-1);
        combo->setEditText(field);
    });
}

int QtWindow::currentIndex(const char* name) const {
    const Control& found = control(name);
    if (found.kind == ControlKind::ListBox) {
        // The view makes an entry current on taking the focus without selecting it.
        auto* list = static_cast<QListWidget*>(found.widget);
        const QList<QListWidgetItem*> selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.front());
    }
    if (found.kind == ControlKind::ComboBox)
        return static_cast<QComboBox*>(found.widget)->currentIndex();
    no_entries(name);
}

// A list box changes silently, while a combo box runs the click handler, even if the entry was
// current already. With three entries, index 2 counts as picked; -1 and 3 select nothing and run
// no handler.
void QtWindow::setCurrentIndex(const char* name, int index) {
    const Control& found = control(name);
    if (found.kind == ControlKind::ListBox) {
        m_selectingByProgram = true;
        static_cast<QListWidget*>(found.widget)->setCurrentRow(index);
        m_selectingByProgram = false;
        return;
    }
    if (found.kind != ControlKind::ComboBox)
        no_entries(name);
    auto* combo = static_cast<QComboBox*>(found.widget);
    const bool picked = index >= 0 && index < combo->count();
    field_of(*combo).changeByProgram([&] {
        combo->setCurrentIndex(index);
        // The field may have been edited since the entry was picked.
        if (picked) {
            // Gives the field the entry's own bytes, as the activated connection does when the
            // user picks one.
            field_of(*combo).keep(combo->itemData(index, kBytesRole).toByteArray());
            combo->setEditText(combo->itemText(index));
        }
    });
    // Runs after changeByProgram() has returned, so the handler finds the index, the field and its
    // bytes already in place.
    if (picked)
        runNamed(m_onClick, name);
}

void QtWindow::setGridHeader(const char* name, const std::vector<QByteArray>& captions,
                             const std::vector<double>& widths) {
    // Widths apply from column 0 on, as many as are given; their number need not match that of the
    // captions.
    GridView& view = grid(name);
    for (size_t column = 0; column < widths.size(); ++column)
        view.setColumnWidthTwips(static_cast<int>(column), widths[column]);
    view.setHeader(captions);
}

void QtWindow::setColumnWidth(const char* name, int column, double width) {
    grid(name).setColumnWidthTwips(column, width);
}

double QtWindow::columnWidth(const char* name, int column) const {
    return grid(name).columnWidthTwips(column);
}

void QtWindow::setGridRows(const char* name, const std::vector<QByteArray>& rows) {
    grid(name).setRows(rows);
}

int QtWindow::gridRowCount(const char* name) const {
    return grid(name).model().rowCount();
}

// Row 0 is the header and the model's rows follow it, so row 1 reads cell(0, column).
QByteArray QtWindow::gridCell(const char* name, int row, int column) const {
    const GridModel& model = grid(name).model();
    return row == 0 ? model.caption(column) : model.cell(row - 1, column);
}

// The row number is the view's own, without the shift by one that gridCell() makes.
int QtWindow::currentRow(const char* name) const {
    return grid(name).currentRow();
}

void QtWindow::setCurrentRow(const char* name, int row) {
    grid(name).setCurrentRow(row);
}

} // namespace ui::qt
