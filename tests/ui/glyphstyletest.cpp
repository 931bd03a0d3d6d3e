// The small layout buttons keep their caption codes as their state but are
// drawn as glyphs: what shows is not the digit a plain button would print.
#include "ui/glyphstyle.h"
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
QImage drawn(QPushButton &b)
{
    b.resize(20, 20);
    return b.grab().toImage();
}
}

TEST(GlyphStyle, CodesAreDrawnAsGlyphsAndStayTheCaption)
{
    for (const char *code : {"5", "6", "3", "4", "1", "2", "0"}) {
        SCOPED_TRACE(code);
        QPushButton plain(QString::fromLatin1(code)), glyph(QString::fromLatin1(code));
        GlyphStyle::apply(&glyph);
        EXPECT_NE(drawn(plain), drawn(glyph));
        EXPECT_EQ(glyph.text(), QString::fromLatin1(code));
    }
    // A caption that is no code is drawn as it is.
    QPushButton plain(QStringLiteral("Back")), glyph(QStringLiteral("Back"));
    GlyphStyle::apply(&glyph);
    EXPECT_EQ(drawn(plain), drawn(glyph));
}
