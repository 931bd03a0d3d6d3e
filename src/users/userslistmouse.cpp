// The users tab's lists answer a press on a call: the list's row gives the
// call, the button and the Shift/Ctrl/Alt keys the action.
#include "program/program.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include "users/nodeusers.h"
#include "users/userstab.h"
#include "users/userviews.h"
#include <QEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>

namespace {

using UsersListActions::List;

// Event filter for one list. It is a child of the list and is deleted with it, so nobody needs to
// keep a pointer to it.
class ListPress : public QObject
{
public:
    ListPress(NodeUsers &users, Form1 &form, QListWidget *list, List kind, int index)
        : QObject(list), users_(users), form_(form), list_(list), kind_(kind), index_(index)
    {
        // Mouse presses in an item view arrive at its viewport, so a filter on the list itself
        // would miss them.
        list->viewport()->installEventFilter(this);
    }

private:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto *e = static_cast<QMouseEvent *>(event);
        const QPoint at = e->position().toPoint();
        const int row = list_->indexAt(at).row();
        // Stored before the row is checked, so a press beside the rows also updates it.
        if (kind_ == List::LocalUsers)
            users_.local.UsersClickX = int(Twips::fromPixelsX(list_, at.x()));
        const QString call = callOf(row);
        if (call.isEmpty())
            return false;
        // The frame is moved for any press on a call of these lists, even when the action turns
        // out to be Nothing.
        if (kind_ == List::Locals)
            placeWhoBelowUsers();
        const auto action = users_.UsersListPress(kind_, Events::mouseButtonOf(e->button()), Events::shiftStateOf(e->modifiers()), call);
        // takeItem hands the item over to the caller, so it must be deleted here. The press
        // handler only reports RemoveRow and leaves the removal to this line.
        if (action == UsersListActions::Action::RemoveRow && row >= 0)
            delete list_->takeItem(row);
        // Never claims the press, so the list still does its own selecting.
        return false;
    }

    // The sysop lists show a row number before each call; the call comes
    // from the listing's own tables, row i being entry i + 1.
    QString callOf(int row) const
    {
        if (row < 0)
            return QString();
        const QString text = UsersTab::rowText(list_, row);
        const LocalUser &u = users_.local;
        switch (kind_) {
        case List::LocalUsers:
            return users_.views().who(row);
        case List::Telnet:
            // The tables count from 1: row 0 is entry 1. value() gives an empty string beyond the
            // end, which then counts as no call.
            return index_ == 0 ? UsersListActions::telnetUserCall(users_.UserEntries.value(row + 1))
                               : UsersListActions::nodeLinkCall(u.ListedCalls.value(row + 1));
        case List::Locals:
            if (index_ < 0 || index_ >= int(u.PortUsers.size()))
                return QString();
            return UsersListActions::portUserCall(u.PortUsers[size_t(index_)].value(row + 1));
        case List::LocalUpdate:
            // These two lists have no table behind them, so the call is cut out of the shown text.
            return index_ == 0 ? UsersListActions::loginLogCall(text) : UsersListActions::tallyCall(text);
        }
        return QString();
    }

    // The station frame goes below the users area, clear of the port lists.
    void placeWhoBelowUsers() const
    {
        QWidget *who = form_.fraWho[0];
        const QWidget *below = users_.tab().Frame4;
        if (who && below)
            who->move(who->x(), below->y() + below->height());
    }

    NodeUsers &users_;
    Form1 &form_;
    QListWidget *list_;
    List kind_;
    int index_;
};

}

// Needs the tab's lists to exist already. It must run once only: a second run would add a second
// filter to each list, and each press would then be acted on twice.
void NodeUsers::wireListPresses()
{
    UsersTab &t = tab();
    Form1 &f = program_.form1();
    if (t.lstLocalUsers)
        new ListPress(*this, f, t.lstLocalUsers, List::LocalUsers, 0);
    for (int i : t.lstTelnet.indexes())
        new ListPress(*this, f, t.lstTelnet[i], List::Telnet, i);
    for (int i : t.lstLocals.indexes())
        new ListPress(*this, f, t.lstLocals[i], List::Locals, i);
    for (int i : t.lstLocalUpdate.indexes())
        new ListPress(*this, f, t.lstLocalUpdate[i], List::LocalUpdate, i);
}
