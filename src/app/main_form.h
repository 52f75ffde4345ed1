#pragma once

#include "app/book_sync.h"
#include "app/instance_lock.h"
#include "store/memo_store.h"
#include "store/write_result.h"
#include "ui/context.h"
#include "ui/platform.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace app {

struct Subsystems;

// The main window: start-up, layout and the ways out. Each subsystem wires its own
// handlers to the window's controls.
class MainForm final {
public:
    MainForm(ui::Platform& platform, store::MemoStore& store, QString programDir);
    ~MainForm();
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    // Runs start-up and shows the window; false when the program is to end at once.
    bool start();
    ui::Window& window() { return *m_window; }

private:
    bool Form_Load();
    void Form_Resize();
    void exit_program();
    void save_at_end_from_outside();

    bool refuse_unwritable_folder();
    void load_settings(const std::optional<QByteArray>& bytes);
    void bring_onto_screen();
    void load_index(std::optional<QByteArray> bytes);
    void load_categories(const std::optional<QByteArray>& bytes);
    void load_keywords(const std::optional<QByteArray>& bytes);
    void setup_grid();
    void wire_subsystems();

    ui::Platform& m_platform;
    store::MemoStore& m_store;
    QString m_programDir;
    InstanceLock m_lock;
    std::unique_ptr<ui::Window> m_window;
    std::optional<ui::Context> m_ctx;
    std::unique_ptr<Subsystems> m_subsystems;
    std::optional<BookSync> m_sync;
};

} // namespace app
