/*
 * Watches the node's lines for mail notices, marks the Mail tab when one matches, and turns clicks
 * in that tab into node commands. Both line handlers end in markMail, and MailButton_Click takes
 * down the label and button it showed. The directory buttons store the shown slot in QuerySlot,
 * and a later click on a list row sends its READ command to that stored slot, even if another slot
 * is on show by then.
 */
#include "messages/mailnotices.h"
#include "program/core.h"
#include "program/program.h"
#include "messages/nodemessages.h"
#include "messages/sunreport.h"
#include "messages/talk.h"
#include "nodelink/nodelink.h"
#include "platform/vbruntime.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "users/nodeusers.h"
#include "users/userlinehome.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

NewMail::NewMail(Program &program) : program_(program)
{
    Form1 &f = program_.form1();
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended.
    for (int i : f.cmdDir.indexes())
        Events::onButtonClick(f.cmdDir[i], [this, i] { cmdDir_Click(i); });
    if (QPushButton *b = f.cmdButton[3])
        Events::onButtonClick(b, [this] { MailButton_Click(); });
    QObject::connect(f.lstDir, &QListWidget::itemClicked, f.lstDir, [this] { lstDir_Click(); });
}

QString NewMail::spiderDirectoryHeader()
{
    return QStringLiteral(" Msg     Size       To    From   Date  Time  Subject");
}

void NewMail::markMail(const QString &caption)
{
    Form1 &f = program_.form1();
    f.SSTab1->setTabText(kMailTab, caption);
    f.lblMail->setVisible(true);
    if (QPushButton *b = f.cmdButton[3])
        b->setVisible(true);
    NodeMessages &nm = program_.nodeMessages();
    nm.sun().SunVisible();
    nm.WaveQue(QStringLiteral("MailAlert"));
}

bool NewMail::HaveNewMail(const QString &line)
{
    const NodeMessages &nm = program_.nodeMessages();
    // MailNoticeLengths is read with the index of MailNotices, so the two must be kept in step.
    // Empty notices are skipped, because a length of 0 would match every line.
    for (size_t i = 0; i < nm.MailNotices.size(); ++i) {
        const QString &n = nm.MailNotices[i];
        if (!n.isEmpty() && QStringView(line).left(nm.MailNoticeLengths[i]) == n) {
            // Notices that begin with a shorter one mark the tab once.
            markMail(QStringLiteral("Mail > 0"));
            return true;
        }
    }
    return false;
}

bool NewMail::NewMailNotice(const QString &line)
{
    if (!line.startsWith(QLatin1String("New Mail:  Personal = ")))
        return false;
    // The personal count: at most two digits; what follows is not read.
    const double v = Vb::Val(line.mid(22, 2));
    const int n = std::isfinite(v) ? int(v) : 0;
    // With "3 " after the prefix n is 3 and the tab reads "Mail = 3". A count of 0 marks nothing,
    // but the line is still claimed.
    if (n != 0)
        markMail(QStringLiteral("Mail = ") + QString::number(n));
    return true;
}

void NewMail::cmdDir_Click(int Index)
{
    NodeLink &link = program_.nodeLink();
    link.QuerySlot = link.ShownSlot;
    const int s = link.QuerySlot;
    if (s < 0 || s >= int(link.Slots.size()) || !link.slot(s).SlotConnected)
        return;
    if (Index == 3) {
        program_.nodeMessages().mailComposer.show();
        return;
    }
    QPushButton *b = program_.form1().cmdDir[Index];
    if (!b)
        return;
    // The caption is the command (set by the design and the node profiles).
    link.SendAskNode(oneCommandLine(b->text()));
    // DXS sends its listing without a header, so the header line is handed to the directory code
    // here.
    if (link.slot(s).NodeType == QLatin1String("DXS"))
        UserLines::Directory(program_, spiderDirectoryHeader());
}

void NewMail::lstDir_Click()
{
    QListWidget *list = program_.form1().lstDir;
    const int row = list->currentRow();
    // Row 0 is not treated as a message, and -1 means that no row is current.
    if (row <= 0)
        return;
    NodeUsers &users = program_.nodeUsers();
    NodeUsers::Cells &dir = users.MailDir;
    if (row >= dir.rows)
        return;
    NodeLink &link = program_.nodeLink();
    const int s = link.QuerySlot;
    const QString type = program_.nodeMessages().slotNodeType(s);
    // For DXN the stored size stays as it was. For the others the bound is tested before the cast,
    // because converting a double that does not fit a long is undefined.
    if (type != QLatin1String("DXN")) {
        const double size = Vb::Val(dir.at(7, row));
        users.MailRxSize = std::isfinite(size) && std::abs(size) < 2147483647.0 ? long(size) : 0;
    }
    const QString number = oneCommandLine(dir.at(0, row).trimmed());
    link.SendAsIs(QStringLiteral("READ ") + number, s);
    // The mail reader finds the row by this number; a number that is no
    // whole number names no row.
    bool whole = false;
    const int n = number.toInt(&whole);
    users.MailRxRow = whole ? n : 0;
}

void NewMail::MailButton_Click()
{
    Form1 &f = program_.form1();
    f.SSTab1->setCurrentIndex(kMailTab);
    f.lblMail->hide();
    if (QPushButton *b = f.cmdButton[3])
        b->hide();
    program_.nodeMessages().sun().SunVisible();
}
