/*
 * Turns a romaji word into the Japanese spellings it may stand for. The migemo library is loaded
 * at run time and asked for a regular expression, which a small parser then expands into plain
 * strings, so that callers need no regular expression engine. The operators and the escaping set
 * up in open fix the grammar that the parser reads, so the two must change together. Where the
 * library or its dictionary cannot be used, the pattern is empty and a word is spelt only as
 * itself.
 */
#include "browse/romaji.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#include <dlfcn.h>

namespace browse {

namespace {

// libmigemo1 ships no header; these are the declarations of its migemo.h.
using MigemoObject = void;
using CharToInt = int (*)(const unsigned char*, unsigned int*);
using IntToChar = int (*)(unsigned int, unsigned char*);

// These numbers belong to libmigemo's interface: they tell migemo_set_operator which operator to
// replace.
constexpr int OPINDEX_OR = 0;
constexpr int OPINDEX_NEST_IN = 1;
constexpr int OPINDEX_NEST_OUT = 2;
constexpr int OPINDEX_SELECT_IN = 3;
constexpr int OPINDEX_SELECT_OUT = 4;
constexpr int OPINDEX_NEWLINE = 5;

// Filled by load with all eight pointers or not handed out at all, so callers need not test them
// one by one.
struct Functions {
    MigemoObject* (*open)(const char* dict);
    void (*close)(MigemoObject* object);
    unsigned char* (*query)(MigemoObject* object, const unsigned char* query);
    void (*release)(MigemoObject* object, unsigned char* string);
    int (*set_operator)(MigemoObject* object, int index, const unsigned char* op);
    void (*setproc_char2int)(MigemoObject* object, CharToInt proc);
    void (*setproc_int2char)(MigemoObject* object, IntToChar proc);
    int (*is_enable)(MigemoObject* object);
};

// dlsym returns an untyped address, so the compiler cannot compare the member's signature with the
// library's; a mismatch would show only when the function is called.
template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<Functions> load(const QString& path) {
    // On success the handle stays open for the life of the process, because the pointers returned
    // lead into the library. Only a missing symbol unloads it again.
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    Functions f{};
    if (!resolve(library, "migemo_open", f.open) || !resolve(library, "migemo_close", f.close) ||
        !resolve(library, "migemo_query", f.query) ||
        !resolve(library, "migemo_release", f.release) ||
        !resolve(library, "migemo_set_operator", f.set_operator) ||
        !resolve(library, "migemo_setproc_char2int", f.setproc_char2int) ||
        !resolve(library, "migemo_setproc_int2char", f.setproc_int2char) ||
        !resolve(library, "migemo_is_enable", f.is_enable)) {
        dlclose(library);
        return std::nullopt;
    }
    return f;
}

// Reads one character and returns how many bytes it took. The bytes are tested from left to right,
// so the null at the end of a string stops the test before anything behind it is read. E3 81 82
// gives 0x3000 | 0x40 | 0x02 = 0x3042 and length 3; a byte that begins no complete sequence is
// taken as its own value, with length 1.
int utf8_to_code(const unsigned char* in, unsigned int* out) {
    int length = 1;
    unsigned int code = in[0];
    if (in[0] >= 0xF0 && (in[1] & 0xC0) == 0x80 && (in[2] & 0xC0) == 0x80 &&
        (in[3] & 0xC0) == 0x80) {
        length = 4;
        code =
            (in[0] & 0x07u) << 18 | (in[1] & 0x3Fu) << 12 | (in[2] & 0x3Fu) << 6 | (in[3] & 0x3Fu);
    } else if (in[0] >= 0xE0 && (in[1] & 0xC0) == 0x80 && (in[2] & 0xC0) == 0x80) {
        length = 3;
        code = (in[0] & 0x0Fu) << 12 | (in[1] & 0x3Fu) << 6 | (in[2] & 0x3Fu);
    } else if (in[0] >= 0xC0 && (in[1] & 0xC0) == 0x80) {
        length = 2;
        code = (in[0] & 0x1Fu) << 6 | (in[1] & 0x3Fu);
    }
    if (out)
        *out = code;
    return length;
}

// Debian's migemo escapes only a few of the characters a regular expression gives meaning
// to: "a(b" and "C++" would come back as invalid patterns. Every ASCII character but the
// letters and digits is escaped here.
int code_to_escaped_utf8(unsigned int code, unsigned char* out) {
    int length = 0;
    // With a null out the bytes are only counted, so the same path gives the length and the text.
    const auto put = [&](unsigned int byte) {
        if (out)
            out[length] = static_cast<unsigned char>(byte);
        ++length;
    };
    // A plus sign takes two bytes, a backslash and itself; U+3042 takes three, E3 81 82.
    if (code < 0x80) {
        const bool plain = (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') ||
                           (code >= 'A' && code <= 'Z');
        if (!plain)
            put('\\');
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | code >> 6);
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | code >> 12);
        put(0x80 | (code >> 6 & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | code >> 18);
        put(0x80 | (code >> 12 & 0x3F));
        put(0x80 | (code >> 6 & 0x3F));
        put(0x80 | (code & 0x3F));
    }
    return length;
}

// A failed load is remembered as well, so each path is tried once per process. Adding to a
// std::map does not move its entries, so a pointer handed out earlier stays valid.
const Functions* functions(const QString& library) {
    static std::map<QString, std::optional<Functions>> loaded;
    auto found = loaded.find(library);
    if (found == loaded.end())
        found = loaded.emplace(library, load(library)).first;
    return found->second ? &*found->second : nullptr;
}

constexpr std::size_t kSpeltKept = 256;

} // namespace

// f points into the table kept by functions and is not owned; object is owned and closed in
// ~Romaji.
struct Romaji::Migemo {
    const Functions* f;
    MigemoObject* object;
};

Romaji::Romaji()
    : Romaji(QStringLiteral("libmigemo.so.1"),
             QStringLiteral("/usr/share/cmigemo/utf-8/migemo-dict")) {}

Romaji::Romaji(QString library, QString dictionary)
    : m_library(std::move(library)), m_dictionary(std::move(dictionary)) {}

Romaji::~Romaji() {
    if (m_migemo) {
        m_migemo->f->close(m_migemo->object);
        delete m_migemo;
    }
}

// With the dictionary absent, the library is not even loaded. No migemo object is made here, so
// true does not yet promise that open succeeds.
bool Romaji::installed() const {
    return QFileInfo(m_dictionary).isFile() && functions(m_library);
}

bool Romaji::open() {
    if (m_tried)
        return m_migemo;
    // Set before the first attempt, so a failure is final for this object and later words do not
    // repeat it.
    m_tried = true;
    if (!QFileInfo(m_dictionary).isFile())
        return false;
    const Functions* f = functions(m_library);
    if (!f)
        return false;
    MigemoObject* object = f->open(QFile::encodeName(m_dictionary).constData());
    if (!object)
        return false;
    // An object can exist without a usable dictionary. It must be closed here, since the
    // destructor only knows the one stored in m_migemo.
    if (!f->is_enable(object)) {
        f->close(object);
        return false;
    }
    const auto op = [](const char* text) { return reinterpret_cast<const unsigned char*>(text); };
    // PatternReader recognises just these marks for choices, groups and character sets.
    f->set_operator(object, OPINDEX_OR, op("|"));
    f->set_operator(object, OPINDEX_NEST_IN, op("(?:"));
    f->set_operator(object, OPINDEX_NEST_OUT, op(")"));
    f->set_operator(object, OPINDEX_SELECT_IN, op("["));
    f->set_operator(object, OPINDEX_SELECT_OUT, op("]"));
    f->set_operator(object, OPINDEX_NEWLINE, op(""));
    f->setproc_char2int(object, utf8_to_code);
    f->setproc_int2char(object, code_to_escaped_utf8);
    m_migemo = new Migemo{f, object};
    return true;
}

QByteArray Romaji::pattern(const QString& word) {
    if (word.isEmpty() || !open())
        return {};
    // Migemo parts a word at its capitals into words to follow one another; a search word
    // is one word whatever its case.
    const QByteArray query = word.toLower().toUtf8();
    unsigned char* answer =
        m_migemo->f->query(m_migemo->object, reinterpret_cast<const unsigned char*>(query.data()));
    if (!answer)
        return {};
    // The answer is migemo's memory, so it is copied before being released.
    QByteArray pattern(reinterpret_cast<const char*>(answer));
    m_migemo->f->release(m_migemo->object, answer);
    return pattern;
}

std::vector<QString> Romaji::spellings(const QString& word) {
    const auto found = m_spelt.find(word);
    if (found != m_spelt.end())
        return found->second;
    // The word itself goes in last, so the result is never empty, even without migemo. It may then
    // occur twice, as duplicates are not removed.
    std::vector<QString> spelt = pattern_spellings(pattern(word));
    spelt.push_back(word);
    // A full cache is emptied as a whole, which keeps it at 256 words or fewer.
    if (m_spelt.size() >= kSpeltKept)
        m_spelt.clear();
    m_spelt.emplace(word, spelt);
    return spelt;
}

namespace {

// Expands a pattern by recursive descent: alternatives reads sequences parted by "|", a sequence
// reads items, and a group item calls alternatives again. "a(?:b|c)[de]" becomes abd, abe, acd and
// ace.
class PatternReader {
public:
    explicit PatternReader(const QString& pattern) : m_text(pattern) {}

