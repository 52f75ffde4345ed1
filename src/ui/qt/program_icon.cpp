#include "ui/qt/program_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace ui::qt {

QIcon program_icon() {
    // Named as PNG and not guessed: guessing loads every image format plugin (SVG, JPEG, GIF
    // and more) before the first window only to ask each whether it reads the file.
    QImageReader reader(QStringLiteral(":/icons/tsuzurimaru.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace ui::qt
