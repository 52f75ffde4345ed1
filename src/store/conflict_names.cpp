#include "store/conflict_names.h"

#include "store/ascii_case.h"
#include "store/conflict_copies.h"
#include "store/limits.h"
#include "store/store_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace store {

namespace {

// [0-9] rather than \d, which would take full-width digits too.
const QRegularExpression& syncthing_form() {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral(R"((.+)\.sync-conflict-[0-9]{8}-[0-9]{6}-[A-Za-z0-9]{7}\.([^.]+))")));
    return form;
}

// Nextcloud's and Dropbox's: the stem, a blank and the words in parentheses, then maybe a
// count " (1)" before the extension. A parenthesis inside the words would make the stem
// a different file's ("kotav (copy) (conflicted copy ...).dat" is a copy of "kotav (copy)").
const QRegularExpression& conflicted_copy_form() {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral(R"((.+) \([^()]*conflicted copy[^()]*\)(?: \([0-9]+\))?\.([^.]+))")));
    return form;
}

} // namespace

std::optional<QString> conflict_copy_original(const QString& name) {
    // Most names in a folder of bodies are no copy: they never reach the patterns, which
    // take memory of their own once first used.
    if (!name.contains(QLatin1String("conflict")))
        return std::nullopt;
    for (const QRegularExpression* form : {&syncthing_form(), &conflicted_copy_form()})
        if (const QRegularExpressionMatch match = form->match(name); match.hasMatch())
            return match.captured(1) + QLatin1Char('.') + match.captured(2);
    return std::nullopt;
}

int body_memo_no(const QString& name) {
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(m([0-9]{7,})\.txt)")));
    const QString folded = fold_ascii_case(name);
    const QRegularExpressionMatch match = form.match(folded);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const int memo_no = match.captured(1).toInt(&ok);
    // Only the name body_file_name gives: "m00000005.txt" is no memo's body.
    if (!ok || memo_no < 1 || memo_no > MEMO_NO_MAX || body_file_name(memo_no) != folded)
        return 0;
    return memo_no;
}

namespace {

// Regular files only: a link or a folder a sync engine never makes as a copy.
std::vector<ConflictCopy> copies_in(const QString& dir, const auto& is_original) {
    std::vector<ConflictCopy> copies;
    QDirIterator it(dir, QDir::Files | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        if (const std::optional<QString> original = conflict_copy_original(it.fileName()))
            if (const std::optional<QString> of = is_original(*original))
                copies.push_back({it.filePath(), *of});
    }
    std::sort(copies.begin(), copies.end(),
              [](const ConflictCopy& a, const ConflictCopy& b) { return a.path < b.path; });
    return copies;
}

} // namespace

std::vector<ConflictCopy> find_conflict_copies(const MemoStore& store) {
    std::vector<ConflictCopy> copies =
        copies_in(store.base_dir, [&](const QString& original) -> std::optional<QString> {
            for (const char* file : {INI_FILE, INDEX_FILE, BUNRUI_FILE, KENSAKU_FILE})
                if (fold_ascii_case(original) == QLatin1String(file))
                    return QFileInfo(store_path(store, file)).fileName();
            return std::nullopt;
        });
    std::vector<ConflictCopy> bodies = copies_in(
        store_path(store, MEMO_DIR), [](const QString& original) -> std::optional<QString> {
            if (body_memo_no(original) == 0)
                return std::nullopt;
            return original;
        });
    copies.insert(copies.end(), bodies.begin(), bodies.end());
    return copies;
}

} // namespace store
