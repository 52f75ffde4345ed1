/*
 * Takes the main window from start-up to exit. start() takes the lock for the program folder,
 * creates the window and wires the handlers before Form_Load reads the store's files, because
 * loading sets off some of those handlers. The loaders fill m_store and the controls from the
 * bytes read, or write first-run files where there were none. Both ways out save through
 * store::sync_all with the window's current placement. The handlers capture this object, so it
 * must outlive the window's events.
 */
#include "app/main_form.h"

#include "app/main_form_layout.h"
#include "app/main_resize.h"
#include "app/subsystems.h"
#include "browse/category_filter.h"
#include "browse/keyword_box.h"
#include "store/disk_changes.h"
#include "store/first_run.h"
#include "store/loading.h"
#include "store/private_folder.h"
#include "store/same_folder.h"
#include "store/stand_ins.h"
#include "store/start_files.h"
#include "store/store_files.h"
#include "store/store_names.h"
#include "store/synced_saves.h"
#include "store/timestamps.h"
#include "text/sjis.h"
#include "ui/fit_on_screens.h"
#include "ui/report.h"

#include <QDir>
#include <QFileInfo>

namespace app {

// Keeps references only, so the platform and the store must outlive the form. There is no window
// until start() creates it, and window() must not be called before that.
MainForm::MainForm(ui::Platform& platform, store::MemoStore& store, QString programDir)
    : m_platform(platform), m_store(store), m_programDir(std::move(programDir)) {}

// Defined here because the header only declares Subsystems, and the unique_ptr needs the whole
// type to delete it. Members go in reverse order, so the sync and the subsystems end before the
// context and the window, and the lock is released after them.
MainForm::~MainForm() = default;

bool MainForm::start() {
    if (!m_lock.acquire(m_programDir)) {
        m_platform.messageBox(text::sj(u8"【綴り丸】はすでに起動されています。"), ui::MB_OK, {});
        return false;
    }
    // acquire() also returns true when it could not check for a second copy; the reason is printed
    // and start-up goes on.
    if (!m_lock.unchecked().isEmpty())
        m_platform.printError(m_lock.unchecked());
    m_window = m_platform.createWindow(main_form_layout(), nullptr);
    // Filled only now because it is built from the window; the subsystems and the sync are all
    // given this one object.
    m_ctx.emplace(ui::Context{m_platform, m_store, *m_window});
    m_window->onResize([this] { Form_Resize(); });
    m_window->onCloseRequest([this] { exit_program(); });
    m_window->onClick("Command6", [this] { exit_program(); });
    m_window->onClick("Menu_end", [this] { exit_program(); });
    wire_subsystems();
    if (!Form_Load())
        return false;
    // Only from here on does the store hold all there is to save.
    m_platform.onEndFromOutside([this] { save_at_end_from_outside(); });
    m_window->showModeless();
    // Started last, when the store is loaded and the start files are noted.
    m_sync.emplace(*m_ctx);
    m_sync->start();
    return true;
}

// Each refusal shows its own message and comes before the loaders, so a start that is refused
// never reaches their first-run writes.
bool MainForm::Form_Load() {
    const ui::Rect screen = m_platform.screen();
    const ui::Rect outer = m_window->geometry();
    // Centres the window: on a screen 15360 wide, a window 9450 wide gets left 2955. A saved
    // placement may move it again in load_settings.
    m_window->move((screen.width - outer.width) / 2, (screen.height - outer.height) / 2);
    m_window->setCaption(store::app_title());
    m_window->setText("Text1", {});

    m_store.base_dir = QDir(m_programDir).absolutePath();
    m_store.on_share = m_store.reader->on_share(m_store.base_dir);
    const std::vector<store::NameClash> clashes = store::find_store_names(m_store);
    if (!QFileInfo(m_store.base_dir).isWritable())
        return refuse_unwritable_folder();
    store::StartFiles files = store::read_start_files(m_store);
    store::read_stand_ins(m_store, files);
    // The loaders take absent bytes for a first run and write defaults, so a file that could not
    // be read has to stop the start here.
    if (!files.unreadable.empty()) {
        m_platform.messageBox(store::unreadable_message(files.unreadable), ui::MB_STOP,
                              store::app_title());
        return false;
    }
    const QString memo_dir = store::store_path(m_store, store::MEMO_DIR);
    if (!QFileInfo::exists(memo_dir) && !store::make_private_folder(memo_dir))
        return refuse_unwritable_folder();
    store::note_book_folders(m_store);
    if (!clashes.empty())
        m_platform.messageBox(store::name_clash_message(m_store.base_dir, clashes), ui::MB_OK,
                              store::app_title());

    // The index and the grid must be ready before the categories, since picking a category lists
    // memos.
    load_settings(files.ini);
    load_index(files.index);
    setup_grid();
    ui::show_count(*m_ctx);
    // Picking the first category, the whole book, fills the list: filled before as well, it
    // would be filled twice as the program starts.
    load_categories(files.bunrui);
    load_keywords(files.kensaku);
    // The index was passed by value, so files still holds all that was read.
    store::know_start_files(m_store, files);
    return true;
}

// Returns false so that Form_Load can return the call itself. The path may hold characters the
// message's encoding lacks, hence the lossy encoding.
bool MainForm::refuse_unwritable_folder() {
    m_platform.messageBox(
        text::encodeLossy(
            QStringLiteral("フォルダ「%1」に書き込めないため、【綴り丸】を起動できません。")
                .arg(QDir::toNativeSeparators(m_store.base_dir))),
        ui::MB_STOP, store::app_title());
    return false;
}

// With bytes but no placement in them, the window stays centred. Without bytes this is a first
// run, and the centred placement is saved with the default settings.
void MainForm::load_settings(const std::optional<QByteArray>& bytes) {
    if (bytes) {
        std::optional<store::WindowPlacement> placement = store::load_ini(m_store, *bytes);
        if (!placement)
            return;
        m_window->setState(static_cast<ui::WindowState>(placement->state));
        // Only state 0 uses the saved size; any other state has at most its position restored.
        if (placement->state == 0) {
            m_window->move(placement->left, placement->top);
            m_window->resize(placement->width, placement->height);
            bring_onto_screen();
        } else if (!m_platform.placesWindows()) {
            // Kept for the next run on a desktop that places windows: this one cannot
            // tell where the window stands.
            m_window->move(placement->left, placement->top);
        }
        return;
    }
    store::set_first_run_settings(m_store);
    ui::report_write(m_platform, store::save_ini(m_store, ui::placement_of(*m_window)));
    // Cleared only after the save, so save_ini still sees the value the first-run settings left.
    m_store.settings[0].clear();
}

// A placement saved with a screen that is gone would leave the window where no one sees it.
void MainForm::bring_onto_screen() {
    const ui::Rect placed = m_window->geometry();
    // The minimum is the one the resize handler snaps back to, so the two do not work against each
    // other.
    const ui::Rect fitted =
        ui::fit_on_screens(placed, m_platform.screenAreas(), {MIN_OUTER_WIDTH, MIN_OUTER_HEIGHT});
    if (fitted == placed)
        return;
    // A desktop that places windows itself has only a size too large to be mended; the
    // stored position stays for a desktop that uses it.
    if (m_platform.placesWindows())
        m_window->move(fitted.left, fitted.top);
    m_window->resize(fitted.width, fitted.height);
}

// Taken by value so that a first run can fill it from the new index in memory. Both cases then go
// through the same load, even when writing the file failed.
void MainForm::load_index(std::optional<QByteArray> bytes) {
    if (!bytes) {
        ui::report_write(m_platform, store::create_first_run_index(
                                         m_store, store::today_text(m_platform.now())));
        bytes = store::index_bytes(m_store);
    }
    store::load_index(m_store, *bytes);
}

void MainForm::setup_grid() {
    m_window->setGridHeader("Grid1",
                            {text::sj(u8"分類"), text::sj(u8"年/月/日"), text::sj(u8"タイトル")},
                            {1500, 1000, 1000});
}

void MainForm::load_categories(const std::optional<QByteArray>& bytes) {
    if (bytes)
        store::load_bunrui(m_store, *bytes);
    else
        ui::report_write(m_platform, store::create_first_run_bunrui(m_store));
    browse::refill_category_filter(*m_window, m_store);
    // The filter must be refilled first, so that there is an entry 0 to pick.
    m_window->setCurrentIndex("Combo1", 0);
}

void MainForm::load_keywords(const std::optional<QByteArray>& bytes) {
    if (bytes)
        store::load_kensaku(m_store, *bytes);
    else
        ui::report_write(m_platform, store::create_first_run_kensaku(m_store));
    browse::refill_keyword_box(*m_window, m_store);
    // Emptied after the refill, so the program starts with no keyword entered.
    m_window->setText("Combo2", {});
}

void MainForm::Form_Resize() {
    relayout_main_form(*m_window);
}

// Asks nothing: failures are only printed, and ending the program is left to the caller.
void MainForm::save_at_end_from_outside() {
    for (const store::WriteResult& failure : store::sync_all(m_store, ui::placement_of(*m_window)))
        ui::print_write_failure(m_platform, failure);
}

void MainForm::exit_program() {
    const std::vector<store::WriteResult> failures =
        store::sync_all(m_store, ui::placement_of(*m_window));
    // The user is asked only when something failed to save; declining keeps the program running
    // with the store still in memory.
    if (!failures.empty() && !ui::end_without_saving(m_platform, failures))
        return;
    m_platform.endProgram();
}

void MainForm::wire_subsystems() {
    m_subsystems = std::make_unique<Subsystems>(*m_ctx);
}

} // namespace app
