#pragma once

#include "app/main_form.h"
#include "store/memo_store.h"
#include "store_dir.h"
#include "ui/context.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/qt_window.h"

#include <QTableView>
#include <QWidget>

#include <memory>

namespace qt_testing {

// The whole program on the real Qt window layer, started on a folder of its own.
class QtApp final {
public:
    // On the desktop of this session, or on one a test makes up.
    explicit QtApp(ui::qt::Desktop desktop = ui::qt::Desktop::ofThisSession())
        : platform(std::move(desktop)) {}
    ~QtApp();

    // Starts on dir, the program folder as the test made it, and waits until the main window
    // is on the screen; false when start-up ended the program or the window never showed.
    bool start(const fake::StoreDir& dir);
    ui::qt::QtWindow& window();
    QWidget* main();
    // Makes the main window the active one and waits until it is.
    bool activate();
    QTableView* grid();
    // Clicks the title cell of a row of the list, counted from 1 as the list counts.
    void clickRow(int row);
    ui::Context ctx();

    ui::qt::QtPlatform platform;
    store::MemoStore store;
    std::unique_ptr<app::MainForm> form;
};

} // namespace qt_testing
