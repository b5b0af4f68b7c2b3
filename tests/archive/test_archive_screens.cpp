#include "../state/state_test_support.h"
#include "../ui/ui_test_support.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/storage/attachment_store.h"
#include "core/util/clock.h"
#include "features/archive/archive_edit_screen.h"
#include "features/archive/archive_list_screen.h"
#include "l10n/localization_context.h"
#include "null_services.h"
#include "shared_ui/snackbar.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/inspectable_controller.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

PendingArchiveFile pendingFile(const QString &name, const QByteArray &bytes)
{
    return PendingArchiveFile{bytes, name, name.section(u'.', -1).toLower(), AttachmentKind::file};
}

} // namespace

class TestArchiveScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TemporaryHome> home;
    testing::FakeSecureStore secureStore;
    testing::FakePreferencesStore preferences;
    testing::FakeUserVerifier verifier;
    std::unique_ptr<BiometricService> biometric;
    std::unique_ptr<testing::InspectableController> vault;
    std::unique_ptr<PrefsController> prefs;
    LocalizationContext l10n{u"en"_s};
    NullPdfRenderer pdf;
    QWidget window;

    ArchiveContext context()
    {
        return ArchiveContext{.l10n = l10n, .vault = *vault, .prefs = *prefs, .pdfRenderer = pdf};
    }
    void addEntry(const QString &title, const QString &ext, const QString &description = {})
    {
        const QString id = vault->storeAttachment("bytes");
        Attachment attachment{.id = id, .fileName = title + u"."_s + ext, .mime = u"x"_s, .ext = ext};
        QCoro::waitFor(vault->upsertArchive(
            ArchiveEntry::create(title, description, std::nullopt, {attachment}, Timestamp::now())));
    }
    QStringList storedFiles() const
    {
        return QDir(vault->attachmentStore().fileFor(u"x"_s).section(u'/', 0, -2)).entryList(QDir::Files);
    }

