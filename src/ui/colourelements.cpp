/*
 * Fixed table of the colour choices, with pure functions that read it or convert values for it;
 * nothing here touches a widget or changes state. An entry ties a caption to the setting that
 * holds its colour, the controls it paints and its place in the window's grid. Callers look an
 * entry up by caption, then expand its control string into object names. The colour, tab step and
 * grid helpers work on their arguments alone, so no call order matters.
 */
#include "ui/colourelements.h"
#include "core/settings.h"
#include <QRegularExpression>
#include <algorithm>

namespace ColourElements {

namespace {
using P = Paint;
// clang-format off
const std::array<Element, 22> kElements = {{
    {0,  "Raw",            &Settings::ColourRaw,        P::Back, "Text2 txtCmdLine", -1, 16777152, 0, 0},
    {1,  "Settings",       &Settings::ColourSettings,   P::Back,
         "txtMyName(0..1) txtMyQTH(0..1) txtMyHomeNode(0..1) txtMyEmail(0..1) txtMyQRA(0..1) txtMyLocation(0) txtMacro(0..9)",
         0, 16777215, 0, 5},
    {2,  "Dx Background",  &Settings::ColourDx,         P::Back, "RtbDx optBand(0)", 5, 16777152, 1, 5},
    {3,  "WWV",            &Settings::ColourWWV,        P::Back, "txtWWV", 6, 16777152, 2, 0},
    {4,  "Talk",           &Settings::ColourTalk,       P::Back, "txttalk", 4, 12648384, 3, 1},
    {5,  "Ann",            &Settings::ColourAnn,        P::Back, "rtbAnnounce", 8, 16777152, 2, 2},
    {6,  "Wx",             &Settings::ColourWx,         P::Back, "rtbWx", 9, 12648384, 2, 3},
    {7,  "Mail",           &Settings::ColourMail,       P::Back, "lstDir", 10, 12640511, 3, 0},
    {8,  "Band Pass",      &Settings::ColourBandPass,   P::Back, "Text1(60..149)", 3, 12517052, 1, 0},
    {9,  "Users",          &Settings::ColourLocals,     P::Back, "lstLocalUpdate(0) lstLocalUsers", 4, 12640511, 0, 6},
    {10, "Talk To",        &Settings::ColourTalkTalkee, P::Back, "txtTalkee(0)", 4, 16777152, 3, 2},
    {11, "Talk Msg",       &Settings::ColourTalkMsg,    P::Back, "txtComments", 4, 12648384, 3, 3},
    {13, "Node Conn",      &Settings::NodeConnColour,   P::NodeState, "", -1, 16777152, 0, 2},
    {14, "Node Trying",    &Settings::NodeTryingColour, P::NodeState, "", -1, 8454143, 0, 3},
    {15, "Node Disc",      &Settings::NodeDiscColour,   P::NodeState, "", -1, 255, 0, 4},
    {16, "Dx Font  (bands can be different)", nullptr,  P::BandText, "", 5, 0, 1, 6},
    {17, "Band Reject",    &Settings::ColourBandReject, P::Back, "Text1(60..149)", 3, 14146559, 1, 1},
    {18, "Missed 1",       &Settings::ColourMissed1,    P::Back, "Text1(0..29)", 3, 12517052, 1, 2},
    {19, "Missed 2",       &Settings::ColourMissed2,    P::Back, "Text1(0..29)", 3, 15925232, 1, 3},
    {20, "Login Msg",      &Settings::ColourLoginMsg,   P::Back, "rtbLoginMsg", 7, 16777152, 2, 1},
    {21, "Raw Text",       &Settings::ColourRawText,    P::Fore, "Text2 txtCmdLine", -1, 16777152, 0, 1},
    {22, "Form",           &Settings::ColourForm,       P::Inert, "", -1, 16777215, 1, 4},
}};
// clang-format on
}

const std::array<Element, 22> &elements() { return kElements; }

const Element *find(const QString &name)
{
    // Index numbers skip 12, so an entry's position in the array is not its index; the search goes
    // by caption, case included.
    for (const Element &e : kElements)
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

QStringList controlNames(const Element &e)
{
    // Anchored at both ends, so a single member such as "txtMyLocation(0)" fails to match and
    // passes through whole.
    static const QRegularExpression run(QStringLiteral("^(\\w+)\\((\\d+)\\.\\.(\\d+)\\)$"));
    QStringList names;
    for (const QString &part : QString::fromLatin1(e.controls).split(u' ', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = run.match(part);
        if (!m.hasMatch()) {
            names << part;
            continue;
        }
        // Both ends count: "txtMyName(0..1)" gives "txtMyName(0)" and "txtMyName(1)", the form
        // ControlArray gives its members' object names.
        for (int i = m.captured(2).toInt(); i <= m.captured(3).toInt(); ++i)
            names << QStringLiteral("%1(%2)").arg(m.captured(1)).arg(i);
    }
    return names;
}

int dialogDefault(const QString &name)
{
    const Element *e = find(name);
    return e && e->paint != Paint::Inert ? e->dialogDefault : 16777215;
}

int storedColour(int colour) { return colour == 0 ? 1 : colour; }

Rgb ColorCodeToRGB(int colour)
{
    // Must come before the split, since % on a negative number gives a negative remainder.
    if (colour < 0)
        colour = 0;
    // For example, 12648384 splits into red 192, green 255, blue 192.
    return {colour % 256, (colour / 256) % 256, (colour / 65536) % 256};
}

float tabCorrectionStep(float TabCorrection, int Index)
{
    switch (Index) {
    case 0: return TabCorrection + 0.001f;
    case 1: return TabCorrection - 0.001f;
    // The current value is dropped here, not adjusted.
    default: return 1.0f;
    }
}

std::array<int, 4> gridLefts(const std::array<int, 4> &widest)
{
    std::array<int, 4> lefts = {120, 1560, 2760, 3840};
    // Goes left to right because each column builds on the one already moved. With widths 1500,
    // 1000 and 1000 the second column moves from 1560 to 1680, while the third needs only 2740 and
    // stays at 2760. The last width is not read, as no column follows it.
    for (size_t i = 1; i < lefts.size(); ++i)
        lefts[i] = std::max(lefts[i], lefts[i - 1] + widest[i - 1] + 60);
    return lefts;
}

} // namespace ColourElements
