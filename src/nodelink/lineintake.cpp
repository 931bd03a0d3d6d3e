#include "core/busyflag.h"
#include "program/core.h"
#include "program/program.h"
#include "localclients/localclientlinehome.h"
#include "nodelink/nodelink.h"
#include "platform/commcontrol.h"
#include "platform/cp1252.h"
#include "platform/vbtimer.h"
#include "platform/winsockcontrol.h"
#include "ui/form1.h"
#include <QLabel>
#include <QSysInfo>
#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The prompts that end a line before login, compared with the start of the
// upper-cased buffer (filler blanks included).
struct PromptRule
{
    const char *text;
    int length;
    enum { None, PasswordIfSet, PasswordAlways } answer;
};
constexpr PromptRule kPrompts[] = {
    {"PASSWORD", 8, PromptRule::PasswordIfSet},
    {"LOGIN:", 6, PromptRule::None},
    {"YOUR CALLSIGN:", 14, PromptRule::None},
    {"CALLSIGN : ", 11, PromptRule::None},
    {"PLEASE ENTER YOUR CALL: ", 24, PromptRule::None},
    {"PLEASE ENTER YOUR CALLSIGN:", 27, PromptRule::None},
    {"ENTER NEW PASSWORD:", 19, PromptRule::PasswordAlways},
    {"RE-ENTER PASSWORD:", 18, PromptRule::PasswordAlways},
};

// Past this many characters a line can no longer begin with a prompt: the
// characters the prompt test compares are all in and will not change.
constexpr int kLongestPrompt = [] {
    int n = 0;
    for (const PromptRule &p : kPrompts)
        n = std::max(n, p.length);
    return n;
}();

inline char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

// Whether a line whose first character is c (upper-cased) can still turn
// out to be a prompt: every other line is past every prompt at once.
bool canStartPrompt(char c)
{
    for (const PromptRule &p : kPrompts)
        if (p.text[0] == c)
            return true;
    return false;
}

// The length of a slot's line without the blanks at its end. Nothing past
// the position has been written since the buffer was blanked, so the scan
// starts there rather than at the end of the longest line yet.
int withoutTrailingBlanks(const NodeSlot &s)
{
    const char *d = s.LineBuffer.constData();
    int n = std::min(s.LineBufferPos, int(s.LineBuffer.size()));
    while (n > 0 && d[n - 1] == ' ')
        --n;
    return n;
}

bool startsWithUpper(const QByteArray &buf, const char *text, int n)
{
    if (buf.size() < n)
        return false;
    const char *d = buf.constData();
    for (int i = 0; i < n; ++i)
        if (upperAscii(d[i]) != text[i])
            return false;
    return true;
}

// The end of the run of ordinary characters (above 13) that starts at p:
// sixteen or eight bytes per step, a flood's lines being runs of seventy and
// more.
const char *ordinaryRunEnd(const char *p, const char *end)
{
#if defined(__SSE2__)
    // A byte is 13 or less exactly where the larger of it and 13 is 13.
    const __m128i thirteen = _mm_set1_epi8(13);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int low = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, thirteen), thirteen));
        if (low)
            return p + std::countr_zero(unsigned(low));
        p += 16;
    }
#endif
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highs = 0x8080808080808080ull;
    while (end - p >= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        // A byte below 14 sets its high bit here; the lowest byte flagged is
        // the first such byte (a false flag can only sit above a true one).
        const quint64 low = (w - ones * 14) & ~w & highs;
        if (low) {
            if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
                return p + std::countr_zero(low) / 8;
            break;
        }
        p += 8;
    }
    while (p < end && static_cast<unsigned char>(*p) > 13)
        ++p;
    return p;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}

int NodeLink::repairPercentEscapes(QByteArray &line)
{
    int repaired = 0;
    for (;;) {
        const qsizetype p = line.indexOf('%');
        if (p < 0)
            break;
        int value = 0;
        for (qsizetype i = p + 1; i < p + 3 && i < line.size(); ++i) {
            const int d = hexDigit(line[i]);
            if (d < 0)
                break;
            value = value * 16 + d;
        }
        if (value <= 31)
            break;
        line[p] = char(value);
        line.remove(p + 1, 2);
        ++repaired;
    }
    return repaired;
}

