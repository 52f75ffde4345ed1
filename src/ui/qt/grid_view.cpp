#include "ui/qt/grid_view.h"

#include "ui/qt/grid_style.h"
#include "ui/qt/twips.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace ui::qt {

GridView::GridView(QWidget* parent) : QTableView(parent), m_model(this) {
    auto* style = new GridStyle;
    style->setParent(this);
    setStyle(style);
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows move between rows; Tab goes on to the next control, as everywhere else.
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // Rows of one height are laid out without asking each row for its size.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_styleRowHeight = verticalHeader()->defaultSectionSize();
    fitRowsToFont();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        m_currentRow = index.row() + 1;
        emit rowPicked();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        m_currentRow = index.row() + 1;
        emit rowDoubleClicked();
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int pixels) {
                if (m_applyingWidths || column < 0)
                    return;
                if (static_cast<size_t>(column) >= m_widths.size())
                    m_widths.resize(static_cast<size_t>(column) + 1, -1);
                m_widths[static_cast<size_t>(column)] = to_twips(pixels);
            });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        m_currentRow = 0;
        showCurrentRow();
        emit rowPicked();
    });
}

void GridView::setHeader(const std::vector<QByteArray>& captions) {
    m_model.setHeader(captions);
    applyWidths();
    showCurrentRow();
}

void GridView::setRows(const std::vector<QByteArray>& rows) {
    m_model.setRows(rows);
    showCurrentRow();
}

void GridView::setColumnWidthTwips(int column, double twips) {
    if (column < 0)
        return;
    if (static_cast<size_t>(column) >= m_widths.size())
        m_widths.resize(static_cast<size_t>(column) + 1, -1);
    m_widths[static_cast<size_t>(column)] = twips;
    applyWidths();
}

double GridView::columnWidthTwips(int column) const {
    if (column < 0)
        return 0;
    if (static_cast<size_t>(column) < m_widths.size() && m_widths[static_cast<size_t>(column)] >= 0)
        return m_widths[static_cast<size_t>(column)];
    return to_twips(columnWidth(column));
}

// The header forgets its sections when the columns change; the widths set stay.
void GridView::applyWidths() {
    m_applyingWidths = true;
    for (size_t column = 0; column < m_widths.size(); ++column) {
        if (m_widths[column] >= 0)
            setColumnWidth(static_cast<int>(column), to_pixels(m_widths[column]));
    }
    m_applyingWidths = false;
}

void GridView::setCurrentRow(int row) {
    m_currentRow = row;
    showCurrentRow();
}

void GridView::showCurrentRow() {
    const QScopedValueRollback<bool> byProgram(m_byProgram, true);
    const QModelIndex index = m_model.index(m_currentRow - 1, 0);
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
}

void GridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowsToFont();
}

// The style's rows are as high as a small font needs; a larger one needs higher rows.
void GridView::fitRowsToFont() {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("2027/12/31 年月日");
    const int needed =
        style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    verticalHeader()->setDefaultSectionSize(std::max(m_styleRowHeight, needed));
}

void GridView::keyPressEvent(QKeyEvent* event) {
    m_byKey = true;
    QTableView::keyPressEvent(event);
    m_byKey = false;
}

// Taking the focus with no row current, the view puts its cursor on the first row. Reached
// by Tab, that row is then picked as an arrow would pick it; given the focus by a window as
// it opens, the list picks nothing and keeps no cursor that is not its current row.
void GridView::focusInEvent(QFocusEvent* event) {
    const bool hadCursor = currentIndex().isValid();
    QTableView::focusInEvent(event);
    const QModelIndex cursor = currentIndex();
    if (hadCursor || !cursor.isValid())
        return;
    const Qt::FocusReason reason = event->reason();
    const bool byUser = window()->isActiveWindow() &&
                        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                         reason == Qt::ShortcutFocusReason);
    if (byUser)
        m_currentRow = cursor.row() + 1;
    showCurrentRow();
    if (byUser)
        emit rowPicked();
}

void GridView::mousePressEvent(QMouseEvent* event) {
    m_byMouse = true;
    QTableView::mousePressEvent(event);
    m_byMouse = false;
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    m_byMouse = true;
    QTableView::mouseMoveEvent(event);
    m_byMouse = false;
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!(m_byKey || m_byMouse) || !current.isValid() || current.row() == previous.row())
        return;
    m_currentRow = current.row() + 1;
    if (m_byKey)
        emit rowPicked();
}

// A row picked through the accessibility interface arrives as a selection alone.
void GridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    if (m_byKey || m_byMouse || m_byProgram || selected.isEmpty())
        return;
    const int row = selected.indexes().first().row() + 1;
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    emit rowPicked();
}

} // namespace ui::qt
