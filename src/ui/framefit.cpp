/*
 * Enlarges a container widget so that its shown children end a margin inside it, comparing in
 * pixels.
 */
#include "ui/framefit.h"
#include "ui/twips.h"
#include <QWidget>
#include <algorithm>

void FrameFit::growToHold(QWidget *frame, double marginTwips)
{
    if (!frame)
        return;
    int right = 0, bottom = 0;
    // isHidden does not depend on the frame being on screen, so members count even before the
    // window is shown.
    for (const QWidget *w : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && !w->isWindow()) {
            right = std::max(right, w->x() + w->width());
            bottom = std::max(bottom, w->y() + w->height());
        }
    const int width = std::max(frame->width(), right + Twips::toPixelsX(frame, marginTwips));
    const int height = std::max(frame->height(), bottom + Twips::toPixelsY(frame, marginTwips));
    if (width != frame->width() || height != frame->height())
        frame->resize(width, height);
}
