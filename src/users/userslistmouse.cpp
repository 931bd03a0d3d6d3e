// The users tab's lists answer a press on a call: the list's row gives the
// call, the button and the Shift/Ctrl/Alt keys the action.
#include "core/program.h"
#include "ui/events.h"
#include "ui/twips.h"
#include "users/nodeusers.h"
#include "users/userstab.h"
#include "users/userviews.h"
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace {

using UsersListActions::List;

class ListPress : public QObject
{
public:
    ListPress(NodeUsers &users, QListWidget *list, List kind, int index)
        : QObject(list), users_(users), list_(list), kind_(kind), index_(index)
    {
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
        if (kind_ == List::LocalUsers)
            users_.local.UsersClickX = int(Twips::fromPixelsX(list_, at.x()));
        const QString call = callOf(row);
        if (call.isEmpty())
            return false;
        const auto action = users_.UsersListPress(kind_, Events::mouseButtonOf(e->button()), Events::shiftStateOf(e->modifiers()), call);
        if (action == UsersListActions::Action::RemoveRow && row >= 0)
            delete list_->takeItem(row);
        return false;
    }

    QString callOf(int row) const
    {
        if (row < 0)
            return QString();
        const QString text = UsersTab::rowText(list_, row);
        switch (kind_) {
        case List::LocalUsers:
            return users_.views().who(row);
        case List::Telnet:
            return index_ == 0 ? UsersListActions::telnetUserCall(text) : UsersListActions::nodeLinkCall(text);
        case List::Locals:
            return UsersListActions::portUserCall(text);
        case List::LocalUpdate:
            return index_ == 0 ? UsersListActions::loginLogCall(text) : UsersListActions::tallyCall(text);
        }
        return QString();
    }

    NodeUsers &users_;
    QListWidget *list_;
    List kind_;
    int index_;
};

}

void NodeUsers::wireListPresses()
{
    UsersTab &t = tab();
    if (t.lstLocalUsers)
        new ListPress(*this, t.lstLocalUsers, List::LocalUsers, 0);
    for (int i : t.lstTelnet.indexes())
        new ListPress(*this, t.lstTelnet[i], List::Telnet, i);
    for (int i : t.lstLocals.indexes())
        new ListPress(*this, t.lstLocals[i], List::Locals, i);
    for (int i : t.lstLocalUpdate.indexes())
        new ListPress(*this, t.lstLocalUpdate[i], List::LocalUpdate, i);
}
