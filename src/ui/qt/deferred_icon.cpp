/*
 * Puts off making an icon until it is first needed: painting, pixmaps, sizes and the null test all
 * go through icon(), which runs the maker once and keeps the result.
 */
#include "ui/qt/deferred_icon.h"

#include <QPainter>

namespace ui::qt {

DeferredIcon::DeferredIcon(std::function<QIcon()> make) : m_make(std::move(make)) {}

const QIcon& DeferredIcon::icon() {
    if (!m_icon)
        m_icon = m_make();
    return *m_icon;
}

void DeferredIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                         QIcon::State state) {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap DeferredIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return icon().pixmap(size, mode, state);
}

QPixmap DeferredIcon::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                   qreal scale) {
    return icon().pixmap(size, scale, mode, state);
}

QSize DeferredIcon::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return icon().actualSize(size, mode, state);
}

QList<QSize> DeferredIcon::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return icon().availableSizes(mode, state);
}

// Only the real icon can answer this, so even asking makes it.
bool DeferredIcon::isNull() {
    return icon().isNull();
}

QString DeferredIcon::key() const {
    return QStringLiteral("DeferredIcon");
}

// A copy shares an icon already made; otherwise it makes its own later, so the maker may run once
// for each copy.
QIconEngine* DeferredIcon::clone() const {
    auto* copy = new DeferredIcon(m_make);
    copy->m_icon = m_icon;
    return copy;
}

} // namespace ui::qt
