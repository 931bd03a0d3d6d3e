/*
 * Reads and writes whole text files in the program folder and swaps one font throughout a window.
 * A file failure ends in a prompt or the error log, and the caller gets an empty text or false.
 */
#include "program/filehelpers.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/cp1252.h"
#include "platform/textfile.h"
#include "platform/vbruntime.h"
#include <QFile>
#include <QFileInfo>
#include <QWidget>

QString GetBinaryData(Program &program, const QString &FileName)
{
    const QString path = program.folder().path(FileName);
    // Each pass checks the file afresh, so one that vanishes during the prompt gives an empty text
    // and no log entry.
    for (;;) {
        const QFileInfo info(path);
        if (!info.isFile())
            return QString();
        if (info.size() == 0) {
            QFile::remove(path);
            return QString();
        }
        int error = 0;
        const QByteArray bytes = TextFile::readBytes(path, &error);
        if (error == Vb::NoError)
            return Cp1252::decode(bytes);
        // Only this error can loop; answering No falls through to the log like the other failures.
        if (error == Vb::FileAlreadyOpen) {
            const MsgAnswer a = program.prompter().ask(
                QStringLiteral("Unable to open file ") + FileName
                    + QStringLiteral("\r\n\r\n                    Retry"),
                MsgButtons::YesNo, MsgIcon::Critical, QStringLiteral("Error Opening file"));
            if (a == MsgAnswer::Yes)
                continue;
        }
        program.core().LogError(QStringLiteral("GetBinaryData ") + FileName, error,
                                Vb::errorDescription(error));
        return QString();
    }
}

bool WriteToHd(Program &program, const QString &FileName, const QString &Text, bool /*LockWrite*/)
{
    int error = 0;
    // Even an empty Text leaves two bytes, CR LF, so GetBinaryData does not delete the file as
    // empty.
    if (TextFile::write(program.folder().path(FileName), Text + QStringLiteral("\r\n"), &error))
        return true;
    const QString description = Vb::errorDescription(error);
    program.core().LogError(QStringLiteral("WriteToHd ") + FileName + QLatin1Char(' ') + description,
                            error, description);
    return false;
}

void SetFormFont(QWidget *Frm)
{
    if (!Frm)
        return;
    const QString from = QStringLiteral("MS Sans Serif");
    auto substitute = [&](QWidget *w) {
        // Changing a copy of the widget's font keeps its other attributes, such as bold; a second
        // call finds Tahoma and changes nothing.
        QFont f = w->font();
        if (f.family() != from)
            return;
        f.setFamily(QStringLiteral("Tahoma"));
        f.setPointSize(8);
        w->setFont(f);
    };
    // Parents first: a child that only inherits the font follows its parent.
    substitute(Frm);
    const QList<QWidget *> children = Frm->findChildren<QWidget *>();
    for (QWidget *w : children)
        substitute(w);
}