    std::vector<QString> alternatives() {
        std::vector<QString> all = sequence();
        while (peek(u"|")) {
            ++m_pos;
            std::vector<QString> more = sequence();
            all.insert(all.end(), more.begin(), more.end());
        }
        return all;
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // A closing bracket that closes nothing is passed over.
    void skipStray() {
        if (!atEnd())
            ++m_pos;
    }

private:
    // sliced requires m_pos to be no greater than the text's length, so whatever advances m_pos
    // must not step past the end.
    bool peek(QStringView what) const { return QStringView(m_text).sliced(m_pos).startsWith(what); }

    // Must not be called at the end of the text. An escaped character loses its backslash, and a
    // surrogate pair is kept as one unit, so that a set never offers half a character.
    QString literal() {
        if (m_text[m_pos] == QLatin1Char('\\') && m_pos + 1 < m_text.size())
            ++m_pos;
        qsizetype length = 1;
        if (m_text[m_pos].isHighSurrogate() && m_pos + 1 < m_text.size())
            length = 2;
        QString unit = m_text.sliced(m_pos, length);
        m_pos += length;
        return unit;
    }

    std::vector<QString> item() {
        if (peek(u"(?:")) {
            m_pos += 3;
            std::vector<QString> inside = alternatives();
            if (peek(u")"))
                ++m_pos;
            return inside;
        }
        if (peek(u"[")) {
            ++m_pos;
            std::vector<QString> chars;
            // Each character is a choice of its own; a hyphen makes no range.
            while (!atEnd() && !peek(u"]"))
                chars.push_back(literal());
            if (!atEnd())
                ++m_pos;
            return chars;
        }
        return {literal()};
    }

    std::vector<QString> sequence() {
        // Starts with one empty string rather than none, as every step pairs the heads so far with
        // the next item's choices. The count multiplies: items with 3 and 4 choices give 12
        // spellings.
        std::vector<QString> spelt{QString()};
        while (!atEnd() && !peek(u"|") && !peek(u")")) {
            const std::vector<QString> next = item();
            std::vector<QString> longer;
            longer.reserve(spelt.size() * next.size());
            for (const QString& head : spelt)
                for (const QString& tail : next)
                    longer.push_back(head + tail);
            spelt = std::move(longer);
        }
        return spelt;
    }

    QString m_text;
    qsizetype m_pos = 0;
};

} // namespace

std::vector<QString> pattern_spellings(const QByteArray& pattern) {
    if (pattern.isEmpty())
        return {};
    PatternReader reader(QString::fromUtf8(pattern));
    std::vector<QString> spelt;
    // alternatives can stop early at an unmatched ")". Stepping over it keeps the loop moving:
    // "a)b" gives a and b.
    while (!reader.atEnd()) {
        std::vector<QString> more = reader.alternatives();
        spelt.insert(spelt.end(), more.begin(), more.end());
        reader.skipStray();
    }
    return spelt;
}

} // namespace browse
