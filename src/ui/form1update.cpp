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

    // The package buttons; the "Updater" frame takes them in and places
    // them when it is built.
    const char *const captions[2] = {"Ver 2", "Download Ver. 3"};
    const char *const tips[2] = {"Download kavlo.exe Version 2", "Download kavlo.exe Version 3"};
    for (int i = 0; i < 2; ++i)
        cmdTestDownloader.load(i, new QPushButton(QString::fromLatin1(captions[i]), pages_[0]))
            ->setToolTip(QString::fromLatin1(tips[i]));
}
