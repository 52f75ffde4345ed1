#include "ui/qt/qt_translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui::qt {

void install_qt_translation(QCoreApplication& application) {
    const QLocale locale;
    if (locale.language() != QLocale::Japanese)
        return;
    // qtbase holds every text of the widgets the program uses; the whole "qt" catalogue
    // would also load those of modules it never links.
    auto* translator = new QTranslator(&application);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace ui::qt
