#include "loader_checks.h"

#include "store/limits.h"
#include "store/loading.h"
#include "store/memo_store.h"
#include "store/regular_file.h"
#include "store/store_files.h"
#include "support/text_forms.h"
#include "text/body_text.h"
#include "text/sjis.h"

#include <QStringDecoder>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

namespace stress {

namespace {

using Lines = std::vector<QByteArray>;

// An independent reading of the line form: a line ends at CR LF, and bytes after the last
// CR LF are a line too.
Lines crlf_lines(const QByteArray& bytes) {
    Lines lines;
    QByteArray line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            ++i;
        } else {
            line += bytes[i];
        }
    }
    if (!line.isEmpty())
        lines.push_back(line);
    return lines;
}

QByteArray line_at(const Lines& lines, size_t index) {
    return index < lines.size() ? lines[index] : QByteArray();
}

bool ends_in_crlf(const QByteArray& bytes) {
    return bytes.isEmpty() || bytes.endsWith("\r\n");
}

QByteArray number_line(int value) {
    return (value < 0 ? "-" : " ") + QByteArray::number(std::abs(qint64(value))) + " ";
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// What the loaders read from a number line: an optional sign and decimal digits that fit
// an int, with blanks around them; anything else reads as 0. As Qt reads numbers, a NUL
// byte ends the text.
int number_value(const QByteArray& line) {
    const qsizetype nul = line.indexOf('\0');
    qsizetype end = nul < 0 ? line.size() : nul;
    qsizetype i = 0;
    while (i < end && is_blank(line[i]))
        ++i;
    while (end > i && is_blank(line[end - 1]))
        --end;
    const bool negative = i < end && line[i] == '-';
    if (i < end && (line[i] == '-' || line[i] == '+'))
        ++i;
    if (i == end)
        return 0;
    qint64 value = 0;
    for (; i < end; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return 0;
        value = value * 10 + (line[i] - '0');
        if (value > qint64(INT_MAX) + 1)
            return 0;
    }
    value = negative ? -value : value;
    return value >= INT_MIN && value <= INT_MAX ? int(value) : 0;
}

// A memo number beyond MEMO_NO_MAX never reaches the counter.
bool counts(int memo_no) {
    return memo_no >= 0 && memo_no <= store::MEMO_NO_MAX;
}

std::string at(const char* what, size_t index) {
    return std::string(what) + " " + std::to_string(index);
}

// Every CR is followed by an LF, and every LF follows a CR.
bool lines_end_in_crlf(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') &&
            (i + 1 == text.size() || text[i + 1] != QLatin1Char('\n')))
            return false;
        if (text[i] == QLatin1Char('\n') && (i == 0 || text[i - 1] != QLatin1Char('\r')))
            return false;
    }
    return true;
}

struct Form {
    const char* name;
    QByteArray file;
};

// What bytes without a byte order mark read as when they are taken for UTF-8: valid UTF-8
// that holds a character of three bytes or more, unless they are valid Shift-JIS too, their
// UTF-8 reading is no editor's text and their Shift-JIS reading holds no user-defined
// character (lead bytes F0 to F9, U+E000 to U+E757). No rule tells every such body apart.
std::optional<QString> taken_as_utf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString reading = utf8(bytes);
    const bool wide =
        std::any_of(reading.begin(), reading.end(), [](QChar ch) { return ch.unicode() >= 0x800; });
    if (utf8.hasError() || !wide)
        return std::nullopt;
    const std::optional<QString> sjis = text::decodeValid(bytes);
    if (!sjis || text::editor_text(reading) ||
        std::any_of(sjis->begin(), sjis->end(),
                    [](QChar ch) { return ch.unicode() >= 0xE000 && ch.unicode() <= 0xE757; }))
        return reading;
    return std::nullopt;
}

// The body as other editors may save it, each form and line end holding the same text.
std::vector<Form> editor_forms(const QString& body) {
    const QString lf = QString(body).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QString cr = QString(body).replace(QLatin1String("\r\n"), QLatin1String("\r"));
    std::vector<Form> forms = {
        {"UTF-16 LE with CR LF", fake::utf16_with_bom(body + QLatin1String("\r\n"), true)},
        {"UTF-16 BE with LF", fake::utf16_with_bom(lf + QLatin1Char('\n'), false)},
    };
    // UTF-8 holds no surrogate without its partner.
    if (!body.isValidUtf16())
        return forms;
    const QByteArray bom = "\xEF\xBB\xBF";
    forms.push_back(
        {"UTF-8 with a byte order mark and LF", bom + (lf + QLatin1Char('\n')).toUtf8()});
    if (!body.endsWith(QLatin1String("\r\n")))
        forms.push_back(
            {"UTF-8 with a byte order mark and no final line end", bom + body.toUtf8()});
    // Without a mark UTF-8 is told as taken_as_utf8 says, and a leading U+FEFF would be taken
    // for the mark.
    const QByteArray unmarked = (cr + QLatin1Char('\r')).toUtf8();
    if (!body.startsWith(QChar(0xFEFF)) && taken_as_utf8(unmarked))
        forms.push_back({"UTF-8 without a byte order mark, with CR", unmarked});
    return forms;
}

