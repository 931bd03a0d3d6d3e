/*
 * Lays text lines down the page one below the other, measuring each one wrapped before it is drawn
 * and starting a new page when it would cross the bottom edge.
 */
#include "messages/mailprint.h"
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

bool printFixedPitchLines(QPrinter &printer, const QStringList &lines)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    painter.setFont(font);
    const QRect page = painter.viewport();
    // Measured for the printer, whose resolution differs from the screen's.
    const int lineHeight = QFontMetrics(font, &printer).lineSpacing();
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;
    int y = 0;
    for (const QString &line : lines) {
        const QString text = line.isEmpty() ? QStringLiteral(" ") : line;
        const QRect need = painter.boundingRect(QRect(0, 0, page.width(), page.height()), flags, text);
        const int height = std::max(need.height(), lineHeight);
        // The test for y > 0 keeps a line taller than the page from leaving an empty page before
        // it.
        if (y > 0 && y + height > page.height()) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(QRect(0, y, page.width(), height), flags, text);
        y += height;
    }
    return painter.end();
}
