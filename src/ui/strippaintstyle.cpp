#include "ui/strippaintstyle.h"
#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QWidget>
#include <cmath>

namespace {

// The rows of the control that painting may reach: those of the widget's
// paint region and of any clip set on the painter, in the painter's
// coordinates. Strips are drawn only where the control shows, across its
// whole width (the style's shading is laid out across it).
QRect visibleRows(QPainter *painter, const QRect &rect)
{
    QRect area = rect;
    if (painter->hasClipping())
        area &= painter->clipBoundingRect().toAlignedRect();
    const QRegion system = painter->paintEngine() ? painter->paintEngine()->systemClip() : QRegion();
    if (!system.isEmpty()) {
        bool invertible = false;
        const QTransform toLogical = painter->deviceTransform().inverted(&invertible);
        if (invertible)
            area &= toLogical.mapRect(QRectF(system.boundingRect())).toAlignedRect();
    }
    return QRect(rect.left(), area.top(), rect.width(), area.height());
}

// Whether strips drawn apart and copied give the pixels drawing in place
// would: whole device pixels, the painter's plain composition and opacity,
// and no rotation or scaling of its own.
bool stripsMatch(QPainter *painter)
{
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QTransform &world = painter->worldTransform();
    return world.type() <= QTransform::TxTranslate && world.dx() == std::floor(world.dx())
           && world.dy() == std::floor(world.dy()) && ratio == std::floor(ratio)
           && painter->compositionMode() == QPainter::CompositionMode_SourceOver && painter->opacity() == 1.0;
}
}

StripPaintStyle::StripPaintStyle(QStyle *base) : QProxyStyle(base) {}

void StripPaintStyle::install()
{
    if (dynamic_cast<StripPaintStyle *>(QApplication::style()))
        return;
    // The proxy takes a style of its own kind: the application deletes the
    // one it has when it is given another.
    QApplication::setStyle(new StripPaintStyle(QStyleFactory::create(QApplication::style()->name())));
}

void StripPaintStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                         QPainter *painter, const QWidget *widget) const
{
    const bool tall = (control == CC_ScrollBar || control == CC_GroupBox) && option->rect.height() > kStripRows;
    if (!tall || !painter->isActive() || !stripsMatch(painter)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect area = visibleRows(painter, option->rect);
    const qreal ratio = painter->device()->devicePixelRatioF();
    for (int top = area.top(); top <= area.bottom(); top += kStripRows) {
        const QRect strip(area.left(), top, area.width(), std::min(kStripRows, area.bottom() + 1 - top));
        QImage image(strip.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter stripPainter(&image);
        stripPainter.setRenderHints(painter->renderHints());
        stripPainter.setFont(painter->font());
        stripPainter.setPen(painter->pen());
        stripPainter.setBrush(painter->brush());
        stripPainter.setBackground(painter->background());
        stripPainter.setLayoutDirection(painter->layoutDirection());
        stripPainter.translate(-strip.topLeft());
        stripPainter.setBrushOrigin(painter->brushOrigin());
        QProxyStyle::drawComplexControl(control, option, &stripPainter, widget);
        stripPainter.end();
        painter->drawImage(strip.topLeft(), image);
    }
}