// Each character comes back as itself, or in the form the code page keeps it in (U+301C
// comes back as U+FF5E).
bool same_code_page_characters(const QString& typed, const QString& read) {
    if (typed.size() != read.size())
        return false;
    for (qsizetype i = 0; i < typed.size(); ++i)
        if (typed[i] != read[i] &&
            text::encode(QString(typed[i])).bytes != text::encode(QString(read[i])).bytes)
            return false;
    return true;
}

// A body the program writes back goes out as Shift-JIS with CR LF, and must come in again
// as the same text, also after an editor turned its line ends into LF; unless its bytes
// are read as UTF-8, and then as their UTF-8 reading.
std::string check_written_body(const QString& body) {
    // Bytes that are no character read as U+FFFD, which the code page lacks: such a body
    // is never written.
    if (body.contains(QChar(QChar::ReplacementCharacter)))
        return {};
    const text::Encoded encoded = text::encode(body);
    if (encoded.refused || encoded.bytes.size() + 2 > store::BODY_MAX_BYTES)
        return {};
    const QString written = text::decode(encoded.bytes);
    if (!same_code_page_characters(body, written))
        return "body: writing the body lost or changed a character";
    const QString expected = taken_as_utf8(encoded.bytes).value_or(written);
    const store::RegularFileRead again =
        store::read_within_limit(encoded.bytes + "\r\n", store::BODY_MAX_BYTES);
    if (again.status != store::RegularFileRead::Status::Ok ||
        text::body_text(again.bytes) != expected)
        return "body: a written body does not read back the same";
    QByteArray lf = encoded.bytes;
    if (text::body_text(lf.replace("\r\n", "\n") + "\n") != expected)
        return "body: the text saved as Shift-JIS with LF does not read back the same";
    return {};
}

// The limit decides by the size alone: at the body's limit, and at the size of the bytes
// themselves, so that every input tries the boundary.
std::string check_body_limit(const QByteArray& bytes) {
    using Status = store::RegularFileRead::Status;
    const auto whole = [&](const store::RegularFileRead& read) {
        return read.status == Status::Ok && read.bytes == bytes;
    };
    const auto refused = [](const store::RegularFileRead& read) {
        return read.status == Status::TooLarge && read.bytes.isEmpty();
    };
    if (!whole(store::read_within_limit(bytes, bytes.size())) ||
        !refused(store::read_within_limit(bytes, bytes.size() - 1)))
        return "body: a file of the limit is not read whole, or one byte more is not refused";
    const store::RegularFileRead read = store::read_within_limit(bytes, store::BODY_MAX_BYTES);
    if (bytes.size() > store::BODY_MAX_BYTES)
        return refused(read) ? std::string() : "body: an oversized body was not refused";
    return whole(read) ? std::string() : "body: the body read is not the file";
}

} // namespace

std::string check_ini(const QByteArray& bytes) {
    const Lines lines = crlf_lines(bytes);
    store::MemoStore loaded;
    const std::optional<store::WindowPlacement> placement = store::load_ini(loaded, bytes);
    for (size_t i = 0; i < 2; ++i)
        if (loaded.reserved_lines[i] != line_at(lines, i))
            return at("ini: reserved line changed:", i + 1);
    const int counter = number_value(line_at(lines, 2));
    if (loaded.last_memo_no != (counts(counter) ? counter : 0))
        return "ini: memo counter misread";
    QByteArray password = line_at(lines, 8).trimmed();
    if (password == "spare0")
        password.clear();
    if (loaded.settings[0] != password)
        return "ini: password line misread";
    for (int i = 1; i < store::SETTINGS_COUNT; ++i)
        if (loaded.settings[i] != line_at(lines, 8 + size_t(i)))
            return at("ini: settings entry changed:", i);
    if (placement.has_value() != (lines.size() >= 8))
        return "ini: placement taken from too few lines, or lost";
    const store::WindowPlacement values = placement.value_or(store::WindowPlacement{});
    const int numbers[] = {values.state, values.top, values.left, values.height, values.width};
    bool canonical = lines.size() == 18 && ends_in_crlf(bytes) &&
                     line_at(lines, 2) == number_line(loaded.last_memo_no) &&
                     line_at(lines, 8) == loaded.settings[0];
    for (size_t i = 0; placement && i < 5; ++i) {
        if (numbers[i] != number_value(lines[3 + i]))
            return at("ini: placement misread on line", 4 + i);
        canonical = canonical && lines[3 + i] == number_line(numbers[i]);
    }

    const QByteArray saved = store::ini_bytes(loaded, values);
    if (canonical && saved != bytes)
        return "ini: a well-formed file was not written back byte for byte";
    store::MemoStore again;
    if (store::load_ini(again, saved) != values || again.reserved_lines != loaded.reserved_lines ||
        again.settings != loaded.settings || again.last_memo_no != loaded.last_memo_no)
        return "ini: the saved file does not load back to the same settings";
    return {};
}

