// The yardstick for the program's start-up: a bare Qt main window of the program's size
// with a table of 999 three-column rows, and nothing else. It stays open until it is
// ended from outside, as the program does, so both are measured the same way.
#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("startup bare window"));
    // 9330 x 6240 twips at 15 twips a pixel, the program's main window.
    window.resize(622, 416);

    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("分類"), QStringLiteral("年/月/日"), QStringLiteral("タイトル")});
    for (int i = 1; i <= 999; ++i) {
        model.appendRow(
            {new QStandardItem(QStringLiteral("分類%1").arg(i % 50 + 1)),
             new QStandardItem(
                 QStringLiteral("2026/12/%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))),
             new QStandardItem(QStringLiteral("会議の議事録と表計算のメモ %1").arg(i))});
    }
    QTableView table;
    table.setModel(&model);
    table.verticalHeader()->hide();
    window.setCentralWidget(&table);
    window.show();
    return QApplication::exec();
}
