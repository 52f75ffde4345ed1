#include "app/main_form.h"
#include "app/main_form_layout.h"
#include "browse/category_filter.h"
#include "browse/keyword_box.h"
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
        browse::refill_category_filter(*window, s);
        store::load_kensaku(s, store::read_store_file(s, store::KENSAKU_FILE).bytes);
        browse::refill_keyword_box(*window, s);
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
