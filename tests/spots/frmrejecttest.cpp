/*
 * Works the reject window as a user would, by focus, keys and clicks, and checks the lists, the
 * settings and the saved file behind it.
 */
#include "spotfixture.h"
#include "spots/frmreject.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using RejectWindow = SpotFixture;

TEST_F(RejectWindow, AddTypedCallToTheFocusedListAndSave)
{
    frmReject w(*tp.program);
    w.show();
    QComboBox *spotters = w.findChild<QComboBox *>(QStringLiteral("cboReject(0)"));
    ASSERT_NE(spotters, nullptr);
    spotters->lineEdit()->setFocus();
    QTest::keyClicks(spotters->lineEdit(), QStringLiteral("w1xyz-5"));
    EXPECT_EQ(spotters->currentText(), QStringLiteral("W1XYZ-5"));
    EXPECT_EQ(w.RejectListIndex, 0);
    w.findChild<QPushButton *>(QStringLiteral("apply(0)"))->click();
    // Saving drops the -5 from the typed W1XYZ-5, so file and list hold the bare call. click()
    // does not move the keyboard focus, so the spotter list stays the focused one.
    EXPECT_EQ(tp.temp.get(QStringLiteral("reject.dat")), QByteArray("\"Call\",\"W1XYZ\"\r\n"));
    ASSERT_EQ(spotters->count(), 1);
    EXPECT_EQ(spotters->itemText(0), QStringLiteral("W1XYZ"));

    // Delete needs a selected item.
    w.findChild<QPushButton *>(QStringLiteral("apply(1)"))->click();
    EXPECT_EQ(spots().rejects.RejectSpotters.size(), 1);
    spotters->setCurrentIndex(0);
    w.findChild<QPushButton *>(QStringLiteral("apply(1)"))->click();
    EXPECT_TRUE(spots().rejects.RejectSpotters.isEmpty());
    EXPECT_EQ(spotters->count(), 0);
}

TEST_F(RejectWindow, EnabledAndInvalidCountryBoxesSetTheSwitches)
{
    // Has to be set before the window is made, which takes the box's first state from it; later
    // the box writes the switch.
    settings().RejectInvalidCountry = true;
    frmReject w(*tp.program);
    EXPECT_TRUE(w.chkInvalid->isChecked());
    w.chkRej->setChecked(true);
    EXPECT_TRUE(settings().ticks.RejSpots);
    w.chkInvalid->setChecked(false);
    EXPECT_FALSE(settings().RejectInvalidCountry);
}
