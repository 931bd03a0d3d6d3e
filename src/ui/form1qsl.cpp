// The LoTW/eQSL key labels of the DX page and the notice that a kept web
// page was dropped.
#include "ui/form1.h"
#include "ui/twips.h"
#include <QGroupBox>
#include <QLabel>

void Form1::buildQslLegends()
{
    const char *const legends[] = {"+ LoTW", nullptr, "- eQSL", "= both"};
    for (int i : {0, 2, 3}) {
        auto *l = lblDX.load(i, new QLabel(QString::fromLatin1(legends[i]), fraLoTWetc));
        l->setAlignment(Qt::AlignCenter);
        Twips::place(l, 60, 180 + 240 * (i == 0 ? 0 : i - 1), 1800, 225);
    }
    auto *notice = lblCluster.load(2, new QLabel(QStringLiteral("Internet Cache Cleared"), client_));
    Twips::place(notice, 1920, 0, 2400, 255);
    notice->hide();
}
