#pragma once
#include "updates/referencelists.h"
#include "updates/versionreply.h"
#include <QString>

class Program;
class QWidget;

// What the user sees of the version check and the list downloads: the
// "Updater" frame's rows and buttons, the DX page's list buttons, the
// "Update Program" button and its backdrop lblUpdate.
class UpdaterView
{
public:
    explicit UpdaterView(Program &program);

    // "Update Program" shown with a red backdrop, or hidden on the button face.
    void showUpdateButton(bool newer);
    // "Check": the four version boxes empty and white until the reply.
    void emptyVersionBoxes();
    // A reply that was not refused: its rows, buttons and texts.
    void showReply(const VersionReply::Outcome &o);
    // The country file is out of date: the shared buttons 3 and 4 say so.
    void ShowCtyDatStatus();
    // Buttons 3 and 4 stand for the country file while button 4 carries
    // the caption ShowCtyDatStatus gives it.
    bool countryFileButtons() const;

    // A download through a status-area button (1, 6) hides the list's
    // buttons while it runs; a failed one gives them back.
    void downloadStarted(RefList list, bool hideButtons);
    void downloadFinished(RefList list, bool ok);
    // "Auto Update LoTW/eQSL" switched on: the DX page's button on the face.
    void autoUpdateOn(RefList list);

    static inline const QString CtyDatCaption = QStringLiteral(" Update cty.dat ");

private:
    QWidget *status(int index) const;
    QWidget *version(int index) const;
    void okState(int index);
    int connColour() const;
    int discColour() const;

    Program &program_;
    // The list buttons' visibility when the running download (one at a
    // time) started.
    bool shownBefore_[7] = {};
    // The download was started from the DX page's status button (or
    // automatically), not from the Updater frame.
    bool fromStatusArea_ = false;
};
