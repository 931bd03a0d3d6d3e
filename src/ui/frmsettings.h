#pragma once
#include "nodesettings/userinfo.h"
#include <QDialog>
#include <array>

class Program;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The identity dialog "User Info". It shows the boxes and raises their
// events; the rules are UserInfoEditor's. Callers open it modally (exec()).
class frmSettings : public QDialog
{
    Q_OBJECT
public:
    explicit frmSettings(Program &program, QWidget *parent = nullptr);
    ~frmSettings() override;

    QFrame *fraTab = nullptr;
    std::array<QLineEdit *, 8> txtUserInfo{};
    std::array<QLabel *, 8> lblUserInfo{};
    std::array<QLineEdit *, 6> txtLatLong{};
    std::array<QLabel *, 2> lblLocation{};
    QLabel *Label1 = nullptr;
    std::array<QPushButton *, 2> cmdOk{};

    void cmdOk_Click(int Index);
    // Closes the dialog after a save (its result: accepted).
    void unload();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void Form_Load();
    void build();
    UserInfoBoxes boxes() const;
    void showBoxes(const UserInfoBoxes &b);
    int px(int twips) const;

    Program &program_;
    UserInfoEditor &rules_;
    bool unloading_ = false;
};
