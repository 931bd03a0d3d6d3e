#pragma once
#include <QString>
#include <QStringList>

class Program;

// The two users views of the users tab: the ordinary view (users per node,
// five to a row) and the sysop view (port, telnet and node lists).
class UserViews
{
public:
    explicit UserViews(Program &program);

    // Width of one character of the fixed-pitch lists, in twips.
    static constexpr int kFixedsysCharWidth = 120;

    void UpdateLocalsNonSysop();
    void UpdateLocalsSysop();
    void Frame5_Resize();
    void LstLocalUpdateVisible();
    // The call under the last mouse press on the given row ("" for none).
    QString who(int row);

    // ---- rules without widgets
    // Writes value over the row text from 0-based index `at`, cut to 12.
    static void writeCell(QString &row, int at, const QString &value);
    // The user-list tidy: "(" dropped after ":", ascending, no repeats or
    // empty entries.
    static void tidyPairs(QStringList &pairs);
    // The column (0..5) under a mouse X position in twips.
    static int whoColumn(int clickX);

private:
    bool usersTabShown() const;
    Program &program_;
};
