/*
 * Lowers A to Z by a fixed offset on a copy, so "KOTAV.DAT" gives "kotav.dat".
 */
#include "store/ascii_case.h"

namespace store {

QString fold_ascii_case(const QString& name) {
    QString folded = name;
    for (QChar& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

} // namespace store
