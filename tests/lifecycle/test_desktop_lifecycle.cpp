/*
 * Exercises the Qt clipboard wrapper and the mapping from window states to lifecycle states on a
 * real QApplication, so it needs a platform where windows can be shown and activated. Window
 * changes arrive through the event loop, which is why most states are polled for.
 */
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/window_lifecycle.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace zevrin;
using namespace Qt::StringLiterals;

class TestDesktopLifecycle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secretsCarryTheClipboardManagerHint()
    {
        QtClipboard clipboard;
        clipboard.setSecretText(u"hunter2"_s);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->text(), u"hunter2"_s);
        // The hint travels in the same mime data as the text; clipboard managers that know it can
        // keep the entry out of their history.
        QCOMPARE(data->data(u"x-kde-passwordManagerHint"_s), QByteArray("secret"));
        QCOMPARE(clipboard.text(), u"hunter2"_s);

        // Written past the wrapper, so text() must read the real clipboard and not remember its
        // own last value.
        QGuiApplication::clipboard()->setText(u"copied by hand"_s);
        QCOMPARE(clipboard.text(), u"copied by hand"_s);
        clipboard.setSecretText(QString());
        QCOMPARE(clipboard.text(), QString());
    }

    void windowStatesMapToTheLifecycle()
    {
        QWidget window;
        WindowLifecycle lifecycle(&window);
        QCOMPARE(lifecycle.state(), AppLifecycleState::paused); // not shown yet

        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::resumed);

        window.showMinimized();
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::paused);
        window.showNormal();
        window.activateWindow();
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::resumed);

        window.hide();
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::paused);
    }

    void aDestroyedWindowIsDetached()
    {
        // On the heap, so that the window can go first; the lifecycle must then answer without
        // touching it.
        auto *window = new QWidget;
        WindowLifecycle lifecycle(window);
        delete window;
        QCOMPARE(lifecycle.state(), AppLifecycleState::detached);
    }
};

QTEST_MAIN(TestDesktopLifecycle)
#include "test_desktop_lifecycle.moc"
