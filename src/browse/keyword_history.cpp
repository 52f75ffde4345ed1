#include "browse/keyword_history.h"

namespace browse {

void record_keyword(KeywordHistory& history, const QByteArray& keyword, int keyword_pick) {
    const int last = int(history.size()) - 1;
    // A typed keyword moves the same entries as a pick of the oldest one.
    const int freed = keyword_pick >= 0 && keyword_pick <= last ? keyword_pick : last;
    for (int j = freed - 1; j >= 0; --j)
        history[j + 1] = history[j];
    history[0] = keyword;
}

} // namespace browse
