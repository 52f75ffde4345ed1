#pragma once

#include "ui/platform.h"

#include <memory>
#include <optional>

namespace ui::qt {

class Session;

// The window layer on Qt Widgets; one per program, made once the QApplication exists.
class QtPlatform final : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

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
    void endProgram() override;
    QDateTime now() const override;

private:
    std::shared_ptr<Session> m_session;
    std::optional<QString> m_pdfPath;
};

} // namespace ui::qt
