/*
 * Drives a real HomeScreen with simulated clicks, keys and resizes, and checks its layout, guide
 * bubbles, badges, locking and section switching. Child widgets are found by object name, so those
 * names are part of what the tests rely on. The screen reports back through two callbacks that
 * touch fields of the test object: one counts lock requests, the other tells whether the guide is
 * hidden. Those fields and the language are shared by the tests and reset before each one.
 */
#include "features/home/guide_bubble.h"
#include "features/home/home_screen.h"
#include "features/home/nav_item.h"
#include "features/home/nav_rail.h"
#include "l10n/localization_context.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

class TestHomeScreen : public QObject
{
    Q_OBJECT

    LocalizationContext l10n{u"en"_s};
    // What the screen gets when it asks whether the guide is hidden; a test changes it while the
    // screen is alive.
    bool hideGuide = false;
    // Counts calls of the lock action, so a test can tell one lock from none or from two.
    int locks = 0;

    // Builds and shows a screen of the given width with a fixed height of 720. The callbacks
    // capture the test object, which outlives the screen because the caller owns the returned
    // pointer.
    std::unique_ptr<HomeScreen> makeHome(int width)
    {
        auto home = std::make_unique<HomeScreen>(
            l10n, HomeScreen::Actions{.lock = [this] { ++locks; }, .hideGuide = [this] { return hideGuide; }});
        home->resize(width, 720);
        home->show();
        return home;
    }
    static GuideBubble *bubble(HomeScreen &home) { return home.findChild<GuideBubble *>(u"guideBubble"_s); }
    // Asks whether the bubble would be visible if the screen is, so the answer doesn't depend on
    // the state of the window itself. The bubble must exist even when hidden, since the pointer is
    // used unchecked.
    static bool bubbleShown(HomeScreen &home) { return bubble(home)->isVisibleTo(&home); }

private Q_SLOTS:
    void initTestCase() { prepareUiTest(); }
    // Runs before each test and each data row. The language has to be put back because one test
    // switches the shared context to Vietnamese.
    void init()
    {
        hideGuide = false;
        locks = 0;
        l10n.setLanguage(u"en"_s);
    }

