#pragma once

class QWidget;

// A window's place and size as the settings keep them: whole twips.
struct WindowPlacement
{
    int left = 0, top = 0, width = 0, height = 0;

    // Moves and sizes the window to this placement.
    void applyTo(QWidget &window) const;
    // The window's place and size now.
    static WindowPlacement of(const QWidget &window);
};
