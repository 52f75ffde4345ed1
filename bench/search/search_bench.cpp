/*
 * Measures the keyword search over memo bodies together with the list refill that follows it, and
 * runs ripgrep over the same files for comparison. The benchmarks share one generated folder per
 * body size, built before the timed loop of whichever asks for it first. What is measured depends
 * on the life of the BodySearch: made inside the loop, it starts with no bodies held; made before
 * the loop, it keeps what earlier searches read.
 */
#include "app/main_form_layout.h"
#include "browse/body_search.h"
#include "browse/memo_list.h"
#include "search_book.h"
#include "store/limits.h"
#include "text/sjis.h"
#include "ui/qt/qt_platform.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>

namespace {

// Target bytes per body, also the key in book(). A body ends with the first word that brings it to
// within 24 bytes of the target, so 500 gives at least 476 bytes.
constexpr int kSmallBody = 500;
constexpr int kLargeBody = 31000;

SearchBook& book(int body_bytes) {
    static std::map<int, std::unique_ptr<SearchBook>> books;
    // A new size gets an empty pointer here, and the reference lets the line below fill that same
    // slot.
    std::unique_ptr<SearchBook>& made = books[body_bytes];
    if (!made)
        made = std::make_unique<SearchBook>(body_bytes);
    return *made;
}

// The main window's list and filters, as the search refills them.
struct Window {
    // Must stay declared before main: main is created from it, and members are destroyed in
    // reverse order, so the window goes first.
    ui::qt::QtPlatform platform;
    std::unique_ptr<ui::Window> main = platform.createWindow(app::main_form_layout(), nullptr);

    Window() { main->setText("Combo1", store::all_categories()); }
    int search(browse::BodySearch& search, store::MemoStore& store, const QByteArray& keyword) {
        const browse::BodyQuery query = search.query(keyword);
        search.refresh(store);
        ui::Context ctx{platform, store, *main};
        // One flag per memo, in the order of store.memos. The filter turns a record's address back
        // into its index, so memos[4] reads found_at[4]; this needs references into that very
        // vector, unchanged since matching ran.
        const std::vector<bool> found_at = search.matching(query, store);
        browse::filter_list_by(ctx, [&](const store::MemoRecord& memo) {
            return found_at[std::size_t(&memo - store.memos.data())];
        });
        return store.listed_count;
    }
};

long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // The second statm field counts pages, taken here as 4 KiB each: 25000 pages give 100000. If
    // the file cannot be read the result is 0.
    return resident * 4;
}

// The first search: every body read, decoded and folded, then looked through.
void BM_FirstSearch(benchmark::State& state) {
    SearchBook& b = book(int(state.range(0)));
    Window window;
    for (auto _ : state) {
        browse::BodySearch search;
        benchmark::DoNotOptimize(window.search(search, b.store(), text::sj(u8"請求書")));
        state.PauseTiming();
        state.counters["folded_bytes"] = double(search.cache().heldBytes());
        state.counters["body_bytes"] = double(b.bodyBytes());
        state.counters["folded_per_body_byte"] =
            double(search.cache().heldBytes()) / double(b.bodyBytes());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSearch)->Arg(kSmallBody)->Arg(kLargeBody)->Unit(benchmark::kMillisecond);

// Each keystroke after the first search: the files looked at again, nothing read, every
// body looked through for a word none holds, the list refilled.
void BM_Keystroke(benchmark::State& state) {
    SearchBook& b = book(int(state.range(0)));
    Window window;
    browse::BodySearch search;
    // Untimed: reads and folds the bodies, so the loop starts with them already held.
    window.search(search, b.store(), {});
    const std::vector<QByteArray> typed = {text::sj(u8"せ"), text::sj(u8"せい"), text::sj(u8"請求"),
                                           text::sj(u8"請求書")};
    std::size_t next = 0;
    // Cycles through the four words, so no two iterations in a row search for the same one.
    for (auto _ : state)
        benchmark::DoNotOptimize(window.search(search, b.store(), typed[next++ % typed.size()]));
}
BENCHMARK(BM_Keystroke)->Arg(kSmallBody)->Arg(kLargeBody)->Unit(benchmark::kMillisecond);

// A romaji keyword typed letter by letter, migemo opened before; each letter's first query
// is what is timed, as when it is typed.
void BM_RomajiKeystrokes(benchmark::State& state, const char* word) {
    SearchBook& b = book(kLargeBody);
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        browse::BodySearch search;
        const long before = resident_kib();
        window.search(search, b.store(), "zzz");
        // Growth over the whole warm-up search, so it also covers the bodies read and folded
        // there.
        state.counters["migemo_kib"] = double(resident_kib() - before);
        state.ResumeTiming();
        const QByteArray letters(word);
        // Searches each prefix in turn: k, ka, kai, kaig, kaigi.
        for (qsizetype length = 1; length <= letters.size(); ++length) {
            QElapsedTimer letter;
            letter.start();
            benchmark::DoNotOptimize(window.search(search, b.store(), letters.left(length)));
            const double ms = double(letter.nsecsElapsed()) / 1e6;
            // A counter starts at 0 and keeps the largest time seen, so both figures are the
            // slowest over the iterations of a run, not averages.
            state.counters[length == 1 ? "first_letter_ms" : "slowest_later_letter_ms"] = std::max(
                ms,
                double(
                    state.counters[length == 1 ? "first_letter_ms" : "slowest_later_letter_ms"]));
        }
    }
}
BENCHMARK_CAPTURE(BM_RomajiKeystrokes, kaigi, "kaigi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RomajiKeystrokes, seikyuu, "seikyuu")->Unit(benchmark::kMillisecond);

// One romaji word once migemo has answered for it: what a keystroke back to it costs.
void BM_RomajiWord(benchmark::State& state, const char* word) {
    SearchBook& b = book(kLargeBody);
    Window window;
    browse::BodySearch search;
    window.search(search, b.store(), word);
    for (auto _ : state)
        benchmark::DoNotOptimize(window.search(search, b.store(), word));
}
BENCHMARK_CAPTURE(BM_RomajiWord, k, "k")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RomajiWord, s, "s")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RomajiWord, c, "c")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RomajiWord, kaigi, "kaigi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RomajiWord, seikyuu, "seikyuu")->Unit(benchmark::kMillisecond);

// ripgrep on the same folder, one thread, for the same absent word.
void BM_Ripgrep(benchmark::State& state) {
    SearchBook& b = book(int(state.range(0)));
    const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
    if (rg.isEmpty()) {
        state.SkipWithError("ripgrep is not installed (bench/search/run.sh installs it)");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(b.path());
        // The files are Shift-JIS and the keyword is passed as Unicode, so -E has ripgrep decode
        // them first. -F takes the word literally, -c prints counts instead of lines, and memo/
        // resolves against the working directory set above.
        process.start(rg, {QStringLiteral("-j1"), QStringLiteral("-E"), QStringLiteral("shift_jis"),
                           QStringLiteral("-F"), QStringLiteral("-c"), QStringLiteral("請求書"),
                           QStringLiteral("memo/")});
        process.waitForFinished(-1);
        benchmark::DoNotOptimize(process.exitCode());
    }
}
BENCHMARK(BM_Ripgrep)->Arg(kSmallBody)->Arg(kLargeBody)->Unit(benchmark::kMillisecond);

} // namespace
