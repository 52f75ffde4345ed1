#include "loader_checks.h"

#include "store/limits.h"
#include "store/loading.h"
#include "store/memo_store.h"
#include "store/store_files.h"
#include "text/body_text.h"
#include "text/sjis.h"

#include <QFile>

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

// The value of a plain " 123 " line, which every reader must agree on.
std::optional<int> plain_number(const QByteArray& line) {
    if (line.size() < 3 || line.size() > 11 || !line.startsWith(' ') || !line.endsWith(' '))
        return std::nullopt;
    int value = 0;
    for (qsizetype i = 1; i + 1 < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9')
            return std::nullopt;
        value = value * 10 + (line[i] - '0');
    }
    return value;
}

bool number_agrees(const QByteArray& line, int value) {
    const std::optional<int> plain = plain_number(line);
    return !plain || *plain == value;
}

std::string at(const char* what, size_t index) {
    return std::string(what) + " " + std::to_string(index);
}

} // namespace

std::string check_ini(const QByteArray& bytes) {
    const Lines lines = crlf_lines(bytes);
    store::MemoStore loaded;
    const std::optional<store::WindowPlacement> placement = store::load_ini(loaded, bytes);
    for (size_t i = 0; i < 2; ++i)
        if (loaded.reserved_lines[i] != line_at(lines, i))
            return at("ini: reserved line changed:", i + 1);
    if (!number_agrees(line_at(lines, 2), loaded.last_memo_no))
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
        if (!number_agrees(lines[3 + i], numbers[i]))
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
    bool canonical = ends_in_crlf(bytes) && lines.size() % 6 == 0;
    for (size_t r = 0; r < records; ++r) {
        const store::MemoRecord& memo = loaded.memos[r + 1];
        const size_t first = 6 * r;
        if (memo.hiduke != line_at(lines, first) || memo.bunrui != line_at(lines, first + 1) ||
            memo.title != line_at(lines, first + 2) || memo.kousin != line_at(lines, first + 4) ||
            memo.secret != line_at(lines, first + 5))
            return at("index: a text of record", r + 1) + " changed";
        if (memo.memo_no < 0 || !number_agrees(line_at(lines, first + 3), memo.memo_no))
            return at("index: memo number misread in record", r + 1);
        if (memo.memo_no > loaded.last_memo_no)
            return at("index: counter below the memo number of record", r + 1);
        canonical = canonical && line_at(lines, first + 3) == number_line(memo.memo_no);
    }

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

std::string check_body(const QString& folder, const QByteArray& bytes) {
    store::MemoStore s;
    s.base_dir = folder;
    QFile file(store::body_path(s, 1));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        return "body: the test could not write the body file";
    file.close();

    const store::BodyRead read = store::read_body(s, 1);
    if (store::read_body_file(s, 1).bytes != bytes)
        return "body: the whole file was not read back";
    if (bytes.size() > store::BODY_MAX_BYTES)
        return read.status == store::BodyRead::Status::TooLarge && read.bytes.isEmpty()
                   ? std::string()
                   : "body: an oversized body was not refused";
    if (read.status != store::BodyRead::Status::Ok || read.bytes != bytes)
        return "body: the body read is not the file";
    const QString body = text::body_text(bytes);
    const text::Encoded encoded = text::encode(body);
    if (encoded.refused || encoded.bytes.size() + 2 > store::BODY_MAX_BYTES)
        return {};
    if (!store::write_body(s, 1, encoded.bytes).ok)
        return "body: the body could not be written back";
    const store::BodyRead again = store::read_body(s, 1);
    if (again.status != store::BodyRead::Status::Ok || text::body_text(again.bytes) != body)
        return "body: a written body does not read back the same";
    return {};
}

std::string check_fixture(const QString& file_name, const QByteArray& bytes,
                          const QString& body_folder) {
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
        return check_body(body_folder, bytes);
    return "fixture name names no store file: " + file_name.toStdString();
}

} // namespace stress
