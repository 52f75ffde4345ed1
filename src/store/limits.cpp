/*
 * Hands out fixed byte strings, each built on its first call and kept for the rest of the run.
 */
#include "store/limits.h"

#include "text/sjis.h"

namespace store {

const QByteArray& app_title() {
    static const QByteArray title = text::sj(u8"【綴り丸】Ver.1.6");
    return title;
}

const QByteArray& all_categories() {
    static const QByteArray all = text::sj(u8"全部");
    return all;
}

const QByteArray& secret_mark() {
    static const QByteArray mark("SECRET");
    return mark;
}

} // namespace store