void NodeLink::finishLine(NodeSlot &s, int length)
{
    const char *d = s.LineBuffer.constData();
    if (std::memchr(d, '%', size_t(length))) {
        QByteArray bytes = s.LineBuffer.left(length);
        if (const int n = repairPercentEscapes(bytes)) {
            EscapedErrorCount += n;
            if (QLabel *l = program_.form1().lblTech[10]) {
                l->setVisible(true);
                l->setToolTip(QStringLiteral("Escaped Errors Fixed"));
                l->setText(QStringLiteral("Escaped Errors = ") + QString::number(EscapedErrorCount));
            }
        }
        InputLine(Cp1252::decode(bytes));
        return;
    }
    // One text buffer serves line after line; a line that ends while the
    // chain still works on one (a handler ran events) gets a string of its
    // own, as the outer handlers read theirs to the end.
    if (lineTextBusy_) {
        InputLine(Cp1252::decode(d, length));
        return;
    }
    const BusyFlag busy(lineTextBusy_);
    Cp1252::decodeInto(lineText_, d, length);
    InputLine(lineText_);
}

void NodeLink::InputCharacter(unsigned char b)
{
    if (CurrentSlot < 0 || CurrentSlot >= int(Slots.size()))
        return;
    const int me0 = CurrentSlot;
    NodeSlot &s = Slots[size_t(me0)];
    if (b >= 1 && b <= 10)
        return;
    if (s.PromptTail) {
        if (b == ' ')
            return;
        s.PromptTail = false;
    }
    if (b == 0) {
        ++NulCount;
        program_.core().scheduler().TimeCounter(6).setEnabled(true);
        if (TncKeepAliveRx)
            s.IdleTicks = 0;
        return;
    }
    if (b == 13) {
        // Filler blanks and any the node sent at the end of the line go.
        finishLine(s, withoutTrailingBlanks(s));
        return;
    }
    ++s.LineBufferPos;
    if (s.LineBufferPos > s.LineBufferSize) {
        s.LineBufferSize = s.LineBufferPos;
        s.LineBuffer.append(char(b));
    } else if (s.LineBufferPos > s.LineBuffer.size()) {
        s.LineBufferPos = int(s.LineBuffer.size());
        return;
    } else {
        s.LineBuffer[s.LineBufferPos - 1] = char(b);
    }

    // A node that never ends its line is cut off here, as if it had.
    if (s.LineBufferPos >= kMaxLineLength) {
        finishLine(s, withoutTrailingBlanks(s));
        return;
    }

    if (tncMode()) {
        // "cmd:" anywhere ends the line; only the characters up to the new
        // one can have formed it.
        const int e = s.LineBufferPos;
        if (e >= 4) {
            const char *d = s.LineBuffer.constData() + e - 4;
            if (upperAscii(d[0]) == 'C' && upperAscii(d[1]) == 'M' && upperAscii(d[2]) == 'D'
                && d[3] == ':')
                finishLine(s, int(s.LineBuffer.size()));
        }
        return;
    }
    if (s.SlotLoggedIn)
        return;
    for (const PromptRule &p : kPrompts) {
        if (!startsWithUpper(s.LineBuffer, p.text, p.length))
            continue;
        const QString pw = nodePassword();
        if (p.answer == PromptRule::PasswordAlways
            || (p.answer == PromptRule::PasswordIfSet && !pw.isEmpty())) {
            const int me = CurrentSlot;
            SendAsIs(pw + QStringLiteral("\r\n"), 0);
            CurrentSlot = me;
        }
        finishLine(s, int(s.LineBuffer.size()));
        // The handlers may have run events; the slot is the prompt's own.
        Slots[size_t(me0)].PromptTail = true;
        return;
    }
}

