/*
 * Pins down when the Events helpers call a handler: on changes made by code for boxes, text and
 * options, but only on a real trigger for menu entries. Each test connects counting or recording
 * handlers and compares totals after a series of changes.
 */
#include "ui/events.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Events, CodeChangesRaiseBoxHandlersUnlessBlocked)
{
    QWidget parent;
    auto *box = new QCheckBox(&parent);
    auto *text = new QLineEdit(&parent);
    auto *a = new QRadioButton(&parent);
    auto *b = new QRadioButton(&parent);
    int boxClicks = 0, changes = 0, aClicks = 0, bClicks = 0;
    Events::onCheckClick(box, [&] { ++boxClicks; });
    Events::onTextChange(text, [&] { ++changes; });
    Events::onOptionClick(a, [&] { ++aClicks; });
    Events::onOptionClick(b, [&] { ++bClicks; });

    // Three calls but two changes of state, so two clicks are expected.
    box->setChecked(true);
    box->setChecked(true); // no change, no click
    box->setChecked(false);
    EXPECT_EQ(boxClicks, 2);
    text->setText(QStringLiteral("abc"));
    EXPECT_EQ(changes, 1);
    a->setChecked(true);
    // Radio buttons with the same parent exclude each other, so this also clears a.
    b->setChecked(true); // a is unchosen: only b's click
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 1);
    {
        // The blocker works until the end of this scope; the box is ticked but the count stays at
        // 2.
        const QSignalBlocker quiet(box);
        box->setChecked(true);
    }
    EXPECT_EQ(boxClicks, 2);
}

TEST(Events, AMenuHandlerSeesTheCheckMarkFromBeforeTheClick)
{
    QAction entry;
    entry.setCheckable(true);
    QList<bool> seen;
    Events::onMenuClick(&entry, [&] {
        seen << entry.isChecked();
        entry.setChecked(!entry.isChecked());
    });
    entry.setChecked(true); // code: no click
    EXPECT_TRUE(seen.isEmpty());
    // Qt flips a checkable action before it signals the trigger, so a plain connection would see
    // false first. Here the handler sees true and stores false, then sees false and stores true,
    // which leaves the entry ticked.
    entry.trigger();
    entry.trigger();
    EXPECT_EQ(seen, (QList<bool>{true, false}));
    EXPECT_TRUE(entry.isChecked());
}
