/*
 * Carries the texts of the identity boxes into the program's settings and back, checks them as
 * they are left, and saves them. loadBoxes fills the boxes from the settings, the node password
 * and the time zone bias; the KeyPress and LostFocus methods correct single boxes; cmdOk_Click
 * copies the boxes back and ends in SaveUserInfo. The values are edited in place in the program's
 * core, so a change counts in memory before a file is written. SaveUserInfo writes the password
 * file first, then writes the settings file and reads it back to compare.
 */
#include "nodesettings/userinfo.h"
#include "ui/frmsettings.h"
#include "ui/mainshell.h"
#include "program/core.h"
#include "core/passwordfile.h"
#include "program/program.h"
#include "core/callsign.h"
#include "nodelink/nodelink.h"
#include "platform/vbruntime.h"
#include <cfloat>
#include <cmath>
#include <limits>

namespace {
QString withoutQuotes(QString text)
{
    // The text came by value, so only this copy loses its quotes and the caller's name or QTH
    // stays whole.
    return text.remove(u'"');
}

// The own call as it is stored: trimmed, capitals, no SSID.
QString storedCall(const QString &box)
{
    // "w1abc-2 " becomes "W1ABC". A call without a dash passes whole, and an empty box gives an
    // empty call.
    const QString call = box.trimmed().toUpper();
    const qsizetype dash = call.indexOf(u'-');
    return dash < 0 ? call : call.left(dash);
}

// Hours as decimal text: "-8", "5.5", "0".
QString hoursText(double hours)
{
    hours += 0.0; // no "-0"
    // The 1e15 bound keeps the cast inside the range of qint64; larger whole numbers go through
    // the general format below.
    if (hours == std::floor(hours) && std::fabs(hours) < 1e15)
        return QString::number(qint64(hours));
    // Seven digits suit an offset that was held as a float: 5.3 comes back as 5.3000002 and still
    // prints as "5.3".
    return QString::number(hours, 'g', 7);
}
}

UserInfoEditor::UserInfoEditor(Program &program) : program_(program) {}

Settings &UserInfoEditor::settings() const
{
    return program_.core().settings;
}

// Hands out a reference, so cmdOk_Click can assign the new password through it.
QString &UserInfoEditor::nodePassword() const
{
    return program_.core().NodePassword;
}

// Reads blanks or tabs, one sign, digits and one point, and stops at the first other character:
// "5.5h" gives 5.5 and "1e5" gives 1. A text such as "-" or "." has no digit and counts as 0.
double UserInfoEditor::leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false;
    // isDigit also accepts digits of other scripts; the bound of 128 keeps the scan to 0 to 9.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0.0;
}

double UserInfoEditor::timeZoneBias()
{
    // Reading the bias also refreshes the offset the time helpers use.
    return Vb::Val(program_.core().timeDate.GetTimeZoneBias());
}

// Cuts the stored form at its blanks into degrees, minutes and N or S, then degrees, minutes and E
// or W. For "51 30 N 0 12 W" the blanks found are p1 = 3, p2 = 6, q1 = 10 and q2 = 13, which gives
// "51", "30", "N", "0", "12" and "W". Parts are written to out as they are found, so a failed
// parse can leave some of them filled.
UserInfoEditor::LocationParse UserInfoEditor::parseLocation(const QString &text,
                                                            std::array<QString, 6> &out)
{
    // Positions count from 1, as the stored form is described.
    auto blankFrom = [&](int start) -> int {
        // 0 stands for "no blank", also when the start lies past the end, so callers can test it
        // like a position.
        if (start < 1 || start > text.size())
            return 0;
        const qsizetype i = text.indexOf(u' ', start - 1);
        return i < 0 ? 0 : int(i + 1);
    };
    auto mid = [&](int start, int length) { return text.mid(start - 1, length); };

    if (text.contains(u'W'))
        out[5] = QStringLiteral("W");
    else if (text.contains(u'E'))
        out[5] = QStringLiteral("E");
    else
        return LocationParse::Invalid;
    const int p1 = blankFrom(1);
    // The latitude degrees have at most two characters, so their blank is at position 3 or before.
    if (p1 < 1 || p1 > 3)
        return LocationParse::Invalid;
    out[0] = text.left(p1 - 1);
    const int p2 = blankFrom(p1 + 1);
    // Allows at most two characters of minutes. A missing second blank gives p2 = 0 and fails here
    // as well.
    if (!(p1 < p2 && p2 < p1 + 4))
        return LocationParse::Invalid;
    out[1] = mid(p1 + 1, p2 - p1 - 1);
    const QString hemisphere = mid(p2 + 1, 1);
    if (hemisphere != u"N" && hemisphere != u"S")
        return LocationParse::Invalid;
    out[2] = hemisphere;
    // Skips the hemisphere letter and the blank after it: with p2 = 6 the longitude starts at
    // position 9.
    const int q1 = blankFrom(p2 + 3);
    if (q1 == 0)
        return LocationParse::Incomplete;
    out[3] = mid(p2 + 3, q1 - (p2 + 3));
    const int q2 = blankFrom(q1 + 1);
    if (q2 == 0)
        return LocationParse::Incomplete;
    out[4] = mid(q1 + 1, q2 - q1 - 1);
    return LocationParse::Ok;
}

