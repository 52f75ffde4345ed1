#include "app/book_sync.h"

#include "browse/category_filter.h"
#include "browse/keyword_box.h"
#include "browse/memo_list.h"
#include "store/conflict_copies.h"
#include "store/discard_file.h"
#include "store/disk_changes.h"
#include "store/store_files.h"
#include "store/synced_saves.h"
#include "ui/report.h"

#include <utility>
#include <vector>

namespace app {

namespace {

constexpr unsigned ALL_PARTS =
    store::INDEX_PART | store::CATEGORIES_PART | store::KEYWORDS_PART | store::SETTINGS_PART;
// A file an engine is replacing is back within moments; one gone for good is left to the
// next change or the exit save.
constexpr int RETRY_MS = 500;
constexpr int RETRIES = 20;
// While a dialog is open.
constexpr int WAIT_MS = 300;
// Once the window is on the screen and painted, and what the desktop does as a program
// starts (a theme's font and colours, the input method) is over: the look reads the store
// files and lists both folders, which the start need not wait or make room for.
constexpr int FIRST_LOOK_MS = 1000;
// A sync engine's pass over the folder is over when nothing has changed for this long.
constexpr int STILL_MS = 10000;

QString unsure_join(const std::vector<QString>& unsure) {
    QString message;
    for (const QString& each : unsure)
        message += (message.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) + each;
    return message;
}

} // namespace

BookSync::BookSync(ui::Context& ctx) : m_ctx(ctx) {}

void BookSync::start() {
    // The watch and a first look for conflict copies left while the program was not running
    // wait until the window is up, so the start is not held up by them.
    check_later(FIRST_LOOK_MS);
}

void BookSync::watch() {
    const store::MemoStore& s = m_ctx.store;
    m_ctx.platform.watchFiles(
        {s.base_dir, store::store_path(s, store::MEMO_DIR)},
        {store::store_path(s, store::INI_FILE), store::store_path(s, store::INDEX_FILE),
         store::store_path(s, store::BUNRUI_FILE), store::store_path(s, store::KENSAKU_FILE)},
        s.on_share ? ui::FolderEvents::NotSent : ui::FolderEvents::Sent,
        while_alive([this] { noticed(); }));
    m_watching = true;
}

void BookSync::noticed() {
    ++m_notices;
    check();
}

void BookSync::check_later(int milliseconds) {
    if (std::exchange(m_check_due, true))
        return;
    m_ctx.platform.runLater(milliseconds, while_alive([this] {
                                m_check_due = false;
                                check();
                            }));
}

void BookSync::check_when_still() {
    if (std::exchange(m_still_check_due, true))
        return;
    m_ctx.platform.runLater(STILL_MS, while_alive([this, seen = m_notices] {
                                m_still_check_due = false;
                                if (m_notices != seen)
                                    check_when_still();
                                else
                                    run_check(store::MissingBodies::CopyBody);
                            }));
}

ui::Handler BookSync::while_alive(std::function<void()> step) {
    return [step = std::move(step), alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired())
            step();
    };
}

void BookSync::check() {
    run_check(store::MissingBodies::Wait);
}

