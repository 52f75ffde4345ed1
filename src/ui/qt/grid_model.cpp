/*
 * Serves rows of tab-separated Shift-JIS bytes to a Qt view, cutting out a cell and decoding it at
 * each request. The number of captions is the number of columns, and it decides which cell of a
 * row takes the rest of the line. Direct callers of the cell and caption lookups get raw bytes;
 * the view gets the same bytes as QString.
 */
#include "ui/qt/grid_model.h"

#include "ui/qt/sjis_bridge.h"

namespace ui::qt {

namespace {

// A tab byte never occurs inside a double-byte character, so bytes split safely.
QByteArray split_cell(const QByteArray& row, int column, int columns) {
    qsizetype start = 0;
    for (int skipped = 0; skipped < column; ++skipped) {
        const qsizetype tab = row.indexOf('\t', start);
        // A row with fewer tabs than columns is no error: its missing cells read as empty.
        if (tab < 0)
            return {};
        start = tab + 1;
    }
    // With three columns, "a\tb\tc\td" gives "b" for column 1 and "c\td" for column 2.
    if (column == columns - 1)
        return row.mid(start);
    const qsizetype end = row.indexOf('\t', start);
    return row.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

void GridModel::setHeader(const std::vector<QByteArray>& captions) {
    // With the count unchanged only the captions are announced, so a view keeps its selection; a
    // new count changes how rows split and needs a full reset.
    if (captions.size() == m_captions.size()) {
        m_captions = captions;
        if (!m_captions.empty())
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        return;
    }
    beginResetModel();
    m_captions = captions;
    endResetModel();
}

void GridModel::setRows(const std::vector<QByteArray>& rows) {
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

QByteArray GridModel::caption(int column) const {
    if (column < 0 || column >= columnCount())
        return {};
    return m_captions[static_cast<size_t>(column)];
}

QByteArray GridModel::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    return split_cell(m_rows[static_cast<size_t>(row)], column, columnCount());
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // The check also turns away an index of another model or one past the present rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    return qstring_of(cell(index.row(), index.column()));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return qstring_of(caption(section));
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace ui::qt
