#pragma once

namespace store {

// The parts of the store that a merge or a fold can change, as bits: each part is shown in
// its own place in the main window.
enum BookPart : unsigned {
    NO_PART = 0,
    INDEX_PART = 1,
    CATEGORIES_PART = 2,
    KEYWORDS_PART = 4,
    SETTINGS_PART = 8,
};

} // namespace store
