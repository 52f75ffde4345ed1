#pragma once

#include "ui/window.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ui {

// Message box styles, as the handlers request them.
inline constexpr int MB_OK = 0;
inline constexpr int MB_STOP = 16;
// A question with Yes and No, the warning icon, and No the default button.
inline constexpr int MB_YESNO_NO_DEFAULT = 4 + 48 + 256;

// The default printer driven line by line.
class LinePrinter {
public:
    virtual ~LinePrinter() = default;
    virtual void printLine(const QString& line) = 0;
    // Hands the document to the printer; false with a reason when the job failed.
    virtual bool endDocument(QString& error) = 0;
};

// Whether a folder's file system tells of changes: a network or FUSE file system does not
// tell of those made on another machine.
enum class FolderEvents { Sent, NotSent };

class Platform {
public:
    virtual ~Platform() = default;

    // The window is owned by the caller; dialogs open over owner.
    virtual std::unique_ptr<Window> createWindow(const WindowLayout& layout, Window* owner) = 0;
    // An empty title shows the window layer's default title.
    virtual void messageBox(const QByteArray& text, int style, const QByteArray& title) = 0;
    // For a message that names a character code page 932 lacks, as the user saw it.
    virtual void messageBoxText(const QString& text, int style, const QByteArray& title) = 0;
    // Asks a question in the style MB_YESNO_NO_DEFAULT; true for Yes.
    virtual bool askYesNo(const QByteArray& text, const QByteArray& title) = 0;
    // Nothing when the clipboard holds a character code page 932 lacks (the user is told).
    virtual std::optional<QByteArray> clipboardText() = 0;
    // Nothing, with a reason, when there is no printer to print on.
    virtual std::unique_ptr<LinePrinter> startPrinting(QString& error) = 0;
    // Asks the desktop to open the file with its associated application; not waited for.
    // False when the desktop has nothing to open it with.
    virtual bool openWithAssociatedApp(const QString& path) = 0;
    // Width and height of the screen, in twips.
    virtual Rect screen() const = 0;
    // The part of every screen that windows may take, in twips: the outer frame of a
    // window that is to be seen lies within one of them.
    virtual std::vector<Rect> screenAreas() const = 0;
    // Whether the desktop lets the program read and set where its windows stand; a
    // Wayland desktop keeps that to itself.
    virtual bool placesWindows() const = 0;
    // Ends the program at once: no further handler runs.
    virtual void endProgram() = 0;
    // Runs save when the program is ended from outside (SIGTERM, SIGHUP, SIGINT, or the
    // session manager at the end of the session). It must not ask anything: no one is
    // there to answer. After a signal the program ends once it returns.
    virtual void onEndFromOutside(Handler save) = 0;
    // A line for standard error, where the session's log keeps what no window can show.
    virtual void printError(const QString& line) = 0;
    virtual QDateTime now() const = 0;

    // Calls changed from the event loop, once for a burst of changes, when an entry of one of
    // the folders or one of the files changes, also when a file is replaced by renaming
    // another over it; and when a window of the program becomes active, since a network file
    // system tells of no change. Where the folders send no events, it also calls changed a
    // few seconds after each activation, and while a window of the program is active it
    // looks at the folders and files every few seconds and calls changed when one changed.
    virtual void watchFiles(const std::vector<QString>& folders, const std::vector<QString>& files,
                            FolderEvents events, Handler changed) = 0;
    // Calls handler once from the event loop, after the given time.
    virtual void runLater(int milliseconds, Handler handler) = 0;
    // Whether a handler is running or a dialog or a message box of the program is open: the
    // store may then be in the middle of a change.
    virtual bool busy() const = 0;
};

} // namespace ui
