#pragma once
#include <QMainWindow>

class Program;
class QTabWidget;

// The main window. It builds and lays out the controls; the modules own the
// rules and change the controls they name.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit Form1(Program &program);

    QTabWidget *SSTab1 = nullptr;

private:
    Program &program_;
};
