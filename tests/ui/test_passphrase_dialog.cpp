/*
 * Tests how a passphrase is asked for, from typing in the dialog to awaiting its answer, and how
 * file dialogs behave outside Windows. Some tests build PassphraseDialog directly and type into
 * it; others call the coroutine that shows it and wait for its result. An empty optional stands
 * for no answer, whether the user cancelled or the parent widget was destroyed. ScriptedPrompts
 * supplies answers in advance, so code that asks can run without a user.
 */
#include "l10n/localization_context.h"
#include "shared_ui/passphrase_dialog.h"
#ifndef Q_OS_WIN
#include "platform/qt/qt_file_dialogs.h"
#endif
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/scripted_prompts.h"
#include "ui_test_support.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

using namespace zevrin;
using namespace Qt::StringLiterals;

class TestPassphraseDialog : public QObject
{
    Q_OBJECT

    LocalizationContext l10n{u"en"_s};

private Q_SLOTS:
    void initTestCase() { prepareUiTest(); }

    void refusesTooShortEntries()
    {
        PassphraseDialog dialog(l10n, u"Backup password"_s, u"Choose one"_s, false, 8);
        dialog.show();
        // Seven characters against a minimum of 8, one short of being accepted. The dialog must
        // stay open with its error and hold no passphrase.
        QTest::keyClicks(dialog.findChild<QLineEdit *>(u"passphrase"_s), u"1234567"_s);
        QTest::mouseClick(dialog.findChild<QPushButton *>(u"ok"_s), Qt::LeftButton);
        QCOMPARE(dialog.errorText(), u"Enter at least 8 characters"_s);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.passphrase());
    }

    void confirmationMustMatch()
    {
        PassphraseDialog dialog(l10n, u"Backup password"_s, QString(), true, 8);
        dialog.show();
        auto *first = dialog.findChild<QLineEdit *>(u"passphrase"_s);
        auto *second = dialog.findChild<QLineEdit *>(u"passphraseConfirm"_s);
        // The second field exists because confirmation was asked for; stopping here avoids typing
        // into a null pointer.
        QVERIFY(second);
        QTest::keyClicks(first, u"abcdefgh"_s);
        QTest::keyClicks(second, u"abcdefgX"_s);
        QTest::keyClick(second, Qt::Key_Return);
        QCOMPARE(dialog.errorText(), u"The passwords don't match."_s);

        // Typed keys are added to what the field holds, so the wrong entry has to be cleared
        // first. The first field keeps its text after the mismatch.
        second->clear();
        QTest::keyClicks(second, u"abcdefgh"_s);
        QTest::keyClick(second, Qt::Key_Return);
        QCOMPARE(dialog.passphrase(), std::optional<QString>(u"abcdefgh"_s));
        QVERIFY(!dialog.isVisible());
    }

    void enterInTheFirstFieldSubmitsOnlyWithoutConfirmation()
    {
        // A minimum of 1 keeps the length rule out of this test.
        PassphraseDialog withConfirm(l10n, u"t"_s, QString(), true, 1);
        withConfirm.show();
        auto *first = withConfirm.findChild<QLineEdit *>(u"passphrase"_s);
        QTest::keyClicks(first, u"secret"_s);
        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(withConfirm.isVisible());

        PassphraseDialog single(l10n, u"t"_s, QString(), false, 1);
        single.show();
        auto *only = single.findChild<QLineEdit *>(u"passphrase"_s);
        QTest::keyClicks(only, u" spaced "_s);
        QTest::keyClick(only, Qt::Key_Return);
        QCOMPARE(single.passphrase(), std::optional<QString>(u" spaced "_s)); // not trimmed
    }

    void eyeButtonGovernsBothFields()
    {
        PassphraseDialog dialog(l10n, u"t"_s, QString(), true, 1);
        auto *first = dialog.findChild<QLineEdit *>(u"passphrase"_s);
        auto *second = dialog.findChild<QLineEdit *>(u"passphraseConfirm"_s);
        QCOMPARE(first->echoMode(), QLineEdit::Password);
        QCOMPARE(second->echoMode(), QLineEdit::Password);
        // A single action switches both fields, so the two entries can't end up with one hidden
        // and one readable.
        dialog.findChild<QAction *>(u"togglePasswordVisibility"_s)->trigger();
        QCOMPARE(first->echoMode(), QLineEdit::Normal);
        QCOMPARE(second->echoMode(), QLineEdit::Normal);
    }

    void answersInAdvance()
    {
        // Scoped to the application object, so the script also answers dialogs asked for without a
        // parent, as here with nullptr.
        ScriptedPrompts prompts(qApp);
        prompts.answerNext<PassphraseDialog>(u"prepared"_s);
        QCOMPARE(QCoro::waitFor(showPassphraseDialog(nullptr, l10n, u"t"_s, u"m"_s, false)),
                 std::optional<QString>(u"prepared"_s));
        // An empty optional is a prepared answer too: it plays the user cancelling, which differs
        // from having no answer ready.
        prompts.answerNext<PassphraseDialog>(std::nullopt);
        QCOMPARE(QCoro::waitFor(showPassphraseDialog(nullptr, l10n, u"t"_s, u"m"_s, false)), std::optional<QString>());
    }

    void scriptAnswersOnlyBelowItsScope()
    {
        QWidget window;
        QWidget other;
        auto *inner = new QWidget(&window);
        ScriptedPrompts prompts(&window);
        prompts.answerNext<PassphraseDialog>(u"below"_s);
        // A widget outside the scope gets nothing, and the failed attempt doesn't use the answer
        // up: it is still there for inner below.
        QVERIFY(!ScriptedPrompts::take<PassphraseDialog>(&other));
        QVERIFY(!ScriptedPrompts::take<Confirmation>(inner)); // another question is not answered
        // Two optionals are nested: the outer tells whether an answer was prepared, the inner is
        // that answer, empty for a cancel.
        const std::optional<std::optional<QString>> taken = ScriptedPrompts::take<PassphraseDialog>(inner);
        QVERIFY(taken && *taken == u"below"_s);
        QVERIFY(!ScriptedPrompts::take<PassphraseDialog>(inner)); // once
    }

    void cancelGivesNothing()
    {
        QWidget parent;
        parent.show();
        auto task = showPassphraseDialog(&parent, l10n, u"t"_s, u"m"_s, false);
        PassphraseDialog *dialog = nullptr;
        // The dialog may appear only after events have run, so the search is repeated until it
        // succeeds and its result is kept for the click.
        QTRY_VERIFY((dialog = parent.findChild<PassphraseDialog *>()));
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"cancel"_s), Qt::LeftButton);
        QCOMPARE(QCoro::waitFor(std::move(task)), std::optional<QString>());
    }

    // Auto-lock replaces the screen while a dialog of it is open: the awaiting chain must end.
    void aDialogWhoseParentGoesAwayGivesNothing()
    {
        // Created on the heap because the test itself deletes it while the dialog is open.
        auto *parent = new QWidget;
        parent->show();
        auto task = showPassphraseDialog(parent, l10n, u"t"_s, u"m"_s, false);
        // Waits until the dialog really exists; deleting the parent earlier would test a different
        // case.
        QTRY_VERIFY(parent->findChild<PassphraseDialog *>());
        delete parent;
        // Checks that the task has ended before waitFor is called, because waiting on a task that
        // never ends would hang the test instead of failing it.
        QTRY_VERIFY_WITH_TIMEOUT(task.isReady(), 30000);
        QCOMPARE(QCoro::waitFor(std::move(task)), std::optional<QString>());
    }

