#pragma once

#include "ui/qt/grid_model.h"

#include <QTableView>

#include <vector>

namespace ui::qt {

// A grid whose current row is a number of its own: 0 is the header, 1 and on are the rows.
// The number survives a refill even when it then points past the last row.
class GridView final : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent);

    GridModel& model() { return m_model; }
    const GridModel& model() const { return m_model; }

    void setHeader(const std::vector<QByteArray>& captions);
    void setRows(const std::vector<QByteArray>& rows);
    // Widths are kept as set, in twips, so that they read back exactly.
    void setColumnWidthTwips(int column, double twips);
    double columnWidthTwips(int column) const;
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);
    // Sets the widths in pixels again, as the twips to a pixel may have changed.
    void applyWidths();

signals:
    // The user picked a row with the mouse or the keyboard, or clicked the header.
    void rowPicked();
    void rowDoubleClicked();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    void showCurrentRow();
    void fitRowsToFont();

    GridModel m_model;
    int m_currentRow = 0;
    std::vector<double> m_widths;
    bool m_applyingWidths = false;
    int m_styleRowHeight = 0;
    // Only the user's own moves change the row; the view also moves its current cell
    // by itself, as on a refill.
    bool m_byKey = false;
    bool m_byMouse = false;
    bool m_byProgram = false;
};

} // namespace ui::qt
