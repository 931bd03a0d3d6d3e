#pragma once
#include <vector>
#include "ui/controlarray.h"
#include <QWidget>
#include <array>

class Alarms;
class CountryTable;
class Program;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct AlarmEditorState;

// "Alarm Setup": edits the call, state and CQ-zone alarm lists, the flag
// string of the selected entry, the 45 band/mode ranges and the alarm e-mail
// settings. The entries and boxes are drawn from the editor state the file
// code keeps (AlarmEditorState); every handler changes that state first and
// then the controls.
class frmAlarmSetup : public QWidget
{
    Q_OBJECT
public:
    frmAlarmSetup(Program &program, Alarms &alarms, QWidget *parent = nullptr);

    void Form_Load();
    // Draws the entries and boxes from the editor state.
    void refresh();
    void Form_Resize();
    void optSel_Click(int Index);
    void optCall_Click(int Index);
    void optState_MouseDown(int Index, int Button);
    void optZone_MouseDown(int Index, int Button);
    void chkBand_Click(int Index);
    void ShowBandRanges();
    void Text1_Change(int Index);
    void txtAdd_Change();
    void cmdAdd_Click();
    void Command1_Click();
    void cmdUpdateAlarm_Click();
    void setupform();
    void cmdDefault_Click(int Index);
    void cmdExitAlarm_Click();
    void chkEmail_Click();
    void chkAlarm_Click();
    void chkOpen_Click();
    void chkSendingEmail_Click();
    void chkSSL_Click();
    void chkDisable_Click();

    // The country of a prefix from the country table's continent lists, with
    // "&" shown as "+" and "/" as " + ".
    static bool FindCountryName(const CountryTable &table, const QString &prefix, QString &name);

    // Places items 0..count top to bottom in columns inside the container
    // (twips); a new column starts where an item would pass its height.
    struct Placement
    {
        int PlacementColumns = 0;
        int PlacementItemsPerRow = 0;
    };
    template <class T>
    Placement PlacementOfItems(const ControlArray<T> &items, QWidget *container, int count, double left);

    // Controls (objectName = name, with the index for array members).
    ControlArray<QRadioButton> optSel{QStringLiteral("optSel")};
    QGroupBox *fraSelect = nullptr;
    QGroupBox *fraCalls = nullptr, *fraState = nullptr, *fraCqZone = nullptr, *fraEmail = nullptr;
    ControlArray<QRadioButton> optCall{QStringLiteral("optCall")};
    ControlArray<QLabel> lblCty{QStringLiteral("lblCty")};
    ControlArray<QRadioButton> optState{QStringLiteral("optState")};
    ControlArray<QLabel> lblState{QStringLiteral("lblState")};
    ControlArray<QRadioButton> optZone{QStringLiteral("optZone")};
    ControlArray<QLabel> lblZone{QStringLiteral("lblZone")};
    ControlArray<QGroupBox> fraAlert{QStringLiteral("fraAlert")};
    ControlArray<QLineEdit> txtAdd{QStringLiteral("txtAdd")};
    ControlArray<QPushButton> cmdAdd{QStringLiteral("cmdAdd")};
    ControlArray<QLineEdit> txtDelete{QStringLiteral("txtDelete")};
    ControlArray<QPushButton> Command1{QStringLiteral("Command1")};
    QLabel *lblCtyName = nullptr, *lblCtyName2 = nullptr;
    ControlArray<QGroupBox> fraFreq{QStringLiteral("fraFreq")};
    ControlArray<QGroupBox> fraFrequencies{QStringLiteral("fraFrequencies")};
    ControlArray<QCheckBox> chkBand{QStringLiteral("chkBand")};
    ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
    ControlArray<QRadioButton> optPassDXBM{QStringLiteral("optPassDXBM")};
    ControlArray<QPushButton> cmdDefault{QStringLiteral("cmdDefault")};
    QCheckBox *chkEmail = nullptr, *chkAlarm = nullptr, *chkOpen = nullptr;
    ControlArray<QPushButton> cmdUpdateAlarm{QStringLiteral("cmdUpdateAlarm")};
    ControlArray<QPushButton> cmdExitAlarm{QStringLiteral("cmdExitAlarm")};
    ControlArray<QLineEdit> txtEmail{QStringLiteral("txtEmail")};
    QCheckBox *chkSSL = nullptr, *chkSendingEmail = nullptr, *chkDisable = nullptr;

    bool EditorLoading = false;
    int NextCallTop = 0;
    int AlarmCellWidth = 120;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The width of the pages in twips: the design's, or what the e-mail
    // page's captions need.
    double pageWidth() const;
    // The range grid's columns, sized to the band captions.
    void layBandColumns();
    std::vector<QCheckBox *> mailChecks_;
    void buildControls();
    void loadCallOption(int i);
    void loadStateOptions();
    void drawEntries();
    void drawBoxes();
    void beginListSelection(int Index, bool green, const QString &name, const QString &caption);
    void setRangeCaption(const QString &text, int colour);
    void setGreen(QWidget *option, bool green);
    AlarmEditorState &st();

    Program &program_;
    Alarms &alarms_;
    bool drawing_ = false;
};
