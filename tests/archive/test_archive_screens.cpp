/*
 * Drives the archive list and edit screens against a working vault controller whose secure store,
 * preferences and user verifier are fakes. The vault is set up and filled once, then shared:
 * QtTest runs the slots in the order they are declared, and entries added by one test are still
 * there for the next. Fixed totals are therefore expected only early on, while later tests compare
 * with a count taken beforehand. Where a coroutine asks the user something, the test either queues
 * the answer first or starts the task, clicks, and waits for it last.
 */
#include "../state/state_test_support.h"
#include "../ui/ui_test_support.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/storage/attachment_store.h"
#include "core/util/clock.h"
#include "core/validation/file_rules.h"
#include "features/archive/archive_edit_screen.h"
#include "features/archive/archive_list_screen.h"
#include "l10n/localization_context.h"
#include "ports/file_dialogs.h"
#include "ports/null_services.h"
#include "shared_ui/entry_list_toolbar.h"
#include "shared_ui/hashtag_editing_controller.h"
#include "shared_ui/photo_source_sheet.h"
#include "shared_ui/scripted_prompts.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/tag_filter_bar.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/inspectable_controller.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

// Picker answers prepared by the test; the camera exists only when asked for.
class PickingDialogs final : public FileDialogs
{
public:
    QCoro::Task<QList<PickedFile>> openFiles(OpenFilesRequest request) override
    {
        lastRequest = request;
        // The prepared files are handed out once; a second call gets an empty list, which is also
        // how a cancelled choice is played.
        co_return std::exchange(next, {});
    }
    QCoro::Task<std::optional<QString>> saveFile(QString, QString, QByteArray) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    bool canTakePhoto() const override { return camera; }
    QCoro::Task<std::optional<PickedFile>> takePhoto(qint64) override
    {
        // Set before the answer is looked at, so the call is recorded even when no photo comes
        // back.
        tookPhoto = true;
        const QList<PickedFile> picked = std::exchange(next, {});
        if (picked.isEmpty())
            co_return std::nullopt;
        co_return picked.first();
    }

    bool camera = false;
    bool tookPhoto = false;
    QList<PickedFile> next;
    OpenFilesRequest lastRequest;
};

PendingArchiveFile pendingFile(const QString &name, const QByteArray &bytes)
{
    // The extension is what follows the last dot, in lower case: "scan.v2.PDF" gives "pdf". A name
    // without a dot would be taken whole as the extension.
    return PendingArchiveFile{bytes, name, name.section(u'.', -1).toLower(), AttachmentKind::file};
}

} // namespace

class TestArchiveScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TemporaryHome> home;
    // Members are destroyed in reverse order, so prefs and vault go before the biometric service
    // and the fakes they were built with, and the temporary home goes last.
    testing::FakeSecureStore secureStore;
    testing::FakePreferencesStore preferences;
    testing::FakeUserVerifier verifier;
    std::unique_ptr<BiometricService> biometric;
    std::unique_ptr<testing::InspectableController> vault;
    std::unique_ptr<PrefsController> prefs;
    LocalizationContext l10n{u"en"_s};
    NullPdfRenderer pdf;
    QWidget window;

    // Dereferences vault and prefs, so it may be called only once initTestCase has made them. Each
    // call builds a new context, which lets a test set file dialogs on its own without touching
    // the others.
    ArchiveContext context()
    {
        return ArchiveContext{.l10n = l10n, .vault = *vault, .prefs = *prefs, .pdfRenderer = pdf};
    }
    void addEntry(const QString &title, const QString &ext, const QString &description = {})
    {
        // The bytes go in first because the entry refers to them by the id that storing returns.
        // The vault must be unlocked for this.
        const QString id = vault->storeAttachment("bytes");
        Attachment attachment{.id = id, .fileName = title + u"."_s + ext, .mime = u"x"_s, .ext = ext};
        QCoro::waitFor(vault->upsertArchive(
            ArchiveEntry::create(title, description, std::nullopt, {attachment}, Timestamp::now())));
    }
    QStringList storedFiles() const
    {
        // Asks the store for the path of a made-up id and cuts off the last part, which leaves the
        // folder: "/a/b/x" gives "/a/b". The names come back sorted, so two snapshots can be
        // compared directly.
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
        // Bootstrap comes before the master password is set; setting it leaves the vault unlocked,
        // as the entries stored below require.
        QCoro::waitFor(vault->bootstrap());
        QCoro::waitFor(vault->setupMasterPassword(u"Sample-Passw0rd!"_s, u"hometown"_s));
        QCOMPARE(vault->status(), AppStatus::unlocked);
        // Later tests count on these texts: "tax" is found in the first two entries, but only the
        // first carries it as a tag, and only the third is of the archive type.
        addEntry(u"Tax return"_s, u"pdf"_s, u"#tax 2024"_s);
        addEntry(u"Receipt"_s, u"png"_s, u"for the tax office"_s);
        addEntry(u"Photos"_s, u"zip"_s);
    }

    void splitFromSevenHundredTwenty_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("split");
        // The two widths sit on either side of the limit: 719 is still a single column, 720 is
        // already split.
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
        // With a query the label speaks of results, and without one of the total for the chosen
        // type.
        screen.setQuery(u"tax"_s);
        QCOMPARE(screen.countText(), u"2 results"_s);
        // The query is cleared before the type changes. Otherwise "tax" would still apply, the zip
        // entry would not match, and the label would count results.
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
        // The screen is 80 narrower than its window, so it is 920 or 1020 wide. Both are split,
        // which shows that a split list alone is not enough for the editor to open in the pane.
        screen->resize(windowWidth - 80, 720);
        window.show();
        screen->show();
        QVERIFY(screen->isSplit());
        screen->add();
        QCOMPARE(screen->paneEditor() != nullptr, inPane);
        QCOMPARE(screen->pageEditor() != nullptr, !inPane);
        // The window outlives this row, so the screen is deleted by hand rather than left inside
        // it for the next one.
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
        // A QPointer turns null when its form is deleted, so a form rebuilt by the second select
        // could not pass for the first one, even at the same address.
        QPointer<ArchiveEditScreen> first = screen.paneEditor();
        screen.select(id);
        QCOMPARE(screen.paneEditor(), first.data()); // the same form keeps its input
    }

    // A new search over the open entry moves its highlight with it, as in the memo editor.
    void searchFollowsIntoTheOpenEntry()
    {
        ArchiveListScreen screen(context());
        screen.resize(1200, 720);
        screen.show();
        screen.setQuery(u"tax"_s);
        std::optional<QString> receipt;
        // Found by title, since the order of the shown ids depends on the sort in use.
        for (const QString &id : screen.shownIds()) {
            if (vault->archiveById(id)->title == u"Receipt")
                receipt = id;
        }
        QVERIFY(receipt);
        screen.select(*receipt);
        QPointer<ArchiveEditScreen> editor = screen.paneEditor();
        QVERIFY(editor);
        auto *highlighter = editor->findChild<HashtagEditingController *>();
        QVERIFY(highlighter);
        // The query was set before the entry was opened, so the new editor has to start with it;
        // the second search below reaches an editor that is already open.
        QCOMPARE(highlighter->highlight(), u"tax"_s);
        screen.setQuery(u"office"_s);
        QCOMPARE(screen.paneEditor(), editor.data()); // the same form, its typing kept
        QCOMPARE(editor->query(), u"office"_s);
        QCOMPARE(highlighter->highlight(), u"office"_s);
    }

    void saveStoresPendingFilesInOrder()
    {
        ArchiveEditScreen form(context(), std::nullopt, {});
        // The padding is there to be trimmed: the entry is looked up below as "Lease 2025".
        form.findChild<QLineEdit *>(u"title"_s)->setText(u"  Lease 2025  "_s);
        form.findChild<QPlainTextEdit *>(u"description"_s)->setPlainText(u"Flat lease  \n"_s);
        form.addPending(pendingFile(u"lease.pdf"_s, "pdf bytes"));
        form.addPending(pendingFile(u"keys.zip"_s, "zip bytes"));
        // The blanks at the end of the description and around the recognized text are dropped, and
        // a single line break joins the two.
        form.applyRecognizedText(u" Signed by both parties \n"_s);
        QCOMPARE(form.description(), u"Flat lease\nSigned by both parties"_s);
        bool closed = false;
        // Connected before saving, since the signal is emitted while save runs and would be missed
        // afterwards.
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
        // The test gave no MIME type with the pending file, so this one was derived from the file
        // itself.
        QCOMPARE(saved->attachments[0].mime, u"application/pdf"_s);
        // Reading the second file back through the vault shows that each attachment kept its own
        // bytes, and not just its name and place.
        QCOMPARE(QCoro::waitFor(vault->loadAttachment(saved->attachments[1].id)),
                 std::optional<QByteArray>("zip bytes"));
    }

    void emptyTitleIsRefused()
    {
        ArchiveEditScreen form(context(), std::nullopt, {});
        form.show();
        // Counted beforehand, because the tests above have already added to the shared vault.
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
        // Taken before the attempt, so the comparison shows that a failed save leaves nothing
        // behind in the attachment folder.
        const QStringList filesBefore = storedFiles();
        // The vault locks (auto-lock) while the form is open: storing needs the key it no longer has.
        vault->lock();
        QCoro::waitFor(form.save());
        // Unlocked again before the checks: a failing check returns from the test at once and
        // would leave the shared vault locked for those that follow.
        QVERIFY(QCoro::waitFor(vault->unlockWithPassword(u"Sample-Passw0rd!"_s)).opened());
        QVERIFY2(Snackbar::of(&form)->text().startsWith(u"Change failed: "_s), qPrintable(Snackbar::of(&form)->text()));
        // The busy state has to end on failure too, or the form would turn away another attempt to
        // save.
        QVERIFY(!form.isBusy());
        QCOMPARE(storedFiles(), filesBefore);
        QCOMPARE(int(vault->archives().size()), entriesBefore);
    }

    void doubleSaveMakesOneEntry()
    {
        ArchiveEditScreen form(context(), std::nullopt, {});
        form.findChild<QLineEdit *>(u"title"_s)->setText(u"Once"_s);
        // A QCoro task starts running when it is called, up to its first suspension, so the form
        // is already busy when save is called again. Waiting for the first task before the second
        // call would not test this.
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
        // The test deletes an entry of its own, so the shared ones stay for the tests below.
        addEntry(u"To delete"_s, u"rar"_s);
        std::optional<ArchiveEntry> entry;
        for (const ArchiveEntry &e : vault->archives()) {
            if (e.title == u"To delete")
                entry = e;
        }
        QVERIFY(entry);
        ArchiveEditScreen form(context(), entry, {});
        form.show();
        // The task is kept and not waited for here, since it stays suspended until the dialog is
        // answered, and the click comes further down.
        auto deleting = form.deleteEntry();
        QDialog *box = nullptr;
        QTRY_VERIFY((box = form.findChild<QDialog *>(u"confirmDialog"_s)) != nullptr);
        QStringList labels;
        for (QLabel *label : box->findChildren<QLabel *>())
            labels << label->text();
        QVERIFY2(labels.contains(u"Delete \"To delete\"?"_s), qPrintable(labels.join(u'|')));
        // Merely asking does not make the form busy; its delete button stays enabled while the
        // dialog is open.
        QVERIFY(form.findChild<QToolButton *>(u"deleteEntry"_s)->isEnabled());
        // The dialog's buttons are told apart by their text, so this depends on the English
        // interface chosen for l10n.
        for (QPushButton *button : box->findChildren<QPushButton *>()) {
            if (button->text() == u"Delete")
                button->click();
        }
        QCoro::waitFor(std::move(deleting));
        QVERIFY(!vault->archiveById(entry->id));
    }

    void toolbarFiltersSortsAndSwitchesTheView()
    {
        const std::optional<MemoCategory> work = QCoro::waitFor(vault->addCategory(u"Work"_s));
        QVERIFY(work);
        std::optional<ArchiveEntry> receipt;
        for (const ArchiveEntry &entry : vault->archives()) {
            if (entry.title == u"Receipt")
                receipt = entry;
        }
        QVERIFY(receipt);
        QCoro::waitFor(vault->upsertArchive(receipt->copyWith({.categoryId = work->id}, Timestamp::now())));

        ArchiveListScreen screen(context());
        screen.resize(1200, 720);
        screen.show();
        EntryListToolbar *toolbar = screen.toolbar();
        QVERIFY(toolbar);
        QVERIFY(toolbar->state().showGridToggle); // also beside the detail pane
        // Earlier tests have added entries, so the full number is measured and not written down as
        // 3.
        const int total = int(screen.shownIds().size());

        // A chip is looked up by category id; an empty id stands for entries without a category
        // and no value for all of them. Receipt is the only entry in Work, so it alone is shown,
        // and it is missing from the uncategorised list.
        toolbar->chipFor(work->id)->click();
        QCOMPARE(screen.shownIds(), QStringList{receipt->id});
        QCOMPARE(screen.countText(), u"%1 total"_s.arg(total)); // the category does not change the count
        QVERIFY(toolbar->chipFor(work->id)->isChecked());
        toolbar->chipFor(u""_s)->click();
        QVERIFY(!screen.shownIds().contains(receipt->id));
        toolbar->chipFor(std::nullopt)->click();
        QCOMPARE(int(screen.shownIds().size()), total);

        const bool grid = prefs->archiveGrid();
        screen.findChild<QToolButton *>(u"gridToggle"_s)->click();
        // The toggle is checked twice, in the controller and in the store behind it, so a change
        // that is never written would be noticed.
        QCOMPARE(prefs->archiveGrid(), !grid);
        QCOMPARE(preferences.getBool(u"zevrin_archive_grid"_s), std::optional<bool>(!grid));
        prefs->setArchiveGrid(true);

        // The place of the title order in the sort menu, so rearranging the menu means changing
        // this number.
        const int titleAsc = 2;
        toolbar->sortMenu()->actions().at(titleAsc)->trigger();
        QCOMPARE(prefs->archiveSort(), EntrySort::titleAsc);
        QStringList titles;
        for (const QString &id : screen.shownIds())
            titles << vault->archiveById(id)->title;
        QStringList sorted = titles;
        // The expected order ignores case but not the locale, because QString::compare goes by
        // character codes.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(titles, sorted);
        // The preferences are shared by the whole class, so the default order is put back for
        // later tests.
        prefs->setArchiveSort(EntrySort::updatedDesc);

        // A tag on an entry filters the list and shows the shared tag bar, whose mark clears it.
        QPushButton *tag = nullptr;
        for (QPushButton *chip : screen.findChildren<QPushButton *>(u"tagChip"_s)) {
            if (chip->text() == u"#tax")
                tag = chip;
        }
        QVERIFY(tag);
        tag->click();
        auto *bar = screen.findChild<TagFilterBar *>();
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->tag(), u"tax"_s);
        // Receipt has "tax" as a plain word and not as a tag, so the filter leaves Tax return
        // alone, where a search would find both.
        QCOMPARE(screen.shownIds().size(), 1);
        bar->findChild<QToolButton *>(u"clearTagFilter"_s)->click();
        QVERIFY(bar->isHidden());
        QCOMPARE(int(screen.shownIds().size()), total);
        QCoro::waitFor(vault->deleteCategory(work->id));
    }

    void photoSheetOffersTheSourcesThePlatformHas_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::newRow("desktop without camera") << false;
        QTest::newRow("with camera") << true;
    }
    void photoSheetOffersTheSourcesThePlatformHas()
    {
        QFETCH(bool, camera);
        PickingDialogs dialogs;
        dialogs.camera = camera;
        // The upper-case extension has to be recognised as a picture as well, since the pending
        // file is expected to be of the image kind.
        dialogs.next = {PickedFile{.name = u"scan.PNG"_s, .path = {}, .bytes = "png bytes", .sizeBytes = 9}};
        ArchiveContext c = context();
        c.fileDialogs = &dialogs;
        ArchiveEditScreen form(c, std::nullopt, {});
        form.show();
        auto picking = form.pickPhoto();
        PhotoSourceSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = form.findChild<PhotoSourceSheet *>()) && sheet->isVisible());
        QVERIFY(sheet->button(PhotoSource::gallery));
        // Without a camera the button is absent altogether, not just disabled.
        QCOMPARE(sheet->button(PhotoSource::camera) != nullptr, camera);
        sheet->button(camera ? PhotoSource::camera : PhotoSource::gallery)->click();
        QCoro::waitFor(std::move(picking));
        QCOMPARE(dialogs.tookPhoto, camera);
        QCOMPARE(form.pending().size(), 1);
        QCOMPARE(form.pending().first().kind, AttachmentKind::image);
        QCOMPARE(form.pending().first().bytes, QByteArray("png bytes"));
        if (!camera)
            QCOMPARE(dialogs.lastRequest.maxBytes, FileRules::kMaxBytes); // refused by size before reading
    }

    void photoRefusalsAndCancel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("message");
        // The size is one byte over the limit while the bytes are empty, so the refusal can only
        // rest on the reported size.
        QTest::newRow("too large, unread")
            << u"big.jpg"_s << qint64(FileRules::kMaxBytes + 1) << u"Exceeds the 10MB limit"_s;
        QTest::newRow("not a picture") << u"notes.pdf"_s << qint64(10) << u"Images must be jpg or png"_s;
        // An empty name leaves the picker with no file to return; cancelling must add nothing and
        // show no message.
        QTest::newRow("cancelled") << QString() << qint64(0) << QString();
    }
    void photoRefusalsAndCancel()
    {
        ScriptedPrompts prompts(qApp);
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, message);
        PickingDialogs dialogs;
        if (!name.isEmpty())
            dialogs.next = {PickedFile{.name = name, .path = {}, .bytes = {}, .sizeBytes = size}};
        ArchiveContext c = context();
        c.fileDialogs = &dialogs;
        ArchiveEditScreen form(c, std::nullopt, {});
        form.show();
        // Queued before pickPhoto is waited for: the wait ends only once the sheet is answered,
        // and nothing after it could do so.
        prompts.answerNext<PhotoSourceSheet>(PhotoSource::gallery);
        QCoro::waitFor(form.pickPhoto());
        QVERIFY(form.pending().isEmpty());
        QCOMPARE(Snackbar::of(&form)->text(), message);
    }
};

QTEST_MAIN(TestArchiveScreens)
#include "test_archive_screens.moc"
