#pragma once

namespace stress {

// The number of threads of this process; a child forked from more than one may inherit
// a lock held by a thread that does not exist in the child.
int thread_count();

} // namespace stress
