/*
 * Drives a grid through the window's interface and looks at the result both there and in the Qt
 * view and model behind it. The two sides count rows differently: the window calls the header row
 * 0 and the first data row 1, while the model starts its data at 0. The fixture builds a window
 * with three columns and five rows, and its handlers note the current row at the moment they run.
 * Mouse, keyboard and accessibility tests then compare those notes with the row expected.
 */
#include "ui_test_support.h"

#include "ui/qt/grid_view.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace ui::qt::testing {
namespace {

using ui::ControlKind;

// Numbers start at 1 to match the window's row numbers, so row 2 holds "2024/01/2" in its first
// column. The number is not padded or limited to real days, which lets 999 rows stay distinct.
std::vector<QByteArray> numbered_rows(int count) {
    std::vector<QByteArray> rows;
    for (int row = 1; row <= count; ++row)
        rows.push_back("2024/01/" + QByteArray::number(row) + "\t" + sj(u8"表示") + "\t" +
                       sj(u8"題名") + QByteArray::number(row));
    return rows;
}

class GridTest : public ::testing::Test {
protected:
    GridTest()
        : window(platform.createWindow(
              dialog_layout(
                  {{"Grid1", ControlKind::Grid, {}, 0, 0, 6000, 3000, 0, sj(u8"メモの一覧")}}),
              nullptr)) {
        window->setGridHeader("Grid1", {sj(u8"日付"), sj(u8"分類"), sj(u8"題名")},
                              {1500, 1207.5, 3000});
        window->setGridRows("Grid1", numbered_rows(5));
        // The row is read inside the handler, so a grid that ran the handler before moving the
        // current row would record the old number.
        window->onClick("Grid1", [this] { clicks.push_back(window->currentRow("Grid1")); });
        window->onDoubleClick("Grid1",
                              [this] { doubleClicks.push_back(window->currentRow("Grid1")); });
        view = child<GridView>(*window, "Grid1");
    }

    // Takes a row of the model, one less than the window's number, and returns a point in viewport
    // coordinates, so clicks must be sent to the viewport and not to the view.
    QPoint cellCentre(int modelRow, int column) {
        return view->visualRect(view->model().index(modelRow, column)).center();
    }

