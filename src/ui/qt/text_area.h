#pragma once

#include "ui/qt/edit_guard.h"

#include <QPlainTextEdit>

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
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Input methods also ask by this name through the meta-object, past the virtual one.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    EditGuard m_guard;
};

} // namespace ui::qt
