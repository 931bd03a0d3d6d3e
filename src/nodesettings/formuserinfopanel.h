#pragma once
#include "nodesettings/userinfolines.h"

class Program;
class QLineEdit;

// The personal-data boxes, their frame and the station-query frame of the
// main window.
class FormUserInfoPanel : public UserInfoPanel
{
public:
    explicit FormUserInfoPanel(Program &program) : program_(program) {}

    void setBox(InfoBox box, const QString &text) override;
    void colourBox(InfoBox box) override;
    void setFrameCaption(const QString &caption, bool black) override;
    QString whoLabel(int index) const override;
    void setWhoLabel(int index, const QString &text) override;
    void showWhoFrame() override;

    QLineEdit *boxWidget(InfoBox box) const;

private:
    Program &program_;
};
