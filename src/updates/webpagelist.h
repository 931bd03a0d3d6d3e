#pragma once
#include <QString>
#include <vector>

// The user's list of web pages behind the weather tab's page buttons, and
// the placement rules of those buttons and of the set-up window's rows.
namespace WebPageList {

struct Entry
{
    QString name;
    QString address;
};

// Save: rows with an empty (trimmed) name or address are dropped, the kept
// entries close up in row order and are stored trimmed. Rows from index 1.
std::vector<Entry> kept(const std::vector<Entry> &rows);

// Twips.
constexpr int rowTop(int i) { return 330 * i + 200; }        // name and address boxes
constexpr int deleteTop(int i) { return 330 * i + 230; }     // the "X" button
constexpr int buttonTop(int setupButtonTop, int i) { return setupButtonTop + 420 * i; }
// The weather page's "Web Setup" button; the page buttons stack below it,
// at start-up as after the set-up window.
constexpr int setupButtonTop = 1920;
constexpr int startupButtonTop(int i) { return setupButtonTop + 420 * i; }

} // namespace WebPageList
