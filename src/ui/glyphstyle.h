#pragma once

class QAbstractButton;

// The small layout buttons keep the symbol-font caption codes as the state
// the code tests ("5" up, "6" down, "3" left, "4" right, "1" maximise, "2"
// restore, "0" minimise); the button is drawn with the glyph the code
// stands for, so no bare digit shows.
namespace GlyphStyle {
void apply(QAbstractButton *button);
}
