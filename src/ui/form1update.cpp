// The program update's controls: the "Update Program" button with its
// coloured backdrop, and the two package buttons of the "Settings" page.
#include "ui/form1.h"
#include "ui/twips.h"
#include <QLabel>
#include <QPushButton>

void Form1::buildUpdateControls()
{
    // Shown by the version notices while a newer version is known; the label
    // behind it carries the red mark.
    QPushButton *update = cmdButton.load(0, new QPushButton(QStringLiteral("Update Program"), client_));
    update->setToolTip(QStringLiteral(" Click to Update. There is a newer version available.  "));
    Twips::place(update, 120, 60, 1695, 375);
    update->hide();
    lblUpdate->hide();
    update->raise();

    // The package buttons stand where the "Updater" frame (left 6960, top
    // 360) puts them; the frame takes them in when it is built.
    struct Package
    {
        const char *caption, *tip;
        double left, width;
    };
    const Package packages[2] = {{"Ver 2", "Download kavlo.exe Version 2", 2040, 615},
                                 {"Download Ver. 3", "Download kavlo.exe Version 3", 120, 1335}};
    for (int i = 0; i < 2; ++i) {
        const Package &p = packages[i];
        QPushButton *b = cmdTestDownloader.load(i, new QPushButton(QString::fromLatin1(p.caption), pages_[0]));
        b->setToolTip(QString::fromLatin1(p.tip));
        Twips::place(b, 6960 + p.left, 360 + 2160, p.width, 375);
    }
}
