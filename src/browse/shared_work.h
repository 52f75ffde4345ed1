#pragma once

#include <cstddef>
#include <functional>

namespace browse {

// Runs work(i) for every i below count, spread over the processor's cores where there is
// enough of it to pay for the threads; returns once all is done.
void share_among_cores(std::size_t count, const std::function<void(std::size_t)>& work);

} // namespace browse
