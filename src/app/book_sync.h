#pragma once

#include "store/conflict_copies.h"
#include "ui/context.h"

#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace app {

// Keeps the run on what is on disk while another program changes the store files: a sync
// engine keeping the book alike on a second machine, or the same book open there on a
// network share. What changed is merged into the store and shown; conflict copies the
// engine left are folded in. Nothing happens while a handler runs or a dialog is open: the
// dialog's own save merges, and the window is brought up to date once it has closed.
class BookSync final {
public:
    explicit BookSync(ui::Context& ctx);

    // Once start-up has read the files and the window shows.
    void start();

private:
    void watch();
    // What the watch tells: a change in the folder, or a window of the program active again.
    void noticed();
    void check();
    void check_later(int milliseconds);
    // Once nothing has changed for a while: memos that share a number are parted with the
    // files as they are, and copies left are named.
    void check_when_still();
    void run_check(store::MissingBodies missing);
    // Answers the copies left that the user has not been told of yet, with what to do; adds
    // to unsure the memos that may have each other's bodies.
    std::vector<std::pair<QString, QString>>
    fold_conflict_copies(store::MissingBodies missing, bool& waiting, std::vector<QString>& unsure);
    // Once the folder has stood still: drops the memos deleted on the other machine whose
    // bodies came after the index (see drop_deleted_there) and writes what was merged.
    void save_folded();
    void show_taken_in();
    // A step the platform runs after this object is gone does nothing.
    ui::Handler while_alive(std::function<void()> step);

    ui::Context& m_ctx;
    bool m_watching = false;
    bool m_checking = false;
    bool m_check_due = false;
    bool m_still_check_due = false;
    int m_notices = 0;
    int m_unread_tries = 0;
    // BookPart bits of files merged from a version the engine set aside, not written yet.
    unsigned m_folded_pending = 0;
    // Conflict copies already named to the user, so each is named once a run.
    std::set<QString> m_told;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace app
