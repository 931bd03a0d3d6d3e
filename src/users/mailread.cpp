// Reading one message from the node into the mail reader: its header from
// the directory, its body until the node's prompt, and the links in it.
#include "program/core.h"
#include "program/program.h"
#include "messages/frmmailrx.h"
#include "messages/mailreader.h"
#include "messages/nodemessages.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/nodelogin.h"
#include "platform/richtextpane.h"
#include "platform/vbruntime.h"
#include "ui/form1.h"
#include "users/maildirectory.h"
#include "users/maillinks.h"
#include "users/nodeusers.h"
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

bool NodeUsers::GettingMailMsg(const QString &line)
{
    NodeLink &link = program_.nodeLink();
    const int s = link.CurrentSlot;
    if (s < 0 || s >= int(link.Slots.size()) || !link.slot(s).SlotConnected)
        return false;
    MailReader &reader = program_.nodeMessages().mailReader;

    if (!MailRxActive) {
        const QString type = link.slot(s).NodeType;
        if (!line.startsWith(MailDirectory::messageHeaderText(type)))
            return false;
        QString number;
        if (type == QLatin1String("DXN"))
            number = QString::number(MailRxRow);
        else if (type == QLatin1String("CLX"))
            number = line.mid(10, 5);
        else
            number = line.mid(5, 6);
        const double wanted = Vb::Val(number);
        int row = -1;
        for (int k = 0; k <= MailDirCount && k < MailDir.rows; ++k) {
            if (Vb::Val(MailDir.at(MailDirectory::Number, k)) == wanted) {
                row = k;
                break;
            }
        }
        QStringList header(6, QString());
        if (row >= 0) {
            MailRxRow = row;
            using namespace MailDirectory;
            header = {MailDir.at(To, row),   MailDir.at(From, row), MailDir.at(Number, row),
                      MailDir.at(Date, row), MailDir.at(Time, row), MailDir.at(Subject, row)};
        } else {
            header[2] = MailDirectory::numberText(number);
        }
        MailRxReceived = 0;
        program_.form1().lstDir->setVisible(true);
        MailRxActive = true;
        MailRxSlot = s;
        // A size that does not fit the bar's range shows no progress.
        const int size = MailRxSize > 0 && MailRxSize <= 0x7fffffff ? int(MailRxSize) : 0;
        reader.beginMessage(header, size);
        frmMailRx &w = reader.window();
        w.ProgressBar1->setRange(0, 100);
        w.ProgressBar1->setValue(0);
        w.txtMailInfo[7]->setText(QString::number(MailRxSize));
        return true;
    }

    if (s != MailRxSlot)
        return false;
    if (program_.loginModule().login().RcvdPrompt(line)) {
        endMessage();
        return true;
    }
    // A message that never ends is cut in the reader; its lines are still
    // taken until the prompt.
    if (MailRxReceived >= kMaxMailRxChars)
        return true;
    reader.appendBodyLine(line);
    MailRxReceived += line.isEmpty() ? 3 : line.size() + 2;
    frmMailRx &w = reader.window();
    w.txtMailInfo[6]->setText(QString::number(MailRxReceived));
    if (MailRxSize > 0) {
        const double share = double(MailRxReceived) * 100.0 / double(MailRxSize);
        w.ProgressBar1->setValue(int(qMin(100.0, share)));
    }
    return true;
}

void NodeUsers::endMessage()
{
    MailRxActive = false;
    MailReader &reader = program_.nodeMessages().mailReader;
    frmMailRx &w = reader.window();
    w.ProgressBar1->setVisible(false);
    RichTextPane *pane = w.rtbMailRx;
    pane->flushAppends();
    reader.clearLinks();
    QTextDocument *doc = pane->document();
    // Every body line came with its line end; the pane holds none after the
    // last, so a link closing the message would otherwise count as cut off.
    const std::vector<MailLinkSpan> links = findMailLinks(doc->toPlainText() + u'\n');
    QTextCharFormat mark;
    mark.setForeground(QColor(0, 0, 255));
    mark.setFontUnderline(true);
    for (const MailLinkSpan &l : links) {
        QTextCursor c(doc);
        c.setPosition(int(l.start));
        c.setPosition(int(l.end), QTextCursor::KeepAnchor);
        const QString url = c.selectedText();
        c.mergeCharFormat(mark);
        const QTextBlock block = doc->findBlock(int(l.start));
        reader.addLink(url, block.blockNumber(), int(l.end - block.position()));
    }
    pane->caretToStart();
}
