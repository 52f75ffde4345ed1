#pragma once

#include "ui/platform.h"
#include "ui/qt/desktop.h"

#include <memory>
#include <optional>

namespace ui::qt {

class Session;
class FolderWatch;

// The window layer on Qt Widgets; one per program, made once the QApplication exists.
class QtPlatform final : public Platform {
public:
    explicit QtPlatform(Desktop desktop = Desktop::ofThisSession());
    ~QtPlatform() override;

    // The program is ended from outside: saves without asking, then, when endNow, ends.
    // The session manager ends the program itself once it has saved.
    void endFromOutside(bool endNow);
    bool ended() const;

    // From now on print jobs write a PDF file at path instead of going to the printer.
    void printToPdf(const QString& path);

    std::unique_ptr<Window> createWindow(const WindowLayout& layout, Window* owner) override;
    void messageBox(const QByteArray& text, int style, const QByteArray& title) override;
    void messageBoxText(const QString& text, int style, const QByteArray& title) override;
    bool askYesNo(const QByteArray& text, const QByteArray& title) override;
    std::optional<QByteArray> clipboardText() override;
    std::unique_ptr<LinePrinter> startPrinting(QString& error) override;
    bool openWithAssociatedApp(const QString& path) override;
    Rect screen() const override;
    std::vector<Rect> screenAreas() const override;
    bool placesWindows() const override;
    void endProgram() override;
    void onEndFromOutside(Handler save) override;
    void printError(const QString& line) override;
    QDateTime now() const override;
    void watchFiles(const std::vector<QString>& folders, const std::vector<QString>& files,
                    FolderEvents events, Handler changed) override;
    void runLater(int milliseconds, Handler handler) override;
    bool busy() const override;

private:
    std::shared_ptr<Session> m_session;
    std::optional<QString> m_pdfPath;
    Handler m_saveAtEnd;
    std::unique_ptr<FolderWatch> m_watch;
};

} // namespace ui::qt