void NodeLink::InputBytes(const char *bytes, qsizetype n)
{
    const int me = CurrentSlot;
    const char *p = bytes;
    const char *const end = bytes + n;
    while (p < end) {
        // A handler of the line just ended may have run events that moved
        // the current slot.
        CurrentSlot = me;
        if (me < 0 || me >= int(Slots.size()))
            return;
        NodeSlot &s = Slots[size_t(me)];
        // A line's end is taken here as the character path takes it, without
        // going through it: every line of a flood ends so. Bytes 1 to 10 (the
        // LF after the CR among them) are dropped before anything else there,
        // and a CR ends the line unless it comes in a prompt's tail.
        const unsigned char b = static_cast<unsigned char>(*p);
        if (b >= 1 && b <= 10) {
            ++p;
            continue;
        }
        if (b == 13 && !s.PromptTail) {
            ++p;
            finishLine(s, withoutTrailingBlanks(s));
            continue;
        }
        // A telnet slot that is logged in, or whose line is past every
        // prompt (too long for one, or begun with a letter none begins
        // with), does nothing per character but store it: a run of ordinary
        // characters goes into the line buffer in one step, exactly as one by
        // one (written in place over the filler blanks, appended past them,
        // the line cut at its bound).
        const bool pastPrompts = s.SlotLoggedIn || s.LineBufferPos >= kLongestPrompt
                                 || (s.LineBufferPos > 0 && !s.LineBuffer.isEmpty()
                                     && !canStartPrompt(upperAscii(s.LineBuffer[0])));
        if (pastPrompts && !tncMode()
            && s.LineBuffer.size() == s.LineBufferSize
            && s.LineBufferPos < kMaxLineLength && b > 13) {
            const char *q = ordinaryRunEnd(p, end);
            const qsizetype run = std::min<qsizetype>(q - p, kMaxLineLength - s.LineBufferPos);
            const qsizetype inPlace = std::min<qsizetype>(run, s.LineBufferSize - s.LineBufferPos);
            if (inPlace > 0)
                std::memcpy(s.LineBuffer.data() + s.LineBufferPos, p, size_t(inPlace));
            if (run > inPlace) {
                s.LineBuffer.append(p + inPlace, run - inPlace);
                s.LineBufferSize = int(s.LineBuffer.size());
            }
            s.LineBufferPos += int(run);
            p += run;
            if (s.LineBufferPos >= kMaxLineLength)
                finishLine(s, withoutTrailingBlanks(s));
            continue;
        }
        InputCharacter(static_cast<unsigned char>(*p++));
    }
}

void NodeLink::WinsockOut_DataArrival(int Index)
{
    if (ReloadBusy || DataArrivalBusy)
        return;
    WinsockControl *sock = WinsockOut(Index);
    if (!sock || Index < 1 || Index >= int(Slots.size()))
        return;
    DataArrivalBusy = true;
    DataArrivalSlot = Index;
    CurrentSlot = Index;
    if (!slot(Index).SlotLoggedIn) {
        for (;;) {
            const int st = sock->State();
            if (st == WinsockControl::sckConnected)
                break;
            if (st != WinsockControl::sckConnecting) {
                // What the node sent before it went (a banner, a refusal
                // notice) is read before the slot is closed.
                const QByteArray last = sock->GetData();
                for (char c : last) {
                    CurrentSlot = Index;
                    InputCharacter(static_cast<unsigned char>(c));
                }
                WinsockOut_Close(Index);
                DataArrivalBusy = false;
                DataArrivalSlot = 0;
                drainWaitingSockets();
                return;
            }
            program_.core().WaitTimeCounter();
        }
    }
    const QByteArray RxBytes = sock->GetData();
    CurrentSlot = Index;
    InputBytes(RxBytes.constData(), RxBytes.size());
    DataArrivalSlot = 0;
    DataArrivalBusy = false;
    drainWaitingSockets();
}

void NodeLink::setReloadBusy(bool on)
{
    ReloadBusy = on;
    if (!on)
        drainWaitingSockets();
}

void NodeLink::drainWaitingSockets()
{
    // Bytes that arrived while the intake was busy raised an event that was
    // turned away; nothing would read them until the node sent more.
    if (draining_)
        return;
    draining_ = true;
    bool again = true;
    while (again && !DataArrivalBusy && !ReloadBusy) {
        again = false;
        for (int i = 1; i < int(WinsockOut_.size()); ++i) {
            WinsockControl *sock = WinsockOut_[size_t(i)];
            if (sock && sock->BytesReceived() > 0 && !DataArrivalBusy) {
                WinsockOut_DataArrival(i);
                again = true;
            }
        }
    }
    draining_ = false;
}

void NodeLink::ReadNetwork()
{
    // The serial copy's port is also the local input that goes to the node.
    CommControl *port = program_.form1().MSComm2;
    if (!port || !port->PortOpen())
        return;
    const QByteArray in = port->InputBytes();
    if (in.isEmpty())
        return;
    if (program_.core().settings.LocalEcho)
        port->Output(in);
    for (char c : in) {
        if (c == '\r' || c == '\n') {
            if (!LocalClientLines::IsQuitCommand(program_, SerialLineBuffer))
                SendAsIs(SerialLineBuffer, 0);
            SerialLineBuffer.clear();
        } else {
            SerialLineBuffer += Cp1252::decodeByte(static_cast<unsigned char>(c));
        }
    }
}
