/*
 * Runs the store's save functions one after another and keeps only the failed results, so an empty
 * answer means everything asked for was saved.
 */
#include "store/save_all.h"

#include "store/store_files.h"

namespace store {

std::vector<WriteResult> save_all(const MemoStore& store, const WindowPlacement& placement,
                                  KeywordHistory keywords) {
    std::vector<WriteResult> failures;
    const auto save = [&](WriteResult result) {
        if (!result.ok)
            failures.push_back(std::move(result));
    };
    save(save_ini(store, placement));
    save(save_index(store));
    save(save_bunrui(store));
    if (keywords == KeywordHistory::Saved)
        save(save_kensaku(store));
    return failures;
}

} // namespace store
