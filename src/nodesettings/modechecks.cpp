/*
 * Names the spot-mode boxes and lays them out in two columns. SetupModeChecks uses box 0 as the
 * pattern, creates the boxes the window lacks and then places, labels and shows each one.
 */
#include "nodesettings/modechecks.h"
#include "program/program.h"
#include "nodesettings/formprofilewindow.h"
#include "nodesettings/nodesettings.h"
#include "ui/form1.h"
#include "ui/captionfit.h"
#include <algorithm>
#include "ui/twips.h"
#include <QCheckBox>

namespace ModeChecks {

std::array<QString, Count> names()
{
    return {QStringLiteral("CW"),  QStringLiteral("RTTY"),   QStringLiteral("PSK"),
            QStringLiteral("FT4"), QStringLiteral("FT8"),    QStringLiteral("MSK144"),
            QStringLiteral("BEACON")};
}

std::array<Place, Count> places(int left0)
{
    constexpr int top0 = 240, step = 240, secondLeft = 1100;
    std::array<Place, Count> out{};
    for (int i = 0; i <= 3; ++i)
        out[size_t(i)] = {left0, top0 + step * i};
    // The second column borrows the tops of the first: box 3 stands at 240 + 3 * 240 = 960, box 5
    // at box 1's 480.
    for (int i = 4; i <= 6; ++i)
        out[size_t(i)] = {secondLeft, out[size_t(i - 4)].top};
    return out;
}

}

void NodeSettings::SetupModeChecks()
{
    SpotModeNames = ModeChecks::names();
    auto *first = qobject_cast<QCheckBox *>(profileWindow_->find("ChkMode", 0));
    if (!first || !first->parentWidget())
        return; // the window has no mode boxes to copy
    // Box 0's own left is the anchor, so the loop moves it only vertically.
    const int left0 = int(Twips::fromPixelsX(first, first->x()));
    const auto places = ModeChecks::places(left0);
    for (int i = 0; i < ModeChecks::Count; ++i) {
        QCheckBox *box = i == 0 ? first : qobject_cast<QCheckBox *>(profileWindow_->find("ChkMode", i));
        if (!box) {
            // A copy of box 0: same parent, size and font, a member of the
            // window's box array from now on.
            box = program_.form1().ChkMode.load(i, new QCheckBox(first->parentWidget()));
            box->setFont(first->font());
            box->resize(first->size());
        }
        box->move(Twips::toPixelsX(box, places[size_t(i)].left), Twips::toPixelsY(box, places[size_t(i)].top));
        // Text and font must be in place before the caption is measured. Box 0 comes first, so its
        // fitted width is the minimum for the others.
        box->setText(SpotModeNames[size_t(i)]);
        // As wide as its mode's name needs.
        box->resize(std::max(first->width(), CaptionFit::captionWidth(box)), box->height());
        // A widget added to a parent already on screen stays hidden until it is shown.
        box->show();
    }
}
