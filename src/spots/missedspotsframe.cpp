/*
 * Creates the buttons and read-only result boxes by index, so the number passed to cmdMissed_Click
 * or show is the one the control was loaded under.
 */
#include "spots/missedspotsframe.h"
#include "spots/spots.h"
#include "ui/events.h"
#include "ui/twips.h"

void MissedSpotsFrame::build(QWidget *frame, Spots &spots)
{
    const char *const captions[] = {"Test", "Execute"};
    for (int i = 0; i < 2; ++i) {
        QPushButton *b = cmdMissed.load(i, new QPushButton(QString::fromLatin1(captions[i]), frame));
        Twips::place(b, 2520 + 720 * i, 3060, 700, 330);
        // The lambda holds spots by reference, so spots must outlive the buttons; i is copied
        // because the loop changes it.
        Events::onButtonClick(b, [&spots, i] { spots.cmdMissed_Click(i); });
    }
    const QString processing = QStringLiteral("Time for Cluster to Process the Missed Spots");
    for (int i = 0; i < 4; ++i) {
        QLineEdit *box = Text3.load(i, new QLineEdit(frame));
        box->setReadOnly(true);
        box->setToolTip(i == 1 ? QStringLiteral("Number of spots received") : processing);
        Twips::place(box, 2520 + 720 * (i % 2), 3450 + 330 * (i / 2), 700, 285);
    }
}

void MissedSpotsFrame::show(int i, const QString &text)
{
    if (QLineEdit *box = Text3[i])
        box->setText(text);
}
