/*
 * Lets the user edit a list of named page addresses in a set-up window and turns the saved list
 * into buttons on the main form. Entries pass from the settings into two working vectors and from
 * there into the window's rows; Save carries the row texts back into the settings, writes the
 * configuration and reloads the window. Element 0 of these lists is a blank filler, so entry i
 * sits in row i and its button is cmdWx(i + 3). The window is built on demand, so the button code
 * also works while none is loaded.
 */
#include "updates/userwebpages.h"
#include "program/core.h"
#include "program/program.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "updates/updates.h"
#include "ui/twips.h"
#include "updates/frmwebwx.h"
#include "updates/webpagelist.h"
#include "updates/webviews.h"
#include "updates/windowplacement.h"
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {
double twX(const QWidget *w, int px) { return Twips::fromPixelsX(w, px); }
double twY(const QWidget *w, int px) { return Twips::fromPixelsY(w, px); }
QPushButton *setupButton(Program &p)
{
    return p.form1().findChild<QPushButton *>(QStringLiteral("Command3(1)"));
}
} // namespace

UserWebPages::UserWebPages(Program &program, WebViews &web) : program_(program), web_(web)
{
    if (QPushButton *setup = setupButton(program_))
        Events::onButtonClick(setup, [this] { program_.updates().Command3_Click(1); });
}

UserWebPages::~UserWebPages()
{
    // The window is created without a parent, so it is deleted here. The QPointer reads null once
    // the window is gone, and deleting null does nothing.
    delete window_.data();
}

frmWebWx &UserWebPages::loadWindow()
{
    if (!window_) {
        window_ = new frmWebWx();
        frmWebWx &w = *window_;
        const Settings &s = program_.core().settings;
        WindowPlacement{s.WebSetupLeft, s.WebSetupTop, s.WebSetupWidth, s.WebSetupHeight}.applyTo(w);
        for (int i = 0; i < 3; ++i)
            connect(w.cmdNodes[i], &QPushButton::clicked, this, [this, i] { cmdNodes_Click(i); });
        connect(&w, &frmWebWx::unloading, this, [this] { Form_Unload(); });
        connect(&w, &frmWebWx::cmdDelClicked, this, [this](int i) { cmdDel_Click(i); });
        // Must come after window_ is set: ShowWebPages fills rows only when it finds a window, so
        // an earlier call would leave the new one empty.
        ShowWebPages();
    }
    return *window_;
}

void UserWebPages::WebWeather_Click()
{
    frmWebWx &w = loadWindow();
    w.show();
    w.raise();
}

void UserWebPages::ShowWebWx()
{
    // Unloading first forces loadWindow to build a new window from the saved list; a window still
    // loaded would merely be raised with its old rows.
    unloadWindow();
    WebWeather_Click();
}

// Copies the window's placement into the settings in memory and leaves the window itself alone.
// Writing the configuration is left to the caller, as Save does.
void UserWebPages::Form_Unload()
{
    if (!window_)
        return;
    Settings &s = program_.core().settings;
    const WindowPlacement p = WindowPlacement::of(*window_);
    s.WebSetupLeft = p.left;
    s.WebSetupTop = p.top;
    s.WebSetupWidth = p.width;
    s.WebSetupHeight = p.height;
}

void UserWebPages::unloadWindow()
{
    if (!window_)
        return;
    // The placement is read while window_ still points at the window. The pointer is then cleared
    // so that the next loadWindow builds a new one, and deletion is deferred because Exit and Save
    // arrive here from a click on one of this window's own buttons.
    Form_Unload();
    frmWebWx *w = window_;
    window_ = nullptr;
    w->hide();
    w->deleteLater();
}

// The first button serves as the template for parent, left edge and size, so nothing is made
// without it. An index already loaded is skipped, which lets ensureButtons run again without
// doubling buttons. The top is in twips, like the converted pixel values.
void UserWebPages::placeButton(int Index, const QString &caption, double top)
{
    Form1 &f = program_.form1();
    QPushButton *first = f.cmdWx[0];
    if (!first || f.cmdWx.has(Index))
        return;
    QPushButton *b = f.cmdWx.load(Index, new QPushButton(caption, first->parentWidget()));
    Twips::place(b, twX(first, first->x()), top, twX(first, first->width()), twY(first, first->height()));
    b->show();
    connect(b, &QPushButton::clicked, this, [this, Index] { openPage(Index); });
}

void UserWebPages::addStartupButton(int Index, const QString &caption)
{
    placeButton(Index, caption, WebPageList::startupButtonTop(Index - 3));
}

void UserWebPages::ensureButtons()
{
    const Settings &s = program_.core().settings;
    for (size_t i = 1; i < s.WebPageNames.size(); ++i)
        addStartupButton(int(i) + 3, s.WebPageNames[i]);
}