void BookSync::run_check(store::MissingBodies missing) {
    if (!m_watching)
        watch();
    const bool still = missing == store::MissingBodies::CopyBody;
    // A message this check shows runs an event loop of its own.
    if (m_checking || m_ctx.platform.busy()) {
        if (still)
            check_when_still();
        else
            check_later(WAIT_MS);
        return;
    }
    m_checking = true;
    const store::TakeIn taken = store::take_in_changes(m_ctx.store, ALL_PARTS);
    for (const store::WriteResult& failure : taken.failures)
        ui::report_write(m_ctx.platform, failure);
    if (taken.parted)
        ui::report_write(m_ctx.platform, store::sync_index(m_ctx.store));
    // A version the engine set aside is merged and shown now, but written back only once the
    // folder has stood still: the other machine's removal of a body may still be on its way,
    // and a memo written back meanwhile would come back on the other machines.
    m_folded_pending |= taken.folded & ~(taken.parted ? store::INDEX_PART : store::NO_PART);
    if (still)
        save_folded();
    bool waiting = false;
    std::vector<QString> unsure = taken.unsure;
    const std::vector<std::pair<QString, QString>> untold =
        fold_conflict_copies(missing, waiting, unsure);
    show_taken_in();
    if (!unsure.empty())
        m_ctx.platform.messageBoxText(unsure_join(unsure), ui::MB_OK, store::app_title());
    // A body's copy may be folded in once the index it goes with has come too: copies are
    // named only once the folder has stood still, and the window shows what came in first.
    if (still && !untold.empty()) {
        for (const auto& left : untold)
            m_told.insert(left.first);
        m_ctx.platform.messageBox(store::left_copies_message(untold), ui::MB_OK,
                                  store::app_title());
    }
    m_checking = false;
    if (!still && (waiting || taken.waiting || !untold.empty() || m_folded_pending ||
                   !m_ctx.store.seen.gone_there.empty()))
        check_when_still();
    if (taken.unreadable.empty() && taken.missing.empty()) {
        m_unread_tries = 0;
        return;
    }
    if (++m_unread_tries <= RETRIES)
        check_later(RETRY_MS);
}

std::vector<std::pair<QString, QString>>
BookSync::fold_conflict_copies(store::MissingBodies missing, bool& waiting,
                               std::vector<QString>& unsure) {
    store::MemoStore& s = m_ctx.store;
    const store::ConflictFold fold = store::fold_conflict_copies(s, missing);
    waiting = fold.waiting;
    unsure.insert(unsure.end(), fold.unsure.begin(), fold.unsure.end());
    s.taken_in |= fold.changed;
    for (const store::WriteResult& failure : fold.failures)
        ui::report_write(m_ctx.platform, failure);
    // A copy goes only once what it held is saved in the file it belongs to.
    bool saved = true;
    const auto save = [&](store::WriteResult result) {
        saved = ui::report_write(m_ctx.platform, result) && saved;
    };
    if (fold.changed & store::INDEX_PART)
        save(store::sync_index(s));
    if (fold.changed & store::CATEGORIES_PART)
        save(store::sync_bunrui(s));
    if (fold.changed & store::KEYWORDS_PART)
        save(store::sync_kensaku(s));
    if (fold.changed & store::SETTINGS_PART)
        save(store::sync_ini(s, ui::placement_of(m_ctx.main)));
    m_folded_pending &= ~(fold.changed & (store::INDEX_PART | store::CATEGORIES_PART));
    if (saved && m_folded_pending == store::NO_PART)
        for (const QString& copy : fold.folded)
            ui::report_write(m_ctx.platform, store::discard_file(copy));

    std::vector<std::pair<QString, QString>> untold;
    for (const auto& left : fold.left)
        if (!m_told.count(left.first))
            untold.push_back(left);
    return untold;
}

void BookSync::save_folded() {
    store::MemoStore& s = m_ctx.store;
    if (store::drop_deleted_there(s) & store::INDEX_PART) {
        s.taken_in |= store::INDEX_PART;
        m_folded_pending |= store::INDEX_PART;
    }
    if (m_folded_pending & store::INDEX_PART)
        ui::report_write(m_ctx.platform, store::sync_index(s));
    if (m_folded_pending & store::CATEGORIES_PART)
        ui::report_write(m_ctx.platform, store::sync_bunrui(s));
    m_folded_pending = store::NO_PART;
}

void BookSync::show_taken_in() {
    const unsigned parts = std::exchange(m_ctx.store.taken_in, store::NO_PART);
    ui::Window& main = m_ctx.main;
    // A password set on the other machine hides the SECRET body shown in the viewer.
    if (parts & (store::INDEX_PART | store::SETTINGS_PART)) {
        browse::show_all_memos(m_ctx);
        ui::show_count(m_ctx);
    }
    if (parts & store::CATEGORIES_PART) {
        const QByteArray shown = main.text("Combo1");
        browse::refill_category_filter(main, m_ctx.store);
        main.setText("Combo1", shown);
    }
    if (parts & store::KEYWORDS_PART) {
        const QByteArray typed = main.text("Combo2");
        browse::refill_keyword_box(main, m_ctx.store);
        main.setText("Combo2", typed);
    }
}

} // namespace app
