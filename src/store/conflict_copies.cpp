#include "store/conflict_copies.h"

#include "store/ascii_case.h"
#include "store/body_copies.h"
#include "store/conflict_names.h"
#include "store/loading.h"
#include "store/settled_read.h"
#include "store/store_files.h"
#include "store/whole_file.h"
#include "text/sjis.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <set>

namespace store {

namespace {

QString unreadable_copy(const QString& reason) {
    return QStringLiteral("読み込めないため、取り込んでいません。理由: %1\r\n"
                          "ファイルの権限などを確かめてください。")
        .arg(reason);
}

QString settings_differ(const QString& ini) {
    return QStringLiteral("パスワードか設定が「%1」と違うため、取り込んでいません。"
                          "【綴り丸】を終了してから二つを見比べ、使うほうを「%1」の名前で残して、"
                          "もう一方を削除してください。")
        .arg(ini);
}

QString one_line(const QByteArray& title) {
    QString line = text::decode(title);
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QString body_to_compare(const MemoStore& store, const ConflictCopy& copy) {
    const int memo_no = body_memo_no(copy.of);
    for (int i = 1; i <= store.memo_count(); ++i)
        if (store.memos[i].memo_no == memo_no)
            return QStringLiteral("メモ「%1」の本文ファイル「%2」と見比べ、要る部分を［ﾒﾓ編集］で"
                                  "そのメモに写してから、このファイルを削除してください。")
                .arg(one_line(store.memos[i].title),
                     QFileInfo(body_path(store, memo_no)).fileName());
    return QStringLiteral("「%1」を本文とするメモはありません。要る部分があれば［新規］で"
                          "メモに写してから、このファイルを削除してください。")
        .arg(copy.of);
}

MemoList memos_of(const MemoStore& store) {
    return {store.memos.begin() + 1, store.memos.end()};
}

CategoryList categories_of(const MemoStore& store) {
    return {store.bunrui_list.begin() + 1, store.bunrui_list.end()};
}

// A memo the copy brought may hold a number above the counter: a new memo must not take it.
void raise_counter(MemoStore& store) {
    for (int i = 1; i <= store.memo_count(); ++i)
        if (store.memos[i].memo_no <= MEMO_NO_MAX)
            store.last_memo_no = std::max(store.last_memo_no, store.memos[i].memo_no);
}

// Whether a memo number's body is gone from the memo folder. One renamed to its copies (as
// rclone leaves it) is not.
class BodiesGone {
public:
    explicit BodiesGone(const MemoStore& store) : m_store(store) {}

    bool operator()(int memo_no) {
        if (QFileInfo::exists(body_path(m_store, memo_no)))
            return false;
        if (!m_copied) {
            m_copied.emplace();
            for (const ConflictCopy& copy : find_conflict_copies(m_store))
                m_copied->insert(body_memo_no(copy.of));
        }
        return m_copied->count(memo_no) == 0;
    }

private:
    const MemoStore& m_store;
    std::optional<std::set<int>> m_copied;
};

} // namespace

unsigned drop_deleted_there(MemoStore& store) {
    if (store.seen.gone_there.empty())
        return NO_PART;
    BodiesGone gone(store);
    const auto deleted = [&](const MemoRecord& memo) {
        return memo.memo_no > 0 && noted_gone_there(store, memo) && gone(memo.memo_no);
    };
    const auto kept_end = std::remove_if(store.memos.begin() + 1, store.memos.end(), deleted);
    const bool dropped = kept_end != store.memos.end();
    store.memos.erase(kept_end, store.memos.end());
    store.seen.gone_there.clear();
    return dropped ? INDEX_PART : NO_PART;
}

unsigned fold_index_copy(MemoStore& store, const QByteArray& bytes, const QString& tag) {
    // Which body copy goes with which memo is told by the engine's tag first.
    if (!tag.isEmpty())
        tag_memos(store, bytes, tag);
    if (seen_version(store, INDEX_PART, bytes))
        return NO_PART;
    MemoStore copy;
    load_index(copy, bytes);
    BodiesGone gone(store);
    const FoldBase known{[&](const MemoRecord& memo) { return seen_memo(store, memo); },
                         [&](int memo_no) { return gone(memo_no); },
                         [&](const MemoRecord& memo) { note_gone_there(store, memo); }};
    const MemoList book = memos_of(store);
    MemoList folded = fold_index(book, memos_of(copy), known);
    // Folded in once more, the copy changes nothing: what it holds is known from now on.
    remember_version(store, INDEX_PART, bytes);
    if (folded == book)
        return NO_PART;
    store.memos.assign(1, {});
    store.memos.insert(store.memos.end(), folded.begin(), folded.end());
    raise_counter(store);
    return INDEX_PART;
}

unsigned fold_bunrui_copy(MemoStore& store, const QByteArray& bytes) {
    if (seen_version(store, CATEGORIES_PART, bytes))
        return NO_PART;
    MemoStore copy;
    load_bunrui(copy, bytes);
    const CategoryList book = categories_of(store);
    CategoryList folded = fold_bunrui(book, categories_of(copy), [&](const QByteArray& category) {
        return seen_category(store, category);
    });
    remember_version(store, CATEGORIES_PART, bytes);
    if (folded == book)
        return NO_PART;
    store.bunrui_list.assign(1, {});
    store.bunrui_list.insert(store.bunrui_list.end(), folded.begin(), folded.end());
    return CATEGORIES_PART;
}

namespace {

// Whether the copy could go into the store: its bytes are folded into store.
bool fold_store_file(MemoStore& store, const QString& file, const QByteArray& bytes,
                     const QString& tag, unsigned& changed) {
    MemoStore copy;
    if (file == QLatin1String(INDEX_FILE)) {
        changed |= fold_index_copy(store, bytes, tag);
    } else if (file == QLatin1String(BUNRUI_FILE)) {
        changed |= fold_bunrui_copy(store, bytes);
    } else if (file == QLatin1String(KENSAKU_FILE)) {
        load_kensaku(copy, bytes);
        if (KeywordList folded = fold_kensaku(store.keyword_history, copy.keyword_history);
            folded != store.keyword_history) {
            store.keyword_history = folded;
            changed |= KEYWORDS_PART;
        }
    } else {
        // The placement is this window's whatever either file says; the reserved lines are
        // the user's to choose.
        load_ini(copy, bytes);
        // A password one side set while the other had none stays: SECRET memos are never
        // left open on its word. Two passwords are the user's to choose between.
        const QByteArray& theirs = copy.settings[0];
        QByteArray& ours = store.settings[0];
        if (copy.reserved_lines != store.reserved_lines ||
            (!theirs.isEmpty() && !ours.isEmpty() && theirs != ours) ||
            !std::equal(copy.settings.begin() + 1, copy.settings.end(), store.settings.begin() + 1))
            return false;
        if (ours.isEmpty() && !theirs.isEmpty()) {
            ours = theirs;
            changed |= SETTINGS_PART;
        }
        store.last_memo_no = std::max(store.last_memo_no, copy.last_memo_no);
    }
    return true;
}

BookPart part_of(const QString& file) {
    if (file == QLatin1String(INDEX_FILE))
        return INDEX_PART;
    if (file == QLatin1String(BUNRUI_FILE))
        return CATEGORIES_PART;
    if (file == QLatin1String(KENSAKU_FILE))
        return KEYWORDS_PART;
    return SETTINGS_PART;
}

} // namespace

ConflictFold fold_conflict_copies(MemoStore& store, MissingBodies missing) {
    ConflictFold fold;
    const int counter = store.last_memo_no;
    bool bodies_found = false;
    for (const ConflictCopy& copy : find_conflict_copies(store)) {
        if (body_memo_no(copy.of) > 0) {
            bodies_found = true;
            continue;
        }
        const QString file = fold_ascii_case(copy.of);
        // rclone renames both sides' versions and leaves none under the name: the book is
        // made of them once the engine is done.
        const bool original_gone =
            !QFileInfo::exists(store_path(store, file.toLatin1().constData()));
        if (original_gone && missing == MissingBodies::Wait) {
            fold.waiting = true;
            continue;
        }
        const WholeFile read = read_settled_copy(store, copy.path, copy.of);
        // Gone since the folder was listed: the sync engine took it back.
        if (read.status == WholeFile::Status::Missing)
            continue;
        if (read.status != WholeFile::Status::Ok) {
            fold.left.emplace_back(copy.path, unreadable_copy(read.reason));
        } else if (fold_store_file(store, file, read.bytes, copy.tag, fold.changed)) {
            fold.folded.push_back(copy.path);
            // Written under its own name before the copy goes.
            if (original_gone)
                fold.changed |= part_of(file);
        } else {
            fold.left.emplace_back(copy.path, settings_differ(copy.of));
        }
    }
    Parting parting = part_shared_numbers(store, missing);
    fold.waiting = fold.waiting || parting.waiting;
    if (parting.changed)
        fold.changed |= INDEX_PART;
    fold.failures = std::move(parting.failures);
    fold.unsure = std::move(parting.unsure);
    if (store.last_memo_no != counter)
        fold.changed |= SETTINGS_PART;
    // Most looks find no copy of a body: the memo folder is listed once only.
    BodyCopies bodies = bodies_found ? settle_body_copies(store, missing) : BodyCopies();
    fold.waiting = fold.waiting || bodies.waiting;
    fold.folded.insert(fold.folded.end(), bodies.folded.begin(), bodies.folded.end());
    fold.failures.insert(fold.failures.end(), bodies.failures.begin(), bodies.failures.end());
    // What is left of the bodies' copies belongs to a memo held once: only the user can
    // tell which lines of the two to keep.
    for (const ConflictCopy& copy : bodies.left)
        fold.left.emplace_back(copy.path, body_to_compare(store, copy));
    return fold;
}

unsigned fold_copies_of(MemoStore& store, const char* file) {
    unsigned changed = NO_PART;
    for (const ConflictCopy& copy : find_conflict_copies(store)) {
        if (fold_ascii_case(copy.of) != QLatin1String(file))
            continue;
        if (const WholeFile read = read_settled_copy(store, copy.path, copy.of);
            read.status == WholeFile::Status::Ok)
            fold_store_file(store, QLatin1String(file), read.bytes, copy.tag, changed);
    }
    return changed;
}

QByteArray left_copies_message(const std::vector<std::pair<QString, QString>>& left) {
    QString message = QStringLiteral(
        "同期ソフトが残した競合コピーのうち、次のファイルは取り込まずにそのまま残してあります。");
    for (const auto& [path, what_to_do] : left)
        message +=
            QStringLiteral("\r\n\r\n「%1」\r\n%2").arg(QDir::toNativeSeparators(path), what_to_do);
    return text::encodeLossy(message);
}

} // namespace store
