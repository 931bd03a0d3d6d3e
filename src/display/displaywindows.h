#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class Program;
class frmAR17;
class frmSpots;

// The two settings windows of the DX display: the display-format window
// frmAR17 and the spot-memory and spot-log window frmSpots. Both are
// created on first use; the menu entries that open them are connected here.
class DisplayWindows : public QObject
{
    Q_OBJECT
public:
    explicit DisplayWindows(Program &program);
    ~DisplayWindows() override;

    // Hides the availability marks of frmAR17 (creating and loading the
    // window, unshown, when it does not exist yet) after QuerySlot := ShownSlot.
    void ClearAr17Labels();
    // The menu "Dx Display Format": opens frmAR17 on the DX tab.
    void AR17format_Click();
    // The menu "Dx Spots to Log File", the main window's button and start-up
    // (before it replays today's log): shows frmSpots, not modal.
    void showFrmSpots();
    // After the start-up reload: start-up showed frmSpots only so that the
    // reload could be watched and stopped. Left on top and active, it would
    // take the user's first close request, which then closes it instead of
    // the program; it goes, and the main window is the active one.
    void startupReloadDone();

    // The windows while they exist, else null.
    frmAR17 *ar17() const;
    frmSpots *spotsWindow() const;
    frmAR17 &loadFrmAR17();
    frmSpots &loadFrmSpots();
    void unloadFrmAR17();
    void unloadFrmSpots();

    // The program's own help pages: "/kavlo/" + page on this host.
    QString webSiteHost = QStringLiteral("www.velmora.example");
    QUrl helpPageUrl(const QString &page) const;

    // The help pages of these windows; unset, nothing opens.
    struct Hooks
    {
        std::function<void(const QUrl &)> ShowWebPage;
    } hooks;

private:
    Program &program_;
    QPointer<frmAR17> ar17_;
    QPointer<frmSpots> spots_;
    // Windows unloaded but not yet deleted: they must not outlive the program.
    QList<QPointer<QWidget>> unloaded_;
};
