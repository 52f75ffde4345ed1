#pragma once

#include "fake_window.h"
#include "printers.h"
#include "ui/platform.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fake {

struct Message {
    QByteArray text;
    int style = 0;
    QByteArray title;
    bool yes = false; // a question's scripted answer

    bool operator==(const Message&) const = default;
};

// The window layer in memory. A test scripts what happens while a modal dialog is open
// and which message boxes it expects; anything left unused, or a message box it did not
// expect, fails the test.
class FakePlatform final : public ui::Platform {
public:
    using Script = std::function<void(FakeWindow&)>;

    FakePlatform();
    ~FakePlatform() override;

    // Runs script the next time the window of that name opens.
    void whenOpened(const std::string& window, Script script);
    // An empty text accepts any text (read it back from shownMessages()).
    void expectMessage(const QByteArray& text, int style, const QByteArray& title);
    // The same for a question (style MB_YESNO_NO_DEFAULT), answered Yes or No.
    void expectQuestion(const QByteArray& text, const QByteArray& title, bool yes);
    const std::vector<Message>& shownMessages() const { return m_shown; }

    // The newest open or closed window of that name that still exists, or null.
    FakeWindow* window(const std::string& name) const;

    void setClipboard(std::optional<QByteArray> text) { m_clipboard = std::move(text); }
    void setPrinterAvailable(bool available) { m_printerAvailable = available; }
    const std::vector<std::vector<QString>>& printedDocuments() const { return m_printed; }
    const std::vector<QString>& openedFiles() const { return m_opened; }
    // Whether the desktop has an application to open files with.
    void setCanOpenFiles(bool can) { m_canOpenFiles = can; }
    void setScreenAreas(std::vector<ui::Rect> areas) { m_screenAreas = std::move(areas); }
    void setNow(const QDateTime& now) { m_now = now; }
    bool ended() const { return m_ended; }
    // A desktop that gives windows no position, as Wayland does.
    void setPlacesWindows(bool places) { m_placesWindows = places; }
    // What a signal or the session manager does: the save handler, then the end.
    void endFromOutside();
    const std::vector<QString>& errorLines() const { return m_errorLines; }
    // What the watch of the folder tells, as after a change or when a window becomes active.
    void filesChanged();
    const std::vector<QString>& watchedFolders() const { return m_watchedFolders; }
    const std::vector<QString>& watchedFiles() const { return m_watchedFiles; }
    ui::FolderEvents watchedEvents() const { return m_watchedEvents; }
    // Runs what was put off with runLater, as the event loop would, until nothing is left;
    // answers how many ran.
    int runPending();

    // ui::Platform
    std::unique_ptr<ui::Window> createWindow(const ui::WindowLayout& layout,
                                             ui::Window* owner) override;
    void messageBox(const QByteArray& text, int style, const QByteArray& title) override;
    // Recorded as its Shift-JIS, "?" for each character the code page lacks.
    void messageBoxText(const QString& text, int style, const QByteArray& title) override;
    bool askYesNo(const QByteArray& text, const QByteArray& title) override;
    std::optional<QByteArray> clipboardText() override;
    std::unique_ptr<ui::LinePrinter> startPrinting(QString& error) override;
    bool openWithAssociatedApp(const QString& path) override;
    ui::Rect screen() const override;
    std::vector<ui::Rect> screenAreas() const override;
    bool placesWindows() const override { return m_placesWindows; }
    void endProgram() override;
    void onEndFromOutside(ui::Handler save) override { m_saveAtEnd = std::move(save); }
    void printError(const QString& line) override { m_errorLines.push_back(line); }
    QDateTime now() const override;
    void watchFiles(const std::vector<QString>& folders, const std::vector<QString>& files,
                    ui::FolderEvents events, ui::Handler changed) override;
    void runLater(int milliseconds, ui::Handler handler) override;
    // A dialog other than the main window is open.
    bool busy() const override;

private:
    friend class FakeWindow;
    std::optional<Script> takeScript(const std::string& window);
    // Records the box and checks it against the next one expected, which it answers.
    Message show(const QByteArray& text, int style, const QByteArray& title);
    void forget(FakeWindow* window);

    std::map<std::string, std::deque<Script>> m_scripts;
    std::deque<Message> m_expected;
    std::vector<Message> m_shown;
    std::vector<FakeWindow*> m_windows;
    std::optional<QByteArray> m_clipboard = QByteArray();
    bool m_printerAvailable = true;
    std::vector<std::vector<QString>> m_printed;
    std::vector<QString> m_opened;
    bool m_canOpenFiles = true;
    std::vector<ui::Rect> m_screenAreas;
    QDateTime m_now;
    bool m_ended = false;
    bool m_placesWindows = true;
    ui::Handler m_saveAtEnd;
    std::vector<QString> m_errorLines;
    std::vector<QString> m_watchedFolders;
    std::vector<QString> m_watchedFiles;
    ui::FolderEvents m_watchedEvents = ui::FolderEvents::Sent;
    ui::Handler m_filesChanged;
    std::deque<ui::Handler> m_later;
};

} // namespace fake
