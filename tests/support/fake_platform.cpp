/*
 * Expectations wait in two kinds of queue: scripts per window name, and message boxes in one queue
 * shared by all windows. An opening FakeWindow takes its script through takeScript, each box or
 * question goes through show, and the destructor reports what neither used up. Handlers given to
 * the platform are only stored; they run when the test calls filesChanged, runPending or
 * endFromOutside. The program owns the windows while the platform keeps raw pointers to them, so
 * the platform has to outlive every window it creates.
 */
#include "fake_platform.h"

#include "text/sjis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace fake {

namespace {

QString shown(const QByteArray& sjis) {
    return text::decode(sjis);
}

// Lines reach the platform's list only at endDocument, so a print job dropped halfway leaves no
// document. The reference points into the platform, which must outlive the printer.
class FakePrinter final : public ui::LinePrinter {
public:
    explicit FakePrinter(std::vector<std::vector<QString>>& documents) : m_documents(documents) {}
    void printLine(const QString& line) override { m_lines.push_back(line); }
    bool endDocument(QString&) override {
        m_documents.push_back(m_lines);
        return true;
    }

private:
    std::vector<std::vector<QString>>& m_documents;
    std::vector<QString> m_lines;
};

} // namespace

FakePlatform::FakePlatform() : m_now(QDate(2026, 12, 20), QTime(9, 30, 15)) {}

FakePlatform::~FakePlatform() {
    // takeScript leaves an emptied queue behind in the map, so a name counts as unopened only
    // while scripts remain in it.
    for (const auto& [name, scripts] : m_scripts)
        if (!scripts.empty())
            ADD_FAILURE() << "window " << name << " never opened for its script";
    for (const Message& message : m_expected)
        ADD_FAILURE() << "expected message never shown: " << shown(message.text).toStdString();
}

void FakePlatform::whenOpened(const std::string& window, Script script) {
    m_scripts[window].push_back(std::move(script));
}

void FakePlatform::expectMessage(const QByteArray& text, int style, const QByteArray& title) {
    m_expected.push_back({text, style, title});
}

FakeWindow* FakePlatform::window(const std::string& name) const {
    // createWindow appends, so searching from the back finds the newest of several windows with
    // one name.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if (name == (*it)->layout().name)
            return *it;
    return nullptr;
}

std::unique_ptr<ui::Window> FakePlatform::createWindow(const ui::WindowLayout& layout,
                                                       ui::Window*) {
    auto window = std::make_unique<FakeWindow>(*this, layout);
    m_windows.push_back(window.get());
    return window;
}

void FakePlatform::expectQuestion(const QByteArray& text, const QByteArray& title, bool yes) {
    m_expected.push_back({text, ui::MB_YESNO_NO_DEFAULT, title, yes});
}

void FakePlatform::messageBox(const QByteArray& text, int style, const QByteArray& title) {
    show(text, style, title);
}

bool FakePlatform::askYesNo(const QByteArray& text, const QByteArray& title) {
    // An unexpected question gets a default Message, which answers No.
    return show(text, ui::MB_YESNO_NO_DEFAULT, title).yes;
}

Message FakePlatform::show(const QByteArray& text, int style, const QByteArray& title) {
    // Recorded before any check, so shownMessages() also holds the boxes nobody expected.
    m_shown.push_back({text, style, title});
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected message box: " << shown(text).toStdString() << " / " << style
                      << " / " << shown(title).toStdString();
        return {};
    }
    // The front entry is used up even when it does not match. With A then B expected, showing B
    // first compares it with A and fails, and a later A is compared with B.
    Message expected = m_expected.front();
    m_expected.pop_front();
    if (!expected.text.isEmpty()) {
        EXPECT_EQ(shown(expected.text).toStdString(), shown(text).toStdString());
    }
    EXPECT_EQ(expected.style, style) << shown(text).toStdString();
    EXPECT_EQ(shown(expected.title).toStdString(), shown(title).toStdString())
        << shown(text).toStdString();
    return expected;
}

void FakePlatform::messageBoxText(const QString& text, int style, const QByteArray& title) {
    messageBox(text::encodeLossy(text), style, title);
}

std::optional<QByteArray> FakePlatform::clipboardText() {
    return m_clipboard;
}

std::unique_ptr<ui::LinePrinter> FakePlatform::startPrinting(QString& error) {
    if (!m_printerAvailable) {
        error = QStringLiteral("no printer");
        return nullptr;
    }
    return std::make_unique<FakePrinter>(m_printed);
}

bool FakePlatform::openWithAssociatedApp(const QString& path) {
    m_opened.push_back(path);
    return m_canOpenFiles;
}

ui::Rect FakePlatform::screen() const {
    // A screen of 1920 by 1080 pixels at 15 twips each: 28800 by 16200.
    return {0, 0, 1920 * 15, 1080 * 15};
}

std::vector<ui::Rect> FakePlatform::screenAreas() const {
    return m_screenAreas.empty() ? std::vector<ui::Rect>{screen()} : m_screenAreas;
}

void FakePlatform::endProgram() {
    m_ended = true;
}

void FakePlatform::endFromOutside() {
    // The save handler still sees ended() as false, so windows accept input while it runs. After
    // endProgram, or a second call, it does not run again.
    if (m_saveAtEnd && !m_ended)
        m_saveAtEnd();
    m_ended = true;
}

void FakePlatform::watchFiles(const std::vector<QString>& folders,
                              const std::vector<QString>& files, ui::FolderEvents events,
                              ui::Handler changed) {
    m_watchedFolders = folders;
    m_watchedFiles = files;
    m_watchedEvents = events;
    m_filesChanged = std::move(changed);
}

void FakePlatform::filesChanged() {
    ASSERT_TRUE(m_filesChanged) << "nothing watches the folder";
    // A copy, because the handler may call watchFiles again and so replace m_filesChanged while it
    // is running.
    const ui::Handler changed = m_filesChanged;
    changed();
}

void FakePlatform::runLater(int, ui::Handler handler) {
    // The delay is ignored: handlers run in the order they were put off, not by their times.
    m_later.push_back(std::move(handler));
}

int FakePlatform::runPending() {
    int ran = 0;
    // A handler that keeps putting itself off would never let a test end.
    for (; !m_later.empty() && ran < 100; ++ran) {
        // Taken off the queue before it runs, since the handler may itself call runLater. What it
        // adds runs in this same loop and counts towards the 100.
        const ui::Handler next = std::move(m_later.front());
        m_later.pop_front();
        next();
    }
    return ran;
}

bool FakePlatform::busy() const {
    // Closed windows stay in the list until they are destroyed, hence the isOpen test.
    for (const FakeWindow* window : m_windows)
        if (window->isOpen() && std::string_view(window->layout().name) != "Main_form")
            return true;
    return false;
}

QDateTime FakePlatform::now() const {
    return m_now;
}

std::optional<FakePlatform::Script> FakePlatform::takeScript(const std::string& window) {
    auto it = m_scripts.find(window);
    if (it == m_scripts.end() || it->second.empty())
        return std::nullopt;
    // Removed before the caller runs it, so a window of the same name opened from within the
    // script gets the next script.
    Script script = std::move(it->second.front());
    it->second.pop_front();
    return script;
}

void FakePlatform::forget(FakeWindow* window) {
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
}

} // namespace fake