    // Declared before the window, so it is built first and destroyed last.
    QtPlatform platform;
    std::unique_ptr<Window> window;
    GridView* view = nullptr;
    std::vector<int> clicks;
    std::vector<int> doubleClicks;
};

TEST_F(GridTest, TheModelPassesTheItemModelTester) {
    // Attached before the changes so that it watches each of them: more rows, fewer columns and
    // then no rows. In Fatal mode a broken model rule aborts the run.
    QAbstractItemModelTester tester(&view->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    window->setGridRows("Grid1", numbered_rows(40));
    window->setGridHeader("Grid1", {sj(u8"日付"), sj(u8"題名")}, {});
    window->setGridRows("Grid1", {});
    EXPECT_EQ(window->gridRowCount("Grid1"), 0);
}

TEST_F(GridTest, RowZeroIsTheHeaderAndRowsSplitAtTheirTabs) {
    EXPECT_EQ(window->gridRowCount("Grid1"), 5);
    EXPECT_EQ(window->gridCell("Grid1", 0, 1), sj(u8"分類"));
    EXPECT_EQ(window->gridCell("Grid1", 2, 0), QByteArray("2024/01/2"));
    EXPECT_EQ(window->gridCell("Grid1", 2, 2), sj(u8"題名") + "2");
    EXPECT_EQ(view->model().data(view->model().index(0, 1), Qt::DisplayRole).toString(),
              utf8(u8"表示"));
    EXPECT_EQ(view->model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              utf8(u8"題名"));
    EXPECT_EQ(view->model().headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignCenter));

    // A short row leaves its missing cells empty, and a long one keeps the surplus in the last
    // column: with three columns "a\tb\tc\td" splits into "a", "b" and "c\td".
    window->setGridRows("Grid1", {QByteArray("only"), QByteArray("a\tb\tc\td")});
    EXPECT_EQ(window->gridCell("Grid1", 1, 0), QByteArray("only"));
    EXPECT_EQ(window->gridCell("Grid1", 1, 2), QByteArray());
    EXPECT_EQ(window->gridCell("Grid1", 2, 2), QByteArray("c\td"));
}

TEST_F(GridTest, ColumnWidthsReadBackInTwipsAsSet) {
    // At 15 twips to the pixel this is 80.5 pixels, so the exact value can come back only if the
    // twips are kept beside the rounded pixel width. The others divide evenly: 1500 gives 100
    // pixels and 2250 gives 150.
    EXPECT_EQ(window->columnWidth("Grid1", 1), 1207.5);
    EXPECT_EQ(view->columnWidth(0), 100);
    window->setColumnWidth("Grid1", 2, 2250);
    EXPECT_EQ(view->columnWidth(2), 150);
    window->setGridRows("Grid1", numbered_rows(2));
    EXPECT_EQ(window->columnWidth("Grid1", 2), 2250);
    EXPECT_EQ(view->columnWidth(2), 150);
}

TEST_F(GridTest, ARefillKeepsTheCurrentRowNumber) {
    window->setCurrentRow("Grid1", 4);
    EXPECT_TRUE(clicks.empty());
    window->setGridRows("Grid1", numbered_rows(5));
    EXPECT_EQ(window->currentRow("Grid1"), 4);
    EXPECT_EQ(view->selectionModel()->selectedRows().value(0).row(), 3);

    // With two rows left, row 4 does not exist, so nothing is selected, yet the number is kept.
    // Neither this nor setCurrentRow() counts as a click.
    window->setGridRows("Grid1", numbered_rows(2));
    EXPECT_EQ(window->currentRow("Grid1"), 4);
    EXPECT_TRUE(view->selectionModel()->selectedRows().isEmpty());
    window->setGridRows("Grid1", numbered_rows(5));
    EXPECT_EQ(window->currentRow("Grid1"), 4);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GridTest, ARefillIsOneModelReset) {
    // Rows inserted one at a time would signal the views for each row; a reset signals once for
    // the whole refill.
    QSignalSpy resets(&view->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&view->model(), &QAbstractItemModel::rowsInserted);
    window->setGridRows("Grid1", numbered_rows(999));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(window->gridRowCount("Grid1"), 999);
    EXPECT_EQ(window->gridCell("Grid1", 999, 0), QByteArray("2024/01/999"));
}

TEST_F(GridTest, ClicksMakeTheRowCurrentBeforeTheHandlerRuns) {
    show_and_wait(*window);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    // The row is already current here, and the handler must run all the same: model row 2 gives 3
    // twice, then the header gives 0 and clears the selection.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(2, 2));
    QHeaderView* header = view->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(clicks, (std::vector<int>{3, 3, 0}));
    EXPECT_EQ(window->currentRow("Grid1"), 0);
    EXPECT_TRUE(view->selectionModel()->selectedRows().isEmpty());
    window->close();
}

TEST_F(GridTest, KeyboardMovesChangeTheRowAndRunTheHandler) {
    show_and_wait(*window);
    // Set by the program, so it adds nothing to the clicks. From row 2 the keys then lead to 3, 4
    // and back to 3.
    window->setCurrentRow("Grid1", 2);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(clicks, (std::vector<int>{3, 4, 3}));
    EXPECT_EQ(window->currentRow("Grid1"), 3);
    window->close();
}

TEST_F(GridTest, ARowSelectedThroughTheAccessibilityInterfaceBecomesCurrent) {
    show_and_wait(*window);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_TRUE(table && table->tableInterface());
    // The accessibility interface counts from 0 as the model does, so its row 3 is the window's
    // row 4.
    EXPECT_TRUE(table->tableInterface()->selectRow(3));
    EXPECT_EQ(clicks, (std::vector<int>{4}));
    EXPECT_EQ(window->currentRow("Grid1"), 4);
    window->setGridRows("Grid1", numbered_rows(5));
    EXPECT_EQ(clicks, (std::vector<int>{4})) << "a refill picks no row";
    window->close();
}

TEST_F(GridTest, ADoubleClickMakesTheRowCurrentAndRunsTheDoubleClickHandler) {
    show_and_wait(*window);
    // A double click arrives after the press and release of its first click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(4, 0));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cellCentre(4, 0));
    // Model row 4 is the window's row 5. The plain clicks that come with a double click are not
    // checked.
    EXPECT_EQ(doubleClicks, std::vector<int>{5});
    EXPECT_EQ(window->currentRow("Grid1"), 5);
    window->close();
}

TEST_F(GridTest, TheGridIsNotEditableNorSortable) {
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(view->isSortingEnabled());
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(view->model().flags(view->model().index(0, 0)) & Qt::ItemIsEditable);
}

} // namespace
} // namespace ui::qt::testing
