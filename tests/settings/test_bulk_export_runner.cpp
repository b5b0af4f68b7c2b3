#include "l10n/archive/archive_texts.h"
#include "l10n/localization_context.h"
#include "settings_fixture.h"
#include "shared_ui/bulk_export_runner.h"
#include "shared_ui/busy_dialog.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/passphrase_dialog.h"
#include "shared_ui/scripted_prompts.h"
#include "shared_ui/snackbar.h"
#include "support/failing_nth_write.h"
#include "ui/ui_test_support.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>

#include <functional>

using namespace zevrin;
using namespace zevrin::testing;
using namespace Qt::StringLiterals;

namespace {

QDialog *openConfirmDialog(QWidget *screen)
{
    for (QDialog *dialog : screen->findChildren<QDialog *>(u"confirmDialog"_s)) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Watches the export's progress: the texts its label was painted with, in order, and after each
// new one the user's three ways of dismissing it (Escape, the window system's close request, close).
class PaintedProgress : public QObject
{
public:
    QStringList texts;
    bool dismissible = false;
    // One permit for every new text painted, for a write that waits its turn (see below).
    QSemaphore shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || watched->objectName() != u"busyText")
            return false;
        auto *progress = qobject_cast<BusyDialog *>(watched->parent());
        if (!progress || progress->objectName() != u"exportProgress")
            return false;
        const QString text = progress->text();
        if (texts.isEmpty() || texts.last() != text) {
            texts << text;
            shown.release();
            QMetaObject::invokeMethod(
                progress,
                [this, progress] {
                    QTest::keyClick(progress, Qt::Key_Escape);
                    static_cast<QDialog *>(progress)->reject(); // what the window system asks for
                    progress->close();
                    dismissible = dismissible || !progress->isVisible();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

class TestBulkExportRunner : public QObject
{
    Q_OBJECT

    // A memo with three attachments in the fixture's vault.
    static void addAttachments(SettingsFixture &f)
    {
        QList<Attachment> attachments;
        const QList<QPair<QString, QByteArray>> files = {
            {u"scan.pdf"_s, "%PDF-1.4 contract"}, {u"receipt.png"_s, "\x89PNG receipt"}, {u"keys.zip"_s, "PK keys"}};
        for (const auto &[name, bytes] : files) {
            Attachment attachment;
            attachment.id = f.vault.storeAttachment(bytes);
            attachment.fileName = name;
            attachment.ext = name.section(u'.', -1);
            attachment.mime = u"application/octet-stream"_s;
            attachment.sizeBytes = bytes.size();
            attachments << attachment;
        }
        const PasswordEntry memo = PasswordEntry::create(u"Lease"_s, u"flat"_s, u"pw"_s, Timestamp::now())
                                       .copyWith({.attachments = attachments}, Timestamp::now());
        blockingWait(f.vault.upsertPassword(memo));
    }

    static void showScreen(QWidget &screen)
    {
        screen.resize(480, 800);
        screen.show();
    }

private Q_SLOTS:
    void initTestCase() { prepareUiTest(); }

    void nothingToExportSaysSo()
    {
        SettingsFixture f;
        LocalizationContext l10n(u"en"_s);
        QWidget screen;
        showScreen(screen);
        blockingWait(BulkExportRunner::run(&screen, l10n, f.vault, f.dialogs));
        QCOMPARE(Snackbar::of(&screen)->text(), u"No attachments to export"_s);
        QVERIFY(f.dialogs.folderTitle.isEmpty());
    }

    void warningAndMasterPasswordComeBeforeTheFolder()
    {
        SettingsFixture f;
        addAttachments(f);
        LocalizationContext l10n(u"en"_s);
        QWidget screen;
        showScreen(screen);
        bool done = false;
        auto running = [&]() -> QCoro::Task<void> {
            QCoro::Task<void> exporting = BulkExportRunner::run(&screen, l10n, f.vault, f.dialogs);
            co_await std::move(exporting);
            done = true;
        };
        auto task = running();

        QDialog *warning = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((warning = openConfirmDialog(&screen)), 20000);
        QCOMPARE(warning->windowTitle(), u"Saved unencrypted"_s);
        QStringList labels;
        for (QLabel *label : warning->findChildren<QLabel *>())
            labels << label->text();
        QVERIFY(labels.contains(ArchiveTexts::of(l10n.tr()).exportWarning()));
        QPushButton *go = nullptr;
        QStringList buttons;
        for (QPushButton *button : warning->findChildren<QPushButton *>()) {
            buttons << button->text();
            if (button->text() == u"Export 3")
                go = button;
        }
        QVERIFY2(go && buttons.contains(u"Cancel"_s), qPrintable(buttons.join(u", "_s)));
        go->click();

        PassphraseDialog *password = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((password = screen.findChild<PassphraseDialog *>()) && password->isVisible(), 20000);
        QCOMPARE(password->windowTitle(), l10n.tr().enterMasterPasswordTitle());
        password->findChild<QLineEdit *>()->setText(u"not the password"_s);
        password->submit();

        QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
        QCOMPARE(Snackbar::of(&screen)->text(), u"Current password is incorrect"_s);
        QVERIFY(f.dialogs.folderTitle.isEmpty()); // no folder was asked for
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("folder"); // "cancel", "missing" or "ok"
        QTest::addColumn<int>("failingWrite");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("filesWritten");
        QTest::newRow("cancelled warning") << QString() << u"ok"_s << 0 << QString() << 0;
        QTest::newRow("folder cancelled") << kMasterPassword << u"cancel"_s << 0 << QString() << 0;
        QTest::newRow("folder gone") << kMasterPassword << u"missing"_s << 0 << u"Can't access the folder"_s << 0;
        QTest::newRow("all written") << kMasterPassword << u"ok"_s << 0 << u"Exported 3 files"_s << 3;
        QTest::newRow("write fails midway") << kMasterPassword << u"ok"_s << 2 << u"2 exported · 1 failed"_s << 2;
    }
    void outcomes()
    {
        ScriptedPrompts prompts(qApp);
        QFETCH(QString, password);
        QFETCH(QString, folder);
        QFETCH(int, failingWrite);
        QFETCH(QString, message);
        QFETCH(int, filesWritten);
        SettingsFixture f;
        addAttachments(f);
        LocalizationContext l10n(u"en"_s);
        QWidget screen;
        showScreen(screen);

        const QString target = f.outside.filePath(u"exports"_s);
        QVERIFY(QDir().mkpath(target));
        prompts.answerNext<Confirmation>(!password.isEmpty());
        if (!password.isEmpty())
            prompts.answerNext<PassphraseDialog>(password);
        if (folder == u"ok")
            f.dialogs.nextFolder = target;
        else if (folder == u"missing")
            f.dialogs.nextFolder = f.outside.filePath(u"gone"_s);

        // Every text the progress was painted with while the files were written (so the window
        // ran its event loop between two attachments), and whether the progress stays when the
        // user tries to dismiss it there.
        FailingNthWrite ops(failingWrite);
        PaintedProgress painted;
        // Each file is written only once the progress before it was painted, however fast the
        // machine writes: otherwise a quick last file can close the progress before its text is
        // drawn. The limit only keeps a broken run from hanging; the texts below are the verdict.
        ops.beforeWrite = [&painted] { (void)painted.shown.tryAcquire(1, 60000); };
        qApp->installEventFilter(&painted);

        blockingWait(BulkExportRunner::run(&screen, l10n, f.vault, f.dialogs, ops));
        qApp->removeEventFilter(&painted);
        const QStringList progressTexts = painted.texts;
        const bool dismissible = painted.dismissible;

        QCOMPARE(Snackbar::of(&screen)->text(), message);
        const QStringList written = QDir(target).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QCOMPARE(int(written.size()), filesWritten); // no half-written or temporary file is left
        if (password.isEmpty() || folder != u"ok")
            QVERIFY(progressTexts.isEmpty());
        if (folder == u"ok" && !password.isEmpty()) {
            QCOMPARE(f.dialogs.folderTitle, u"Export all attachments"_s);
            // Painted before the first file and after each one but the last (the progress closes then).
            const QStringList expected{u"Exporting… 0/3"_s, u"Exporting… 1/3"_s, u"Exporting… 2/3"_s};
            QCOMPARE(progressTexts.mid(0, 3), expected);
            QVERIFY(!dismissible);
        }
        if (failingWrite == 2)
            QCOMPARE(written, (QStringList{u"keys.zip"_s, u"scan.pdf"_s}));
        const auto *progress = screen.findChild<BusyDialog *>(u"exportProgress"_s);
        QVERIFY(!progress || !progress->isVisible()); // closed when the run ends
    }
};

QTEST_MAIN(TestBulkExportRunner)
#include "test_bulk_export_runner.moc"
