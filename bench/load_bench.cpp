/*
 * Times the loading of one generated folder at three depths: the four store files alone, the files
 * plus filling an existing window, and a complete MainForm start. Each benchmark builds its
 * MemoFolder once, outside the timed loop, and a new MemoStore inside it, so an iteration begins
 * with an empty store. What an iteration leaves on the screen is removed or closed while the timer
 * is paused.
 */
#include "app/main_form.h"
#include "app/main_form_layout.h"
#include "browse/memo_list.h"
#include "memo_folder.h"
#include "store/loading.h"
#include "store/memo_store.h"
#include "store/store_files.h"
#include "ui/qt/qt_platform.h"

#include <benchmark/benchmark.h>

namespace {

// Reading and parsing the four store files of a full folder.
void BM_LoadStoreFiles(benchmark::State& state) {
    MemoFolder folder;
    for (auto _ : state) {
        store::MemoStore s;
        s.base_dir = folder.path();
        store::load_ini(s, store::read_store_file(s, store::INI_FILE).bytes);
        store::load_index(s, store::read_store_file(s, store::INDEX_FILE).bytes);
        store::load_bunrui(s, store::read_store_file(s, store::BUNRUI_FILE).bytes);
        store::load_kensaku(s, store::read_store_file(s, store::KENSAKU_FILE).bytes);
        // Counts as a use of the loaded memos, so the optimiser cannot drop the loading as work
        // without a result.
        benchmark::DoNotOptimize(s.memos.data());
    }
}
BENCHMARK(BM_LoadStoreFiles)->Unit(benchmark::kMillisecond);

// What start-up does with the files on an existing main window: load them, fill the list
// and both drop-down lists.
void BM_LoadAndFill(benchmark::State& state) {
    MemoFolder folder;
    ui::qt::QtPlatform platform;
    const std::unique_ptr<ui::Window> window =
        platform.createWindow(app::main_form_layout(), nullptr);
    for (auto _ : state) {
        store::MemoStore s;
        s.base_dir = folder.path();
        store::load_ini(s, store::read_store_file(s, store::INI_FILE).bytes);
        store::load_index(s, store::read_store_file(s, store::INDEX_FILE).bytes);
        ui::Context ctx{platform, s, *window};
        browse::show_all_memos(ctx);
        store::load_bunrui(s, store::read_store_file(s, store::BUNRUI_FILE).bytes);
        // Categories count from 1 up to and including bunrui_count(); entry 0 of the list is not
        // one to show.
        for (int i = 1; i <= s.bunrui_count(); ++i)
            window->addItem("Combo1", s.bunrui_list[i]);
        store::load_kensaku(s, store::read_store_file(s, store::KENSAKU_FILE).bytes);
        for (const QByteArray& keyword : s.keyword_history)
            window->addItem("Combo2", keyword);
        // The window outlives the iteration, so both lists are emptied here, untimed. Otherwise
        // the second pass would append to the 999 keywords or categories of the first and time a
        // longer list.
        state.PauseTiming();
        while (window->itemCount("Combo1") > 0)
            window->removeItem("Combo1", 0);
        while (window->itemCount("Combo2") > 0)
            window->removeItem("Combo2", 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAndFill)->Unit(benchmark::kMillisecond);

// The whole start-up on the real window layer: the files loaded, the list and both
// drop-down lists filled.
void BM_StartUpAndFill(benchmark::State& state) {
    MemoFolder folder;
    ui::qt::QtPlatform platform;
    for (auto _ : state) {
        store::MemoStore s;
        // Declared after the store it is handed, so it is destroyed before it.
        app::MainForm form(platform, s, folder.path());
        if (!form.start())
            state.SkipWithError("start-up failed");
        benchmark::DoNotOptimize(s.listed_count);
        state.PauseTiming();
        form.window().close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpAndFill)->Unit(benchmark::kMillisecond);

} // namespace