private Q_SLOTS:
    void initTestCase()
    {
        prepareUiTest();
        home = std::make_unique<testing::TemporaryHome>();
        biometric = std::make_unique<BiometricService>(verifier);
        vault = std::make_unique<testing::InspectableController>(
            VaultController::Services{.crypto = CryptoService::instance(),
                                      .secureStore = secureStore,
                                      .preferences = preferences,
                                      .biometric = *biometric,
                                      .clock = Clock::system()});
        prefs = std::make_unique<PrefsController>(preferences);
        QCoro::waitFor(vault->bootstrap());
        QCoro::waitFor(vault->setupMasterPassword(u"Sample-Passw0rd!"_s, u"hometown"_s));
        QCOMPARE(vault->status(), AppStatus::unlocked);
        addEntry(u"Tax return"_s, u"pdf"_s, u"#tax 2024"_s);
        addEntry(u"Receipt"_s, u"png"_s, u"for the tax office"_s);
        addEntry(u"Photos"_s, u"zip"_s);
    }

    void splitFromSevenHundredTwenty_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("split");
        QTest::newRow("719") << 719 << false;
        QTest::newRow("720") << 720 << true;
    }
    void splitFromSevenHundredTwenty()
    {
        QFETCH(int, width);
        QFETCH(bool, split);
        ArchiveListScreen screen(context());
        screen.resize(width, 700);
        screen.show();
        QCOMPARE(screen.isSplit(), split);
        QCOMPARE(screen.countText(), u"3 total"_s);
        screen.setQuery(u"tax"_s);
        QCOMPARE(screen.countText(), u"2 results"_s);
        screen.setQuery({});
        screen.setType(ArchiveCat::archive);
        QCOMPARE(screen.shownIds().size(), 1);
        QCOMPARE(screen.countText(), u"1 total"_s);
    }

    void addOpensPaneEditorOnlyInWideWindows_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("inPane");
        QTest::newRow("1000") << 1000 << false;
        QTest::newRow("1100") << 1100 << true;
    }
    void addOpensPaneEditorOnlyInWideWindows()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, inPane);
        window.resize(windowWidth, 720);
        auto *screen = new ArchiveListScreen(context(), &window);
        screen->resize(windowWidth - 80, 720);
        window.show();
        screen->show();
        QVERIFY(screen->isSplit());
        screen->add();
        QCOMPARE(screen->paneEditor() != nullptr, inPane);
        QCOMPARE(screen->pageEditor() != nullptr, !inPane);
        delete screen;
    }

    void selectingShowsTheEntryInThePane()
    {
        ArchiveListScreen screen(context());
        screen.resize(1200, 720);
        screen.show();
        const QString id = screen.shownIds().first();
        screen.select(id);
        QVERIFY(screen.paneEditor());
        QVERIFY(!screen.paneEditor()->isNew());
        QPointer<ArchiveEditScreen> first = screen.paneEditor();
        screen.select(id);
        QCOMPARE(screen.paneEditor(), first.data()); // the same form keeps its input
    }

    void saveStoresPendingFilesInOrder()
    {
        ArchiveEditScreen form(context(), std::nullopt, {});
        form.findChild<QLineEdit *>(u"title"_s)->setText(u"  Lease 2025  "_s);
        form.findChild<QPlainTextEdit *>(u"description"_s)->setPlainText(u"Flat lease  \n"_s);
        form.addPending(pendingFile(u"lease.pdf"_s, "pdf bytes"));
        form.addPending(pendingFile(u"keys.zip"_s, "zip bytes"));
        form.applyRecognizedText(u" Signed by both parties \n"_s);
        QCOMPARE(form.description(), u"Flat lease\nSigned by both parties"_s);
        bool closed = false;
        connect(&form, &ArchiveEditScreen::closed, this, [&] { closed = true; });
        QCoro::waitFor(form.save());
        QVERIFY(closed);
        std::optional<ArchiveEntry> saved;
        for (const ArchiveEntry &entry : vault->archives()) {
            if (entry.title == u"Lease 2025")
                saved = entry;
        }
        QVERIFY(saved);
        QCOMPARE(saved->attachments.size(), 2);
        QCOMPARE(saved->attachments[0].fileName, u"lease.pdf"_s);
        QCOMPARE(saved->attachments[1].fileName, u"keys.zip"_s);
        QCOMPARE(saved->attachments[0].mime, u"application/pdf"_s);
        QCOMPARE(QCoro::waitFor(vault->loadAttachment(saved->attachments[1].id)),
                 std::optional<QByteArray>("zip bytes"));
    }

    void emptyTitleIsRefused()
    {
        ArchiveEditScreen form(context(), std::nullopt, {});
        form.show();
        const int before = int(vault->archives().size());
        QCoro::waitFor(form.save());
        QCOMPARE(Snackbar::of(&form)->text(), u"Enter a title"_s);
        QCOMPARE(int(vault->archives().size()), before);
    }

    void failedSaveSaysSoAndLeavesNoFiles()
    {
        ArchiveEditScreen form(context(), std::nullopt, {});
        form.show();
        form.findChild<QLineEdit *>(u"title"_s)->setText(u"Will fail"_s);
        form.addPending(pendingFile(u"a.pdf"_s, "a"));
        const int entriesBefore = int(vault->archives().size());
        const QStringList filesBefore = storedFiles();
        // The vault locks (auto-lock) while the form is open: storing needs the key it no longer has.
        vault->lock();
        QCoro::waitFor(form.save());
        QVERIFY(QCoro::waitFor(vault->unlockWithPassword(u"Sample-Passw0rd!"_s)).opened());
        QVERIFY2(Snackbar::of(&form)->text().startsWith(u"Change failed: "_s), qPrintable(Snackbar::of(&form)->text()));
        QVERIFY(!form.isBusy());
        QCOMPARE(storedFiles(), filesBefore);
        QCOMPARE(int(vault->archives().size()), entriesBefore);
    }

    void doubleSaveMakesOneEntry()
    {
        ArchiveEditScreen form(context(), std::nullopt, {});
        form.findChild<QLineEdit *>(u"title"_s)->setText(u"Once"_s);
        auto first = form.save();
        auto second = form.save(); // while the first runs, the form is busy
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        int count = 0;
        for (const ArchiveEntry &entry : vault->archives())
            count += entry.title == u"Once" ? 1 : 0;
        QCOMPARE(count, 1);
    }

    void deleteAsksFirst()
    {
        addEntry(u"To delete"_s, u"rar"_s);
        std::optional<ArchiveEntry> entry;
        for (const ArchiveEntry &e : vault->archives()) {
            if (e.title == u"To delete")
                entry = e;
        }
        QVERIFY(entry);
        ArchiveEditScreen form(context(), entry, {});
        form.show();
        auto deleting = form.deleteEntry();
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = form.findChild<QMessageBox *>(u"deleteConfirm"_s)) != nullptr);
        QCOMPARE(box->text(), u"Delete \"To delete\"?"_s);
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == u"Delete")
                button->click();
        }
        QCoro::waitFor(std::move(deleting));
        QVERIFY(!vault->archiveById(entry->id));
    }
};

QTEST_MAIN(TestArchiveScreens)
#include "test_archive_screens.moc"
