#pragma once
#include "ui/controlarray.h"
#include <QLineEdit>
#include <QPushButton>

class QWidget;
class Spots;

// The spot road's own controls in the "Missed Spots" frame of the Bands page:
// the buttons "Test" (cmdMissed(0), the missed-spots request) and "Execute"
// (cmdMissed(1), the node's command time) and the result boxes Text3(0..3):
// the node's answering time, the line count, the command time, and the
// answering time less the command time. The listing and the requests write
// the boxes through these arrays, never by looking a name up.
struct MissedSpotsFrame
{
    ControlArray<QPushButton> cmdMissed{QStringLiteral("cmdMissed")};
    ControlArray<QLineEdit> Text3{QStringLiteral("Text3")};

    // Creates the controls in the frame and connects the buttons to the
    // spot road's handlers.
    void build(QWidget *frame, Spots &spots);
    // Shows a result in box i (0..3).
    void show(int i, const QString &text);
};
