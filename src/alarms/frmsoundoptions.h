#pragma once
#include "ui/controlarray.h"
#include <QWidget>
#include <array>

class Program;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The sound options window: the 18 sound switches, a test button per event
// sound and previews of the recorded band, country, state and letter files.
// Modeless; its boxes become the switches only through Apply (or the main
// window's sound button).
class frmSound : public QWidget
{
    Q_OBJECT
public:
    explicit frmSound(Program &program);

    QTabWidget *tabSound = nullptr;
    QGroupBox *fraEvents = nullptr, *fraBands = nullptr, *fraCty = nullptr, *fraState = nullptr,
              *fraLetters = nullptr;
    QLabel *lblSound = nullptr;
    ControlArray<QCheckBox> chkSound{QStringLiteral("chkSound")};
    ControlArray<QPushButton> cmdSound{QStringLiteral("cmdSound")};
    ControlArray<QRadioButton> optBandWaves{QStringLiteral("optBandWaves")};
    ControlArray<QRadioButton> optCty{QStringLiteral("optCty")};
    ControlArray<QRadioButton> optState{QStringLiteral("optState")};
    ControlArray<QRadioButton> optLetters{QStringLiteral("optLetters")};

    // The ticks of boxes 0 to 17.
    std::array<bool, 18> boxes() const;
    void cmdSound_Click(int Index);
    void tabSound_Click(int PreviousTab);
    // Band options red (255) without a clip in "wavfiles", black (0) with one.
    void markBandOptions();
    void optBandWaves_Click(int Index);
    void optCty_Click(int Index);
    void optState_Click(int Index);
    void optLetters_Click(int Index);
    // The caption of page 0 ("Sounds - " & folder & "\wavfiles\").
    QString captionFor(const QString &sub) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void fillVoicePage(QGroupBox *frame, ControlArray<QRadioButton> &opts, const QString &placeholder,
                       const QStringList &names, int count, bool letters);
    void preview(const QString &path);
    Program &program_;
};
