#pragma once

#include <QAbstractTableModel>
#include <QByteArray>

#include <vector>

namespace ui::qt {

// The rows of a grid as Shift-JIS lines, split at their tabs into one cell per column;
// what lies beyond the last column's tab stays in the last cell, tabs and all.
class GridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setHeader(const std::vector<QByteArray>& captions);
    void setRows(const std::vector<QByteArray>& rows);
    QByteArray caption(int column) const;
    QByteArray cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<QByteArray> m_captions;
    std::vector<QByteArray> m_rows;
};

} // namespace ui::qt
