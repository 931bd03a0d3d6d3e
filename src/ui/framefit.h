#pragma once

class QWidget;

// Frames that hold their members: a member placed by a rule past its
// frame's edge would be cut there, so the frame grows instead.
namespace FrameFit {
// Grows the frame (never shrinks it) so that every member it shows ends a
// margin (twips) inside it.
void growToHold(QWidget *frame, double marginTwips = 120);
}