    void choosesTheLayoutFromTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("rail");
        QTest::addColumn<bool>("expanded");
        // The rows sit on both sides of each threshold: 599 is still a phone and 600 gets the
        // rail, 1099 is still compact and 1100 expands.
        QTest::newRow("599 phone") << 599 << int(HomeScreen::Layout::phone) << false << false;
        QTest::newRow("600 compact rail") << 600 << int(HomeScreen::Layout::compactRail) << true << false;
        QTest::newRow("1099 compact rail") << 1099 << int(HomeScreen::Layout::compactRail) << true << false;
        QTest::newRow("1100 expanded rail") << 1100 << int(HomeScreen::Layout::expandedRail) << true << true;
    }
    void choosesTheLayoutFromTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, rail);
        QFETCH(bool, expanded);
        auto home = makeHome(width);
        QFETCH(int, layout);
        QCOMPARE(int(home->layout()), layout);
        auto *navRail = home->findChild<NavRail *>(u"navRail"_s);
        QCOMPARE(navRail->isVisibleTo(home.get()), rail);
        // Bar and rail exclude each other: exactly one of them is shown at a given width.
        QCOMPARE(home->findChild<QWidget *>(u"navBar"_s)->isVisibleTo(home.get()), !rail);
        if (rail) {
            QCOMPARE(navRail->isExpanded(), expanded);
            QCOMPARE(navRail->width(), expanded ? NavRail::expandedWidth : NavRail::compactWidth);
            auto *lock = home->findChild<QPushButton *>(u"lockButton"_s);
            // The compact rail has no room for the word, so the button's text is empty there and
            // the tooltip carries it in both rail layouts.
            QCOMPARE(lock->text(), expanded ? u"Lock"_s : QString());
            QCOMPARE(lock->toolTip(), u"Lock"_s);
        }
    }

    // Resizes one living screen from 1280 to 800 to 400, so the layout must be chosen again on
    // resize and not just at creation.
    void followsTheWindowAcrossThresholds()
    {
        auto home = makeHome(1280);
        QCOMPARE(home->layout(), HomeScreen::Layout::expandedRail);
        home->resize(800, 720);
        QCOMPARE(home->layout(), HomeScreen::Layout::compactRail);
        home->resize(400, 720);
        QCOMPARE(home->layout(), HomeScreen::Layout::phone);
    }

    // Closing a bubble counts for its own section: after the one for section 0 is closed, section
    // 1 still shows its own, and going back to 0 shows none.
    void guideBubblesFollowTheSelectedSection()
    {
        auto home = makeHome(420);
        QVERIFY(bubbleShown(*home));
        QCOMPARE(bubble(*home)->text(), l10n.tr().guideNotes());

        QTest::mouseClick(home->findChild<QWidget *>(u"guideClose"_s), Qt::LeftButton);
        QVERIFY(!bubbleShown(*home));

        QTest::mouseClick(home->findChild<NavItem *>(u"barItem_1"_s), Qt::LeftButton);
        QCOMPARE(home->currentSection(), 1);
        QVERIFY(bubbleShown(*home));
        QCOMPARE(bubble(*home)->text(), u"Saves birthdays, anniversaries, and due dates."_s);

        QTest::mouseClick(home->findChild<NavItem *>(u"barItem_0"_s), Qt::LeftButton);
        QVERIFY(!bubbleShown(*home)); // closed during this run

        QTest::mouseClick(home->findChild<NavItem *>(u"barItem_3"_s), Qt::LeftButton);
        QVERIFY(!bubbleShown(*home)); // Settings has no guide
    }

    // The closed state belongs to the screen object. The inner scope destroys the first screen, so
    // the second starts with its bubble shown.
    void aNewHomeScreenShowsTheBubblesAgain()
    {
        {
            auto home = makeHome(420);
            QTest::mouseClick(home->findChild<QWidget *>(u"guideClose"_s), Qt::LeftButton);
        }
        auto home = makeHome(420);
        QVERIFY(bubbleShown(*home));
    }

    // A new user in a wide window is taught as in a narrow one, until the guide is closed.
    void bubblesInEveryLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 420;
        QTest::newRow("compact rail") << 800;
        QTest::newRow("expanded rail") << 1280;
    }
    void bubblesInEveryLayout()
    {
        QFETCH(int, width);
        auto home = makeHome(width);
        QVERIFY(bubbleShown(*home));
        QCOMPARE(bubble(*home)->text(), l10n.tr().guideNotes());
        QTest::mouseClick(home->findChild<QWidget *>(u"guideClose"_s), Qt::LeftButton);
        QVERIFY(!bubbleShown(*home));
    }

    // Ctrl+L locks from anywhere in the open vault, but not through a modal dialog.
    void lockKeyLocksUnlessADialogIsOpen()
    {
        auto home = makeHome(1280);
        home->activateWindow();
        // Keyboard input depends on the active window, so the test waits for the window system
        // before sending keys.
        QVERIFY(QTest::qWaitForWindowActive(home.get()));
        home->setFocus();
        {
            QDialog dialog(home.get());
            dialog.setModal(true);
            dialog.open();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // Makes the main window active again although the modal dialog is open. The count of 0
            // below is then due to the dialog, not to the main window being inactive.
            home->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), home.get());
            QTest::keyClick(home.get(), Qt::Key_L, Qt::ControlModifier);
            QCOMPARE(locks, 0);
        }
        // The dialog is gone with its scope. The same key now locks once, which also shows that
        // the earlier press could have worked.
        QTest::keyClick(home.get(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(locks, 1);
    }

    void hidingTheGuideRemovesBadgesAndBubbleAtOnce()
    {
        auto home = makeHome(420);
        auto *barArchive = home->findChild<NavItem *>(u"barItem_2"_s);
        // The rail's items exist and carry badges even at 420, where the bar is the one shown, so
        // both sets must be kept up to date.
        auto *railArchive = home->findChild<NavItem *>(u"railItem_2"_s);
        QCOMPARE(barArchive->badge(), u"NEW"_s);
        QCOMPARE(railArchive->badge(), u"NEW"_s);
        QVERIFY(home->findChild<NavItem *>(u"barItem_1"_s)->badge().isEmpty());

        hideGuide = true;
        // The screen learns of the changed flag through its callback, so it is told to refresh
        // after the flag is set.
        home->refresh();
        QVERIFY(barArchive->badge().isEmpty());
        QVERIFY(railArchive->badge().isEmpty());
        QVERIFY(!bubbleShown(*home));
    }

    void vietnameseBadgeReadsMoi()
    {
        auto home = makeHome(420);
        // Switches the language after the screen is built: badges and labels already on display
        // must change without a call to refresh().
        l10n.setLanguage(u"vi"_s);
        QCOMPARE(home->findChild<NavItem *>(u"barItem_2"_s)->badge(), u"MỚI"_s);
        QCOMPARE(home->findChild<NavItem *>(u"barItem_0"_s)->text(), u"Ghi chú"_s);
    }

    void sectionsStayAliveWhileSwitching()
    {
        auto home = makeHome(1280);
        // QPointer turns null when its widget is deleted, so the check after the switch tells a
        // hidden section from a destroyed one.
        QPointer<QWidget> notes = home->section(0);
        QTest::mouseClick(home->findChild<NavItem *>(u"railItem_2"_s), Qt::LeftButton);
        QCOMPARE(home->currentSection(), 2);
        QVERIFY(notes);
        QVERIFY(!notes->isVisible());
        QVERIFY(home->section(2)->isVisible());
        QVERIFY(home->findChild<NavItem *>(u"railItem_2"_s)->isSelected());
        QVERIFY(!home->findChild<NavItem *>(u"railItem_0"_s)->isSelected());
    }

    void lockButtonLocks()
    {
        auto home = makeHome(1280);
        QTest::mouseClick(home->findChild<QPushButton *>(u"lockButton"_s), Qt::LeftButton);
        QCOMPARE(locks, 1);
    }
};

QTEST_MAIN(TestHomeScreen)
#include "test_home_screen.moc"