bool UserInfoEditor::loadBoxes(UserInfoBoxes &boxes)
{
    Settings &info = settings();
    boxes = UserInfoBoxes();
    boxes.txtUserInfo[6] = nodePassword();
    // The box shows the offset with the opposite sign of the bias: a bias of 8 shows as "-8".
    // cmdOk_Click turns the sign back.
    boxes.txtUserInfo[5] = hoursText(-timeZoneBias());
    boxes.txtUserInfo[0] = info.LoginCall0.toUpper();
    boxes.txtUserInfo[1] = info.MyName;
    boxes.txtUserInfo[2] = info.MyQTH;
    boxes.txtUserInfo[3] = info.HomeCluster.toUpper();
    boxes.txtUserInfo[4] = info.MyEmail;
    boxes.txtUserInfo[7] = info.MyGrid;
    switch (parseLocation(info.MyLocation, boxes.txtLatLong)) {
    case LocationParse::Ok:
        return true;
    // Neither the half-filled boxes nor the stored text is kept, so the next load starts from an
    // empty location.
    case LocationParse::Invalid:
        boxes.txtLatLong = {};
        info.MyLocation.clear();
        return false;
    case LocationParse::Incomplete:
        program_.core().LogError(QStringLiteral("frmSettings Load"), 5,
                                 QStringLiteral("Invalid procedure call or argument"));
        return false;
    }
    return false;
}

int UserInfoEditor::txtUserInfo_KeyPress(int Index, int KeyAscii)
{
    // Only a to z are shifted, for example 97 to 65; other codes pass unchanged.
    if ((Index == 0 || Index == 3 || Index == 7) && KeyAscii >= 97 && KeyAscii <= 122)
        return KeyAscii - 32;
    return KeyAscii;
}

void UserInfoEditor::txtUserInfo_LostFocus(int Index, UserInfoBoxes &boxes)
{
    if (Index == 5) {
        GmtOffsetEdited = true;
        return;
    }
    if (Index != 0)
        return;
    // The reserved call goes only with a node password that begins with the
    // access code.
    if (storedCall(boxes.txtUserInfo[0]) != ReservedCall)
        return;
    const QString &password = boxes.txtUserInfo[6];
    // Four characters are compared, so only an access code of exactly four can match, and the
    // password needs at least one more after it.
    if (password.size() >= 5 && password.left(4) == settings().AccessCode && !settings().AccessCode.isEmpty())
        return;
    boxes.txtUserInfo[0].clear();
}

void UserInfoEditor::txtUserInfo_MouseDown(int Index)
{
    if (Index == 5)
        GmtOffsetEdited = true;
}

void UserInfoEditor::txtLatLong_LostFocus(int Index, UserInfoBoxes &boxes)
{
    if (Index < 0 || Index > 5)
        return;
    QString &box = boxes.txtLatLong[size_t(Index)];
    if (Index == 2 || Index == 5) {
        const QString upper = box.toUpper();
        const bool ok = Index == 2 ? (upper == u"N" || upper == u"S")
                                   : (upper == u"E" || upper == u"W");
        box = ok ? upper : QString();
        return;
    }
    // Rounding comes before the check: minutes of 59.4 become 59, while 59.6 becomes 60, exceeds
    // 59.99 and ends as "0". The leading blank of an accepted number is trimmed again in
    // cmdOk_Click.
    const double highest = Index == 0 ? 90.0 : Index == 3 ? 180.0 : 59.99;
    const double whole = std::nearbyint(leadingNumber(box)); // halves to even
    if (whole >= 0.0 && whole <= highest && whole <= std::numeric_limits<qint32>::max())
        box = QStringLiteral(" ") + QString::number(qint64(whole));
    else
        box = QStringLiteral("0");
}

