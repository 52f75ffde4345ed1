/*
 * Splits an index range among threads by stride, the calling thread taking a share too. work runs
 * on several threads at once, so calls for different indexes must not disturb each other.
 */
#include "browse/shared_work.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace browse {

namespace {

constexpr std::size_t kWorthAThread = 32;
constexpr std::size_t kMostThreads = 8;

} // namespace

void share_among_cores(std::size_t count, const std::function<void(std::size_t)>& work) {
    // hardware_concurrency may return 0, which the clamp raises to 1.
    const std::size_t threads = std::clamp<std::size_t>(
        std::min<std::size_t>(std::thread::hardware_concurrency(), count / kWorthAThread), 1,
        kMostThreads);
    const auto part = [&](std::size_t first) {
        for (std::size_t i = first; i < count; i += threads)
            work(i);
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(part, t);
    part(0);
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace browse
