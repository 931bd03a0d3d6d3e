#include "ui/strippaintstyle.h"
#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QWidget>
#include <cmath>
#include <cstring>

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

// Everything a scroll bar's or a frame's drawing is made from: the same key,
// the same pixels. Empty for a control of another kind.
QString drawingKey(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter)
{
    QString key = QStringLiteral("StripPaintStyle");
    const auto add = [&key](qint64 n) { key += QLatin1Char(':') + QString::number(n); };
    add(control);
    add(option->rect.width());
    add(option->rect.height());
    add(qRound(painter->device()->devicePixelRatioF() * 100));
    add(option->state);
    add(option->direction);
    add(option->palette.cacheKey());
    add(option->subControls);
    add(option->activeSubControls);
    if (const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option)) {
        add(box->features);
        add(box->textAlignment);
        add(box->textColor.rgba());
        add(box->lineWidth);
        add(box->midLineWidth);
        key += QLatin1Char(':') + box->text;
    } else if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
        add(bar->orientation);
        add(bar->minimum);
        add(bar->maximum);
        add(bar->sliderPosition);
        add(bar->sliderValue);
        add(bar->singleStep);
        add(bar->pageStep);
        add(bar->upsideDown);
        add(bar->tickPosition);
        add(bar->tickInterval);
    } else {
        return QString();
    }
    return key + QLatin1Char(':') + painter->font().key();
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

QImage StripPaintStyle::drawnStrip(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                   const QWidget *widget, const QRect &strip) const
{
    const qreal ratio = painter->device()->devicePixelRatioF();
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
    return image;
}

QPixmap StripPaintStyle::drawnWhole(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget, const QString &key) const
{
    QPixmap drawn;
    if (QPixmapCache::find(key, &drawn))
        return drawn;
    const QRect &rect = option->rect;
    QImage whole;
    for (int top = rect.top(); top <= rect.bottom(); top += kStripRows) {
        const QRect strip(rect.left(), top, rect.width(), std::min(kStripRows, rect.bottom() + 1 - top));
        const QImage part = drawnStrip(control, option, painter, widget, strip);
        if (whole.isNull()) {
            whole = QImage(rect.size() * part.devicePixelRatio(), part.format());
            whole.setDevicePixelRatio(part.devicePixelRatio());
        }
        const int firstRow = int((top - rect.top()) * part.devicePixelRatio());
        for (int row = 0; row < part.height(); ++row)
            std::memcpy(whole.scanLine(firstRow + row), part.constScanLine(row), size_t(part.bytesPerLine()));
    }
    drawn = QPixmap::fromImage(std::move(whole));
    QPixmapCache::insert(key, drawn);
    return drawn;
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
    // A frame is repainted under its counts as they change, the DX pane's
    // scroll bar at every write of the pane, and each mostly looks as it
    // did: the drawing is kept while it looks the same and copied where
    // the control shows.
    const QString key = drawingKey(control, option, painter);
    const QPixmap whole = key.isEmpty() ? QPixmap() : drawnWhole(control, option, painter, widget, key);
    const qreal ratio = painter->device()->devicePixelRatioF();
    for (int top = area.top(); top <= area.bottom(); top += kStripRows) {
        const QRect strip(area.left(), top, area.width(), std::min(kStripRows, area.bottom() + 1 - top));
        if (whole.isNull()) {
            painter->drawImage(strip.topLeft(), drawnStrip(control, option, painter, widget, strip));
        } else {
            const QRectF source(0, (top - option->rect.top()) * ratio, strip.width() * ratio, strip.height() * ratio);
            painter->drawPixmap(QPointF(strip.topLeft()), whole, source);
        }
    }
}