#ifndef Q_OS_WIN
    void aFileDialogWhoseParentGoesAwayGivesNothing()
    {
        auto *parent = new QWidget;
        parent->show();
        platform::QtFileDialogs dialogs(parent);
        auto task = dialogs.openFiles({.allowMultiple = false, .withData = false, .extensions = {}});
        QTRY_VERIFY(parent->findChild<QFileDialog *>());
        delete parent;
        QTRY_VERIFY_WITH_TIMEOUT(task.isReady(), 30000);
        // For files, no answer is an empty list, not an empty optional.
        QVERIFY(QCoro::waitFor(std::move(task)).isEmpty());
    }

    // Every dialog opens in the documents folder, or at home where there is none: never in the
    // folder the program happened to be started from.
    void fileDialogsOpenInDocumentsOrHome()
    {
        QTemporaryDir home;
        const QByteArray savedHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        // A failed check returns from the test early, so the guard puts HOME back on that path
        // too. It is declared after the temporary folder and therefore runs before that folder is
        // removed.
        auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });
        QWidget parent;
        parent.show();
        platform::QtFileDialogs dialogs(&parent);
        // Opens a file dialog, compares its starting folder with the expected one and rejects it
        // again. Both paths are made canonical, so a temporary folder reached through a symbolic
        // link still compares equal.
        const auto startsIn = [&](const QString &expected) {
            auto task = dialogs.openFiles({.allowMultiple = false, .withData = false, .extensions = {}});
            QFileDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = parent.findChild<QFileDialog *>()));
            QCOMPARE(QFileInfo(dialog->directory().absolutePath()).canonicalFilePath(),
                     QFileInfo(expected).canonicalFilePath());
            dialog->reject();
            QTRY_VERIFY(task.isReady());
            QVERIFY(QCoro::waitFor(std::move(task)).isEmpty());
            // The next call searches the same parent, so the old dialog must be gone first or it
            // would be found again.
            QTRY_VERIFY(!parent.findChild<QFileDialog *>());
        };
        // The new home is empty at this point, so the dialog falls back to it. Once Documents has
        // been created, the next dialog must start there.
        startsIn(home.path());
        QVERIFY(QDir(home.path()).mkdir(u"Documents"_s));
        startsIn(home.path() + u"/Documents"_s);
    }
#endif
};

QTEST_MAIN(TestPassphraseDialog)
#include "test_passphrase_dialog.moc"