void UserInfoEditor::cmdOk_Click(int /*Index*/, const UserInfoBoxes &boxes)
{
    Settings &info = settings();
    // 1-2: the own call, without SSID; else the cleaned call of the current link.
    info.LoginCall0 = storedCall(boxes.txtUserInfo[0]);
    info.LoginCallBase0 = info.LoginCall0;
    NodeLink &link = program_.nodeLink();
    // CurrentSlot is checked against both ends of the list before it is used as an index.
    if (info.LoginCall0.isEmpty() && link.CurrentSlot >= 0 && link.CurrentSlot < int(link.Slots.size())) {
        const QString cleaned = CleanCall(link.slot(link.CurrentSlot).LoginCall, false);
        // A cleaned call of two characters or fewer is not taken, and the own call then stays
        // empty.
        if (cleaned.size() > 2) {
            info.LoginCall0 = cleaned;
            info.LoginCallBase0 = storedCall(cleaned);
        }
    }
    program_.mainShell().CaptionSetup();
    // 4-5: the other boxes.
    info.MyName = boxes.txtUserInfo[1].trimmed();
    info.MyQTH = boxes.txtUserInfo[2].trimmed();
    info.HomeCluster = boxes.txtUserInfo[3].trimmed();
    info.MyEmail = boxes.txtUserInfo[4].trimmed();
    info.MyGrid = boxes.txtUserInfo[7].trimmed();
    QString location;
    bool complete = true;
    // Joins the six parts with single blanks, the form parseLocation reads. One empty part drops
    // the whole location, so a partial one is not stored.
    for (const QString &part : boxes.txtLatLong) {
        if (part.trimmed().isEmpty())
            complete = false;
        location += part.trimmed() + u' ';
    }
    info.MyLocation = complete ? location.trimmed() : QString();
    // 6: the GMT offset: an own value only when the box was touched.
    const double number = leadingNumber(boxes.txtUserInfo[5]);
    // The offset is kept as a float, and the cast below needs a value within its range.
    if (std::fabs(number) > double(FLT_MAX)) {
        program_.core().LogError(QStringLiteral("kavlo.pwd - click"), 6, QStringLiteral("Overflow"));
        program_.prompter().ask(QStringLiteral("Overflow"), MsgButtons::OK, MsgIcon::Critical,
                                QStringLiteral("User Info"));
        return;
    }
    program_.core().timeDate.GmtOffsetHours = float(-number);
    // A touched box with "-8" gives GmtOffsetHours 8 and the text "-8"; an untouched one stores
    // "Ok" in place of a number.
    info.GmtOffsetText = GmtOffsetEdited ? hoursText(-double(program_.core().timeDate.GmtOffsetHours))
                                         : QStringLiteral("Ok");
    GmtOffsetEdited = false;
    // The new password is taken before a connection is started, so the
    // login that follows answers with it.
    nodePassword() = boxes.txtUserInfo[6];
    if (ConnectAfterSettings) {
        // Without an own call the flag stays set, so the next OK tries the connection again.
        if (!info.LoginCall0.isEmpty())
            ConnectAfterSettings = false;
        if (!info.MyName.isEmpty() && !info.MyQTH.isEmpty())
            program_.mainShell().cmdButton_Click(2);
    }
    SaveUserInfo();
}

void UserInfoEditor::showSaveFailure()
{
    program_.prompter().ask(QStringLiteral("Unable to save User Info\r\n"
                                           "Do you have write permission for this folder?"),
                            MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Sub - SaveUserInfo"));
}

void UserInfoEditor::SaveUserInfo()
{
    QString failure;
    // A failed password write ends the save here: the dialog stays open and the settings file is
    // not written.
    if (!PasswordFile(program_.folder(), program_.secretStore())
             .WritePassword(PasswordFileName, nodePassword(), &failure)) {
        program_.core().LogError(QStringLiteral("SaveUserInfo"), 75, failure);
        showSaveFailure();
        return;
    }
    const Settings &info = settings();
    // Copies are needed because info is a reference to the live settings, which ReadCfg refills
    // before the comparison.
    const QString name = info.MyName;
    const QString qth = info.MyQTH;
    if (dialog)
        dialog->unload();
    // A Quit (the folder may not be written, or the user's Abort or Cancel
    // in the reading) has ended the program: nothing more to check.
    if (program_.core().WriteCfg() == Core::CfgResult::Quit)
        return;
    if (program_.core().ReadCfg() == Core::CfgResult::Quit)
        return;
    // The settings file cannot hold a double quote inside a text; a name or
    // QTH that only lost its quotes was saved all the same.
    if (withoutQuotes(info.MyName) != withoutQuotes(name)
        || withoutQuotes(info.MyQTH) != withoutQuotes(qth))
        showSaveFailure();
}

QString UserInfoEditor::ReadPassword(const QString &FileName)
{
    QString failure;
    // A failure is logged without a message to the user.
    const QString password = PasswordFile(program_.folder(), program_.secretStore()).ReadPassword(FileName, &failure);
    if (!failure.isEmpty())
        program_.core().LogError(QStringLiteral("ReadPassword"), 62, failure);
    return password;
}
