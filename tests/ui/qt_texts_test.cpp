/*
 * Opens the standard context menus of a one-line box and of a text area and checks that undo, cut,
 * copy and paste are worded in Japanese under a Japanese locale and in English under any other. An
 * environment variable can pin the locale first, so that a run started with the wrong one fails
 * instead of passing on the other wording.
 */
#include "ui_test_support.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace ui::qt::testing {
namespace {

using ui::ControlKind;

// Takes the menu over, since Qt leaves deleting a standard context menu to the caller, and frees
// it on return.
QStringList entries(std::unique_ptr<QMenu> menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// The context menu of a text box is Qt's own; it speaks the language of the locale.
// QT_TEXTS_LANGUAGE names the language a run is meant to see.
TEST(QtOwnTexts, ContextMenuOfATextBoxIsInTheLocalesLanguage) {
    const QString expected = qEnvironmentVariable("QT_TEXTS_LANGUAGE");
    // Unset or empty skips the check; otherwise a prefix is enough, so ja matches ja_JP.
    if (!expected.isEmpty()) {
        ASSERT_TRUE(QLocale().name().startsWith(expected)) << QLocale().name().toStdString();
    }
    const bool japanese = QLocale().language() == QLocale::Japanese;

    QtPlatform platform;
    std::unique_ptr<Window> window = platform.createWindow(
        dialog_layout({{"Text1", ControlKind::TextBox, {}, 0, 0, 2000, 300},
                       {"Text2", ControlKind::TextArea, {}, 0, 400, 2000, 900}}),
        nullptr);
    const QStringList line = entries(
        std::unique_ptr<QMenu>(child<QLineEdit>(*window, "Text1")->createStandardContextMenu()));
    const QStringList area = entries(std::unique_ptr<QMenu>(
        child<QPlainTextEdit>(*window, "Text2")->createStandardContextMenu()));
    for (const QStringList& menu : {line, area}) {
        const QString joined = menu.join(QLatin1Char('|'));
        const QStringList wanted =
            japanese ? QStringList{utf8(u8"元に戻す"), utf8(u8"切り取り"), utf8(u8"コピー"),
                                   utf8(u8"貼り付け")}
                     : QStringList{QStringLiteral("&Undo"), QStringLiteral("Cu&t"),
                                   QStringLiteral("&Copy"), QStringLiteral("&Paste")};
        // Looks for a part of the text, because Qt can append the shortcut to an entry after a
        // tab.
        for (const QString& entry : wanted)
            EXPECT_TRUE(joined.contains(entry)) << joined.toStdString();
    }
}

} // namespace
} // namespace ui::qt::testing