// Old buttons above index 3 go first, since placeButton skips an index that is still loaded and
// would keep its old caption and position. The set-up button is then lined up with the left edge
// of cmdWx(0), and its top becomes the base for the stack.
void UserWebPages::rebuildButtons()
{
    Form1 &f = program_.form1();
    for (int i : f.cmdWx.indexes())
        if (i > 3)
            f.cmdWx.unload(i);
    QPushButton *setup = setupButton(program_);
    if (setup && f.cmdWx[0])
        Twips::place(setup, twX(f.cmdWx[0], f.cmdWx[0]->x()), twY(setup, setup->y()),
                     twX(setup, setup->width()), twY(setup, setup->height()));
    // Without the "Web Setup" button the buttons stack as at start-up.
    const double base = setup ? twY(setup, setup->y()) : WebPageList::startupButtonTop(0);
    const Settings &s = program_.core().settings;
    for (size_t i = 1; i < s.WebPageNames.size(); ++i)
        placeButton(int(i) + 3, s.WebPageNames[i], WebPageList::buttonTop(int(base), int(i)));
}

// Resets the working copies from the saved list, so edits not yet saved are dropped.
void UserWebPages::ShowWebPages()
{
    const Settings &s = program_.core().settings;
    rebuildButtons();
    WebEditNames.assign(1, QString());
    WebEditAddresses.assign(1, QString());
    for (size_t i = 1; i < s.WebPageNames.size(); ++i) {
        WebEditNames.push_back(s.WebPageNames[i]);
        // A name without a matching address gets an empty one: with names up to entry 3 and
        // addresses up to entry 2, entry 3 is still listed. Both vectors thus keep the same
        // length.
        WebEditAddresses.push_back(i < s.WebPageAddresses.size() ? s.WebPageAddresses[i] : QString());
    }
    if (window_) {
        for (size_t i = 1; i < WebEditNames.size(); ++i)
            window_->loadRow(int(i));
        refillRows();
    }
}

// Overwrites whatever is typed in the rows with the working copies, so a caller that wants to keep
// typed text must copy it into the vectors first.
void UserWebPages::refillRows()
{
    if (!window_)
        return;
    for (size_t i = 1; i < WebEditNames.size(); ++i) {
        if (QLineEdit *n = window_->txtWebName[int(i)])
            n->setText(WebEditNames[i]);
        if (QLineEdit *a = window_->txtWebAddress[int(i)])
            a->setText(WebEditAddresses[i]);
    }
}

void UserWebPages::cmdNodes_Click(int Index)
{
    if (!window_)
        return;
    frmWebWx &w = *window_;
    switch (Index) {
    case 0: { // Add
        if (w.txtName->text().isEmpty() || w.txtAddress->text().isEmpty())
            return;
        // The rows keep what was typed into them before the new one is added.
        for (size_t i = 1; i < WebEditNames.size(); ++i) {
            if (QLineEdit *n = w.txtWebName[int(i)])
                WebEditNames[i] = n->text();
            if (QLineEdit *a = w.txtWebAddress[int(i)])
                WebEditAddresses[i] = a->text();
        }
        // Taken before the push, the size is the new row's index: the filler plus two entries
        // gives 3, and the new entry lands in element 3.
        const int n = int(WebEditNames.size());
        w.loadRow(n);
        WebEditNames.push_back(w.txtName->text());
        WebEditAddresses.push_back(w.txtAddress->text());
        refillRows();
        w.txtName->clear();
        w.txtAddress->clear();
        break;
    }
    case 1: { // Save
        // Save reads the text boxes, not the working copies, so typing in a row counts without
        // pressing Add. Text still in the separate name and address boxes for a new entry is not
        // included.
        std::vector<WebPageList::Entry> rows(1);
        for (size_t i = 1; i < WebEditNames.size(); ++i) {
            QLineEdit *n = w.txtWebName[int(i)];
            QLineEdit *a = w.txtWebAddress[int(i)];
            rows.push_back({n ? n->text() : QString(), a ? a->text() : QString()});
        }
        Settings &s = program_.core().settings;
        s.WebPageNames.assign(1, QString());
        s.WebPageAddresses.assign(1, QString());
        for (const WebPageList::Entry &e : WebPageList::kept(rows)) {
            s.WebPageNames.push_back(e.name);
            s.WebPageAddresses.push_back(e.address);
        }
        // The filler is not counted: three kept entries make a vector of four and a count of 3.
        s.WebPageCount = int(s.WebPageNames.size()) - 1;
        // The placement has to be in the settings before WriteCfg writes them. ShowWebWx comes
        // last because it replaces the window, after which w refers to the old one; the reload
        // also rebuilds the page buttons from the new list.
        Form_Unload();
        program_.core().WriteCfg();
        ShowWebWx();
        break;
    }
    case 2: // Exit
        unloadWindow();
        break;
    default:
        break;
    }
}

// Blanks a row without removing it, so the other rows keep their indexes. The working copy is
// blanked too, otherwise the next refillRows could bring the old text back. The saved list stays
// untouched until Save.
void UserWebPages::cmdDel_Click(int Index)
{
    if (!window_ || Index < 1)
        return;
    if (QLineEdit *n = window_->txtWebName[Index])
        n->clear();
    if (QLineEdit *a = window_->txtWebAddress[Index])
        a->clear();
    if (size_t(Index) < WebEditNames.size()) {
        WebEditNames[size_t(Index)].clear();
        WebEditAddresses[size_t(Index)].clear();
    }
}

void UserWebPages::openPage(int Index)
{
    program_.mainShell().cmdWx_Click(Index);
}
