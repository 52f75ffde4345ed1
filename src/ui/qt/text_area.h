#pragma once

#include "ui/qt/edit_guard.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <vector>

namespace ui::qt {

// A box of several lines that refuses characters code page 932 lacks.
class TextArea final : public QPlainTextEdit {
    Q_OBJECT
public:
    TextArea(bool readOnly, std::function<void(char32_t)> complain, QWidget* parent);

    // The program's own text. A body read from its file may hold characters the code page
    // lacks; they are kept.
    void setBody(const QString& text);
    // What the box holds, once a change still waiting for its check is settled.
    const QTextDocument& settledDocument();
    // Inserts at the caret in place of the selection, as if typed, once a change still
    // waiting for its check is settled.
    void insertContent(const QString& text);
    // Marks the spans, given as positions in the text with CR LF line ends, and selects the
    // first; F3 and Shift+F3 select the next and the one before. A new text removes them.
    struct Span {
        qsizetype start;
        qsizetype length;
    };
    void setHighlights(const std::vector<Span>& spans);
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Input methods also ask by this name through the meta-object, past the virtual one.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectHit(std::size_t index);
    void stepHit(bool forward);

    EditGuard m_guard;
    std::vector<QTextCursor> m_hits;
};

} // namespace ui::qt