std::string check_index(const QByteArray& bytes) {
    const Lines lines = crlf_lines(bytes);
    store::MemoStore loaded;
    store::load_index(loaded, bytes);
    const size_t records = (lines.size() + 5) / 6;
    if (size_t(loaded.memo_count()) != records)
        return at("index: wrong record count, lines:", lines.size());
    int counter = 0;
    bool canonical = ends_in_crlf(bytes) && lines.size() % 6 == 0;
    for (size_t r = 0; r < records; ++r) {
        const store::MemoRecord& memo = loaded.memos[r + 1];
        const size_t first = 6 * r;
        if (memo.hiduke != line_at(lines, first) || memo.bunrui != line_at(lines, first + 1) ||
            memo.title != line_at(lines, first + 2) || memo.kousin != line_at(lines, first + 4) ||
            memo.secret != line_at(lines, first + 5))
            return at("index: a text of record", r + 1) + " changed";
        if (memo.memo_no != std::max(0, number_value(line_at(lines, first + 3))))
            return at("index: memo number misread in record", r + 1);
        if (counts(memo.memo_no))
            counter = std::max(counter, memo.memo_no);
        canonical = canonical && line_at(lines, first + 3) == number_line(memo.memo_no);
    }
    if (loaded.last_memo_no != counter)
        return "index: the counter is not the largest memo number in range";

    const QByteArray saved = store::index_bytes(loaded);
    if (canonical && saved != bytes)
        return "index: a well-formed index was not written back byte for byte";
    store::MemoStore again;
    store::load_index(again, saved);
    if (again.memos != loaded.memos)
        return "index: the saved index does not load back to the same records";
    return {};
}

std::string check_bunrui(const QByteArray& bytes) {
    Lines expected = crlf_lines(bytes);
    const bool starts_with_all = !expected.empty() && expected.front() == store::all_categories();
    if (!starts_with_all)
        expected.insert(expected.begin(), store::all_categories());
    store::MemoStore loaded;
    store::load_bunrui(loaded, bytes);
    if (Lines(loaded.bunrui_list.begin() + 1, loaded.bunrui_list.end()) != expected)
        return "bunrui: the categories read are not the lines of the file";

    const QByteArray saved = store::bunrui_bytes(loaded);
    if (starts_with_all && ends_in_crlf(bytes) && saved != bytes)
        return "bunrui: a well-formed list was not written back byte for byte";
    store::MemoStore again;
    store::load_bunrui(again, saved);
    if (again.bunrui_list != loaded.bunrui_list)
        return "bunrui: the saved list does not load back to the same categories";
    return {};
}

std::string check_kensaku(const QByteArray& bytes) {
    const Lines lines = crlf_lines(bytes);
    store::MemoStore loaded;
    store::load_kensaku(loaded, bytes);
    for (int i = 0; i < store::KENSAKU_COUNT; ++i)
        if (loaded.keyword_history[i] != line_at(lines, size_t(i)))
            return at("kensaku: keyword changed:", i);

    const QByteArray saved = store::kensaku_bytes(loaded);
    if (lines.size() == size_t(store::KENSAKU_COUNT) && ends_in_crlf(bytes) && saved != bytes)
        return "kensaku: a well-formed history was not written back byte for byte";
    store::MemoStore again;
    store::load_kensaku(again, saved);
    if (again.keyword_history != loaded.keyword_history)
        return "kensaku: the saved history does not load back to the same keywords";
    return {};
}

std::string check_body(const QByteArray& bytes) {
    if (const std::string failure = check_body_limit(bytes); !failure.empty())
        return failure;
    if (bytes.size() > store::BODY_MAX_BYTES)
        return {};
    const QString body = text::body_text(bytes);
    if (!lines_end_in_crlf(body))
        return "body: a line end other than CR LF is left in the text";
    for (const Form& form : editor_forms(body))
        if (text::body_text(form.file) != body)
            return std::string("body: the text saved as ") + form.name +
                   " does not read back the same";
    return check_written_body(body);
}

std::string check_fixture(const QString& file_name, const QByteArray& bytes) {
    const QString kind = file_name.section(QLatin1Char('-'), 0, 0);
    if (kind == QLatin1String("ini"))
        return check_ini(bytes);
    if (kind == QLatin1String("index"))
        return check_index(bytes);
    if (kind == QLatin1String("bunrui"))
        return check_bunrui(bytes);
    if (kind == QLatin1String("kensaku"))
        return check_kensaku(bytes);
    if (kind == QLatin1String("body"))
        return check_body(bytes);
    return "fixture name names no store file: " + file_name.toStdString();
}

} // namespace stress
