#pragma once
#include <QString>
#include <QWidget>
#include <array>

class Program;
class QLabel;

// The small window of sun times asked for another station.
class frmSun : public QWidget
{
    Q_OBJECT
public:
    explicit frmSun(Program &program, QWidget *parent = nullptr);
    ~frmSun() override;

    QLabel *lblSun = nullptr;

    void Form_Load();
    void Form_Resize();
    void Form_Unload();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Program &program_;
};

// The node's sun report for the own location: sunrise and sunset in the
// labels lblSun of the main window and the count-down, once a minute, to the
// nearest of them; replies about other stations go to frmSun.
class SunTimes
{
public:
    explicit SunTimes(Program &program);
    ~SunTimes();

    QString SunReport;
    long SunriseMinute = 0;
    long SunsetMinute = 0;
    std::array<long, 6> SunOffsets{};
    bool SunRowExpected = false;
    // The nearest-event label names an event a count-down found (not its
    // design caption).
    bool NearestNamed = false;
    // Lines the sun window shows of a reply about another station.
    static constexpr int SunLabelMaxLines = 40;

    // Line handler of the chain: true when it claims the line.
    bool Sun(const QString &line);
    // The count-down labels (the scheduler's minute element and Sun).
    void SunCalc();
    void SunCheck_Click();
    // Shows the count-down labels lblSun(8) and lblSun(9) (the count-down
    // and the mail marks call it); while the menu item is unticked they stay
    // hidden, as the menu asks.
    void SunVisible();

    // "-2:05", "+0:40": minutes before (negative) or after an event.
    static QString signedTime(long minutes);

    // The window, loaded at first use.
    frmSun &sunWindow();
    bool sunWindowLoaded() const { return window_ != nullptr; }
    // Forgets the window when it unloads.
    void sunWindowUnloaded() { window_ = nullptr; }

private:
    QString nodeType() const;
    void setSun(int i, const QString &caption);
    void showSun(int i, bool visible);
    bool sunChecked() const;
    Program &program_;
    frmSun *window_ = nullptr;
};
