/*
 * Tests how Root turns an application status into a screen: it asks a factory for the widget,
 * cross-fades from the old one and lets the old one go. The factory here makes the real splash for
 * loading and labels named after the status for the rest, and counts its calls. That count shows
 * when a screen was reused and when it was built anew.
 */
#include "l10n/localization_context.h"
#include "root.h"
#include "shared_ui/icons.h"
#include "shared_ui/theme.h"
#include "splash_screen.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

class TestRoot : public QObject
{
    Q_OBJECT

    LocalizationContext l10n{u"en"_s};
    int made = 0;

    Root::ScreenFactory factory()
    {
        return [this](AppStatus status, QWidget *parent) -> QWidget * {
            ++made;
            if (status == AppStatus::loading)
                return new SplashScreen(l10n, parent);
            auto *screen = new QLabel(parent);
            // The name carries the status number, so a test can tell which screen is showing: the
            // locked one is found as screen_2.
            screen->setObjectName(u"screen_%1"_s.arg(int(status)));
            return screen;
        };
    }

private Q_SLOTS:
    void initTestCase() { prepareUiTest(); }
    void init() { made = 0; }

    // The fonts travel inside the program: a build that drops them shows boxes instead of icons.
    void theEmbeddedFontsLoad()
    {
        QVERIFY(theme::registerFonts());
        QVERIFY(Icons::registerFont());
    }

    void showsTheSplashWhileLoading()
    {
        Root root(factory());
        root.resize(800, 600);
        root.show();
        root.setStatus(AppStatus::loading);
        QCOMPARE(root.currentScreen()->objectName(), u"splash"_s);
        QVERIFY(!root.transitionRunning()); // nothing to fade from
        QCOMPARE(root.findChild<QLabel *>(u"splashTagline"_s)->text(), u"That thing you forget — all in one place."_s);
    }

    void crossFadesToTheNextScreen()
    {
        Root root(factory());
        root.resize(800, 600);
        root.show();
        root.setStatus(AppStatus::loading);
        // Follows the splash without owning it and turns null once Root has released it.
        QPointer<QWidget> splash = root.currentScreen();

        root.setStatus(AppStatus::locked);
        QCOMPARE(root.currentScreen()->objectName(), u"screen_2"_s);
        QVERIFY(root.transitionRunning());
        QVERIFY(root.currentScreen()->isVisible());

        // Ends the fade at once, so the test doesn't depend on the animation's length.
        root.finishTransition();
        QVERIFY(!root.transitionRunning());
        QTRY_VERIFY(!splash); // the old screen is released
    }

    void sameStatusKeepsTheScreen()
    {
        Root root(factory());
        root.show();
        root.setStatus(AppStatus::unlocked);
        QWidget *home = root.currentScreen();
        root.setStatus(AppStatus::unlocked);
        QCOMPARE(root.currentScreen(), home);
        // The count rules out a second screen that was built and then thrown away.
        QCOMPARE(made, 1);
    }

    void everyUnlockMakesAFreshHomeScreen()
    {
        Root root(factory());
        root.resize(400, 400);
        root.show();
        root.setStatus(AppStatus::unlocked);
        QPointer<QWidget> first = root.currentScreen();
        root.setStatus(AppStatus::locked);
        // Comes without waiting for the previous fade, so Root must cope with a status change in
        // the middle of a transition.
        root.setStatus(AppStatus::unlocked);
        root.finishTransition();
        QVERIFY(root.currentScreen() != first.data());
        // Three changes make three screens: unlocked, locked and unlocked again. The first home
        // screen isn't kept for reuse.
        QCOMPARE(made, 3);
    }
};

QTEST_MAIN(TestRoot)
#include "test_root.moc"
