/*
 * Drives the notes and password rule screens through their widgets and checks what they show
 * against what reaches the vault, the clipboard and the attachments folder. A typical test seeds
 * the vault, builds a section or an editor over the fixture's services, acts by key, click or
 * method call, waits for asynchronous work with blockingWait, and then reads the vault again. One
 * fixture is shared by the whole run, so init() puts its state back before every test and data
 * row. Tests that break saving depend on that reset if they stop early at a failed check.
 */
#include "core/storage/app_paths.h"
#include "core/validation/file_rules.h"
#include "features/notes/memo_attachment_panel.h"
#include "features/notes/memo_card_delegate.h"
#include "features/notes/memo_edit_screen.h"
#include "features/notes/memo_event_panel.h"
#include "features/notes/memo_history_sheet.h"
#include "features/notes/memo_list_model.h"
#include "features/notes/memo_password_section.h"
#include "features/notes/notes_section.h"
#include "features/notes/password_list_screen.h"
#include "features/password_rules/password_rule_screen.h"
#include "features/password_rules/rule_segment_model.h"
#include "features/password_rules/rule_segment_options.h"
#include "l10n/notes/notes_texts.h"
#include "notes_fixture.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/hashtag_editing_controller.h"
#include "shared_ui/lunar_date_picker.h"
#include "shared_ui/photo_source_sheet.h"
#include "shared_ui/scripted_prompts.h"
#include "shared_ui/snackbar.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace zevrin;
using namespace zevrin::testing;
using namespace Qt::StringLiterals;

// A failed QCOMPARE or QVERIFY returns from the test at once, so clean-up at the end of a test may
// not run. Put state that must not leak into the next test back in init(). It does not itself set
// clipboard.refuse, which is why the history test switches that off again.
class TestNotesScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<NotesFixture> f;

    // The width is the interesting argument, because it decides between one pane, two panes and an
    // editor inside the second pane. The section is shown so that its list is laid out, which the
    // tests that work with visualRect() need.
    std::unique_ptr<NotesSection> makeSection(int width)
    {
        auto section = std::make_unique<NotesSection>(f->services);
        section->resize(width, 800);
        section->show();
        return section;
    }
    // Reads the text of the snackbar that belongs to the widget. Tests call it straight after the
    // awaited action, before another message can take its place.
    static QString lastMessage(QWidget *widget) { return Snackbar::of(widget)->text(); }
    // No memo opens an editor for a new one. A memo is taken by value, so later changes in the
    // vault do not alter what was handed in; the tests about memos deleted or changed meanwhile
    // build on that gap.
    std::unique_ptr<MemoEditScreen> makeEditor(std::optional<PasswordEntry> memo, const QString &query = {})
    {
        auto editor = std::make_unique<MemoEditScreen>(f->services, nullptr, std::move(memo), query);
        editor->resize(700, 900);
        editor->show();
        return editor;
    }
    // Encodes a small real image in memory. The same colour gives the same bytes within a run, so
    // a test can compare a loaded attachment with a fresh png() of that colour.
    static QByteArray png(Qt::GlobalColor colour)
    {
        // A new QImage has uninitialised pixels, so the fill must come before the save or the
        // bytes would differ from call to call.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // Stores the bytes in the vault at once, before any memo refers to them, and returns the
    // record with the id the vault gave out. The caller still has to put it into a memo's
    // attachments and save that memo.
    Attachment storedPhoto(const QString &name, Qt::GlobalColor colour)
    {
        const QByteArray bytes = png(colour);
        return Attachment{.id = f->vault.storeAttachment(bytes),
                          .fileName = name,
                          .mime = u"image/png"_s,
                          .ext = u"png"_s,
                          .sizeBytes = bytes.size(),
                          .kind = AttachmentKind::image};
    }
    // findChildren() also returns hidden buttons, so these are filtered out before counting.
    // isVisibleTo(panel) asks whether a button would show if the panel did, which keeps the answer
    // independent of the windows above the panel.
    static QList<QToolButton *> shown(QWidget *panel, const QString &name)
    {
        QList<QToolButton *> visible;
        for (QToolButton *button : panel->findChildren<QToolButton *>(name)) {
            if (button->isVisibleTo(panel))
                visible.append(button);
        }
        return visible;
    }
    // QDir sorts by name by default, so two lists taken at different moments can be compared
    // directly.
    static QStringList attachmentFiles() { return QDir(AppPaths::attachmentsDir()).entryList(QDir::Files); }
    // Replaces both texts from code. setText() emits textChanged but not textEdited, so an editor
    // noticing changes must not rely on the latter alone.
    static void fill(MemoEditScreen &editor, const QString &title, const QString &note)
    {
        editor.findChild<QLineEdit *>(u"titleField"_s)->setText(title);
        editor.noteField()->setPlainText(note);
    }

private Q_SLOTS:
    void initTestCase() { f = std::make_unique<NotesFixture>(); }
    // Qt Test calls this before each test function and again before each data row, so the rows of
    // one table do not see each other's memos.
    void init()
    {
        // Comes first because the previous test may have stopped between breakSaves() and
        // repairSaves(), and the clearing below should not meet a vault that still fails to write.
        f->repairSaves();
        f->clearMemos();
        f->clipboard.content.clear();
        f->grant = true;
        // The grid setting lives in the shared preferences, and gridIsOnlyOfferedInOnePane()
        // leaves it switched on.
        f->prefs.setMemoGrid(false);
    }
    void cleanupTestCase() { f.reset(); }

    // Walks one section through the count line and its two kinds of emptiness. The section is
    // built before the memos are added, so the changing count also shows that the list follows the
    // vault while it is open.
    void countLineAndEmptyStates()
    {
        auto section = makeSection(400);
        PasswordListScreen *list = section->listScreen();
        QCOMPARE(list->countText(), u"0 total"_s);
        QCOMPARE(list->content().empty, MemoListContent::Empty::noItems);

        const auto work = blockingWait(f->vault.addCategory(u"Work"_s));
        f->addMemo(u"Bank"_s, u"#money savings"_s, u"pw"_s);
        PasswordEntry dated = PasswordEntry::create(u"Birthday"_s, u"cake"_s, {}, Timestamp::now());
        dated.eventDate = EventDate(5, 8, 2020, EventKind::birthday);
        blockingWait(f->vault.upsertPassword(dated));
        QCOMPARE(list->countText(), u"1 total"_s); // the dated memo belongs to the schedule

        // A query changes the wording from total to results and the empty state from noItems to
        // noResults.
        list->setQuery(u"zzz"_s);
        QCOMPARE(list->countText(), u"0 results"_s);
        QCOMPARE(list->content().empty, MemoListContent::Empty::noResults);
        // A query of nothing but spaces counts as no query, so the wording goes back to total.
        list->setQuery(u"  "_s);
        QCOMPARE(list->countText(), u"1 total"_s);

        // The category filter empties the list but leaves the count line at 1 total, and the empty
        // state is noItems. A tag without matches, set further down, gives noResults instead.
        list->setCategoryFilter(work->id);
        QCOMPARE(list->countText(), u"1 total"_s);
        QCOMPARE(list->content().empty, MemoListContent::Empty::noItems);
        list->setCategoryFilter(std::nullopt);
        list->setTagFilter(u"nothing"_s);
        QCOMPARE(list->content().empty, MemoListContent::Empty::noResults);
    }

    // The widths sit on both sides of the two switching points: 719 and 720 for the second pane,
    // 1099 and 1100 for the editor inside it.
    void layoutThresholds_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("twoPane");
        QTest::addColumn<bool>("inPane");
        QTest::newRow("719") << 719 << false << false;
        QTest::newRow("720") << 720 << true << false;
        QTest::newRow("1099") << 1099 << true << false;
        QTest::newRow("1100") << 1100 << true << true;
    }
    // Opens a memo at each width and looks at where its editor turns up. From 720 to 1099 the list
    // already has two panes, yet the editor still opens as a page of its own on top of the
    // section.
    void layoutThresholds()
    {
        QFETCH(int, width);
        QFETCH(bool, twoPane);
        QFETCH(bool, inPane);
        const PasswordEntry memo = f->addMemo(u"Mail"_s, u"inbox"_s, u"pw"_s);
        auto section = makeSection(width);
        PasswordListScreen *list = section->listScreen();
        QCOMPARE(list->twoPane(), twoPane);
        list->openMemo(memo.id);
        if (inPane) {
            QCOMPARE(list->selectedId(), std::optional(memo.id));
            QVERIFY(list->paneEditor());
            // QCOMPARE needs both sides to have the same type, hence the cast of the list to
            // QWidget.
            QCOMPARE(section->topPage(), static_cast<QWidget *>(list));
        } else {
            QVERIFY(!list->paneEditor());
            QVERIFY(qobject_cast<MemoEditScreen *>(section->topPage()));
        }
    }

    // Changes the query while a memo is open in the pane. The pointer comparison matters: an
    // editor reopened from the vault would show the right highlight too, but would lose whatever
    // had been typed and not saved.
    void queryRehighlightsOpenMemo()
    {
        const PasswordEntry memo = f->addMemo(u"Trip"_s, u"#trip to Paris"_s, u"pw"_s);
        // At 1100 or wider the editor opens in the pane. Any narrower and paneEditor() would be
        // null, as layoutThresholds() shows.
        auto section = makeSection(1200);
        PasswordListScreen *list = section->listScreen();
        list->openMemo(memo.id);
        MemoEditScreen *editor = list->paneEditor();
        QVERIFY(editor);
        list->setQuery(u"trip"_s);
        QCOMPARE(list->paneEditor(), editor); // the same editor, not reopened
        QCOMPARE(editor->noteHighlighter()->highlight(), u"trip"_s);
    }

    // From the search, the keyboard reaches the results without passing the toolbar: Down into
    // the list, Return on a row opens it, Up from the first row back to the search, and Return in
    // the search opens the first result.
    void keyboardGoesFromSearchToResults()
    {
        f->addMemo(u"Alpha mail"_s, u"inbox"_s, u"pw"_s);
        f->addMemo(u"Beta mail"_s, u"outbox"_s, u"pw"_s);
        f->addMemo(u"Gamma bank"_s, u"savings"_s, u"pw"_s);
        // Wide enough for the pane, so that opening a result leaves the search field and the list
        // on screen for the steps that follow.
        auto section = makeSection(1200);
        section->activateWindow();
        // hasFocus() is true only in the active window, so the focus checks below would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(section.get()));
        PasswordListScreen *list = section->listScreen();
        auto *search = section->findChild<QLineEdit *>(u"searchField"_s);
        auto *view = section->findChild<QListView *>(u"memoList"_s);
        search->setFocus();
        // The word matches the titles Alpha mail and Beta mail but not Gamma bank, which leaves
        // two rows to move between.
        QTest::keyClicks(search, u"mail"_s);
        QCOMPARE(list->countText(), u"2 results"_s);

        QTest::keyClick(search, Qt::Key_Down);
        QTRY_VERIFY(view->hasFocus());
        QCOMPARE(view->currentIndex().row(), 0);
        QTest::keyClick(view, Qt::Key_Up);
        QTRY_VERIFY(search->hasFocus());

        QTest::keyClick(search, Qt::Key_Down);
        QTRY_VERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(list->paneEditor());
        // The id is read from the model instead of being taken from one of the memos added above,
        // so the test does not depend on the order in which the list sorts them.
        const QString second = view->model()->index(1, 0).data(MemoListModel::IdRole).toString();
        QCOMPARE(list->selectedId(), std::optional(second));

        search->setFocus();
        QTest::keyClick(search, Qt::Key_Return);
        const QString first = view->model()->index(0, 0).data(MemoListModel::IdRole).toString();
        QTRY_COMPARE(list->selectedId(), std::optional(first));

        // No result: Return and Down stay in the search and open nothing.
        search->setFocus();
        search->setText(u"nothing matches"_s);
        QTest::keyClick(search, Qt::Key_Return);
        QTest::keyClick(search, Qt::Key_Down);
        QVERIFY(search->hasFocus());
    }

    // The preference is on for both sections, and the width alone decides. At 900 the list has two
    // panes and ignores the preference; at 500 it has one and follows it.
    void gridIsOnlyOfferedInOnePane()
    {
        f->prefs.setMemoGrid(true);
        f->addMemo(u"Mail"_s, u"inbox"_s, u"pw"_s);
        auto wide = makeSection(900);
        QVERIFY(!wide->listScreen()->showsGrid());
        auto narrow = makeSection(500);
        QVERIFY(narrow->listScreen()->showsGrid());
    }

    // The order of the badges is fixed and does not follow the memo's data: the file comes before
    // the image in the attachments, yet the image badge comes first.
    void cardBadgesInOrder()
    {
        PasswordEntry memo = PasswordEntry::create(u"All"_s, u"note"_s, {}, Timestamp::now());
        memo.url = u"example.com"_s;
        memo.eventDate = EventDate(1, 2, std::nullopt);
        memo.attachments = {Attachment{.id = u"f"_s, .kind = AttachmentKind::file},
                            Attachment{.id = u"i"_s, .kind = AttachmentKind::image}};
        using B = MemoCardDelegate::Badge;
        QCOMPARE(MemoCardDelegate::badgesOf(memo), (QList<B>{B::site, B::event, B::image, B::file}));
        memo.url.clear();
        // Takes away the file attachment, which stands first, so the file badge must go along with
        // the site badge and the image badge must stay.
        memo.attachments.removeFirst();
        QCOMPARE(MemoCardDelegate::badgesOf(memo), (QList<B>{B::event, B::image}));
    }

    // Clicks the chip where the delegate says it is. The chip is painted and not a widget, so its
    // place has to be worked out from the row's rectangle, then the card's, then the chip's.
    void tagChipOfCardFiltersTheList()
    {
        f->addMemo(u"Trip"_s, u"#travel plans"_s, u"pw"_s);
        auto section = makeSection(400);
        PasswordListScreen *list = section->listScreen();
        QListView *view = list->listView();
        const QModelIndex first = view->model()->index(0, 0);
        const QRect row = view->visualRect(first);
        const auto chips = list->delegate()->chipsFor(list->model()->memoAt(0), list->delegate()->cardRect(row));
        QCOMPARE(chips.size(), 1);
        // Item views receive mouse events on their viewport, and visualRect() is in viewport
        // coordinates too, so the centre of the chip needs no conversion.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, chips.first().rect.center());
        QCOMPARE(list->countText(), u"1 total"_s);
        // The only memo carries the tag, so the list keeps its one row. That the filter is on
        // shows in the filter bar checked below.
        QVERIFY(list->content().memos.size() == 1);
        QCOMPARE(section->topPage(), static_cast<QWidget *>(list)); // no editor opened
        QVERIFY(section->findChild<QWidget *>(u"tagFilterBar"_s)->isVisibleTo(list));
    }

    // Tags that do not fit are counted in "+N" with those beyond the limit: every tag is either
    // shown or counted.
    void cardCountsTagsItCannotShow()
    {
        f->addMemo(u"Trip"_s, u"#averyveryverylongtagnumberone #anotherquitelongtagnumbertwo #three"_s, u"pw"_s);
        auto section = makeSection(400);
        PasswordListScreen *list = section->listScreen();
        QListView *view = list->listView();
        const QRect row = view->visualRect(view->model()->index(0, 0));
        const auto chips = list->delegate()->chipsFor(list->model()->memoAt(0), list->delegate()->cardRect(row));
        int shownTags = 0;
        int counted = 0;
        for (const auto &chip : chips) {
            // A chip for a tag carries that tag, while the counter chip has an empty one and a
            // text such as +2. With one tag shown, the counter must read +2 to reach three.
            if (!chip.tag.isEmpty())
                ++shownTags;
            else if (chip.text.startsWith(u'+'))
                counted = chip.text.mid(1).toInt();
        }
        QVERIFY2(shownTags < 3, "the card is too narrow for all three");
        QCOMPARE(shownTags + counted, 3);
    }

    // A title of three spaces passes a plain test for emptiness but must still count as missing.
    // The refusal leaves the vault without a memo.
    void blankTitleIsRefused()
    {
        auto editor = makeEditor(std::nullopt);
        fill(*editor, u"   "_s, u"something"_s);
        blockingWait(editor->save());
        QCOMPARE(lastMessage(editor.get()), u"Title and content are required"_s);
        QCOMPARE(f->vault.memosForList().size(), 0);
    }

    // The first two saves are both started before either is waited for, as with a double click.
    // The third runs after the memo exists, so by then the editor must not create another one.
    void doubleSaveMakesOneMemo()
    {
        auto editor = makeEditor(std::nullopt);
        fill(*editor, u"Bank"_s, u"account"_s);
        auto first = editor->save();
        auto second = editor->save();
        // The task is moved into blockingWait(), so each one can be waited for only once.
        blockingWait(std::move(first));
        blockingWait(std::move(second));
        auto third = editor->save();
        blockingWait(std::move(third));
        QCOMPARE(f->vault.memosForList().size(), 1);
        QCOMPARE(f->vault.memosForList().first().note, u"account"_s);
        // Stamped by the program's clock, not the machine's.
        QCOMPARE(f->vault.memosForList().first().createdAt.toDateTime(), f->clock.now());
    }

    // Adds a file to a new memo and makes the write fail. No file may stay behind in the
    // attachments folder, since no memo would refer to it.
    void failedSaveReportsAndCleansUp()
    {
        auto editor = makeEditor(std::nullopt);
        fill(*editor, u"Scan"_s, u"with a file"_s);
        editor->openPanel(MemoEditScreen::Panel::file);
        editor->filePanel()->addChosen({{u"doc.pdf"_s, QByteArray("%PDF-1.4 test")}});
        f->breakSaves();
        blockingWait(editor->save());
        // Only the start of the message is compared, because the rest depends on the failure. On a
        // mismatch the whole text is printed.
        QVERIFY2(lastMessage(editor.get()).startsWith(u"Change failed: "_s), qPrintable(lastMessage(editor.get())));
        // An editor that stayed busy after a failure could not be saved again or closed with
        // Escape.
        QVERIFY(!editor->isBusy());
        const QStringList left = QDir(AppPaths::attachmentsDir()).entryList(QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u", "_s)));
        f->repairSaves();
    }

    // Follows two stored photos from the panel to the vault. Different colours give them different
    // bytes, so loading the first one at the end also shows that the right one was kept.
    void savedPhotosShowOnceAndRemovingOneRemovesOnlyIt()
    {
        const Attachment first = storedPhoto(u"first.png"_s, Qt::red);
        const Attachment second = storedPhoto(u"second.png"_s, Qt::blue);
        PasswordEntry memo = PasswordEntry::create(u"Car"_s, u"papers"_s, {}, Timestamp::now());
        memo.attachments = {first, second};
        blockingWait(f->vault.upsertPassword(memo));

        auto editor = makeEditor(memo);
        MemoAttachmentPanel *photos = editor->photoPanel();
        QCOMPARE(shown(photos, u"thumbnail"_s).size(), 2);
        QCOMPARE(shown(photos, u"addPhoto"_s).size(), 1);
        const QList<QToolButton *> removes = shown(photos, u"removeAttachment"_s);
        QCOMPARE(removes.size(), 2);
        // Makes sure that the second button belongs to the second photo before it is clicked; the
        // checks after the save rely on it.
        QVERIFY(removes.at(1)->accessibleName().contains(u"second.png"_s));
        removes.at(1)->click();
        // Tiles made while the panel shows appear once the event loop comes round.
        QTRY_COMPARE(shown(photos, u"thumbnail"_s).size(), 1);
        QCOMPARE(shown(photos, u"addPhoto"_s).size(), 1);

        blockingWait(editor->save());
        const PasswordEntry saved = *f->vault.passwordById(memo.id);
        QCOMPARE(saved.attachmentIds(), QStringList{first.id});
        QCOMPARE(blockingWait(f->vault.loadAttachment(first.id)), png(Qt::red));
        // Saving without the photo must also delete its stored bytes, so loading it by its old id
        // now gives nothing.
        QVERIFY(!blockingWait(f->vault.loadAttachment(second.id)));
    }

    // Compares the whole vault and the list of attachment files with copies taken before the
    // failing save, so a change anywhere in them is noticed and not just one in this memo.
    void aFailedSaveChangesNothingAndTheRetrySavesOnce()
    {
        const Attachment photo = storedPhoto(u"kept.png"_s, Qt::green);
        PasswordEntry memo = PasswordEntry::create(u"Flat"_s, u"lease"_s, {}, Timestamp::now());
        memo.attachments = {photo};
        blockingWait(f->vault.upsertPassword(memo));
        const Vault before = f->vault.vault();
        const QStringList filesBefore = attachmentFiles();

        auto editor = makeEditor(memo);
        fill(*editor, u"Flat 2"_s, u"lease"_s);
        editor->openPanel(MemoEditScreen::Panel::file);
        editor->filePanel()->addChosen({{u"lease.pdf"_s, QByteArray("%PDF-1.4 lease")}});
        f->breakSaves();
        blockingWait(editor->save());
        QVERIFY(lastMessage(editor.get()).startsWith(u"Change failed: "_s));
        QCOMPARE(f->vault.vault(), before);
        QCOMPARE(attachmentFiles(), filesBefore);

        f->repairSaves();
        // The same editor is saved again without refilling it, so it must have kept the new title
        // and the chosen file through the failure.
        blockingWait(editor->save());
        const PasswordEntry saved = *f->vault.passwordById(memo.id);
        QCOMPARE(saved.title, u"Flat 2"_s);
        QCOMPARE(saved.attachments.size(), 2);
        // A failed save removes the files it had stored. A retry that reused the id of such a file
        // would leave an entry that counts as an attachment but cannot be loaded, so every id is
        // loaded here.
        for (const QString &id : saved.attachmentIds())
            QVERIFY(blockingWait(f->vault.loadAttachment(id)));

        // A new memo: the failed save and its retry make one memo.
        auto fresh = makeEditor(std::nullopt);
        fill(*fresh, u"Gym"_s, u"locker 12"_s);
        f->breakSaves();
        blockingWait(fresh->save());
        f->repairSaves();
        blockingWait(fresh->save());
        // Counts by title because the vault also holds the memo from the first half of the test.
        // Two would mean that the failed attempt had been written after all or that the retry had
        // made its own memo.
        int gyms = 0;
        for (const PasswordEntry &entry : f->vault.vault().passwords)
            gyms += entry.title == u"Gym"_s ? 1 : 0;
        QCOMPARE(gyms, 1);
    }

    void theEditorMayCloseWhileItsSaveRuns_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("saved") << false;
        QTest::newRow("write fails") << true;
    }
    // Destroys the editor between the start and the end of its save. The save must finish without
    // the editor: on success it leaves one memo and one more file, on failure neither.
    void theEditorMayCloseWhileItsSaveRuns()
    {
        QFETCH(bool, failing);
        // The folder is counted first instead of being taken as empty, so files left by earlier
        // tests do not matter.
        const qsizetype filesBefore = attachmentFiles().size();
        auto editor = makeEditor(std::nullopt);
        fill(*editor, u"Bike"_s, u"lock code"_s);
        editor->openPanel(MemoEditScreen::Panel::file);
        editor->filePanel()->addChosen({{u"bill.pdf"_s, QByteArray("%PDF-1.4 bill")}});
        if (failing)
            f->breakSaves();
        auto saving = editor->save();
        // Proves that the save is still under way. Had it finished already, destroying the editor
        // below would test nothing.
        QVERIFY(editor->isBusy());
        editor.reset(); // Escape or another memo chosen while the vault writes
        blockingWait(std::move(saving));
        f->repairSaves();
        QCOMPARE(f->vault.vault().passwords.size(), failing ? 0 : 1);
        QCOMPARE(attachmentFiles().size(), filesBefore + (failing ? 0 : 1));
    }

    // Goes through the ways of leaving an editor: unchanged, changed but kept, during a save, and
    // changed and discarded. closeRequested is only a signal and nothing here acts on it, so the
    // same editor can go on after each step.
    void escapeAsksBeforeDroppingChangesAndWaitsForASave()
    {
        ScriptedPrompts prompts(qApp);
        const PasswordEntry memo = f->addMemo(u"Bank"_s, u"account"_s);
        auto editor = makeEditor(memo);
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        QSignalSpy closing(editor.get(), &MemoEditScreen::closeRequested);
        QLineEdit *title = editor->findChild<QLineEdit *>(u"titleField"_s);
        title->setFocus();

        // Nothing changed: Escape closes without a question.
        QTest::keyClick(title, Qt::Key_Escape);
        QCOMPARE(closing.count(), 1);

        title->setText(u"Bank 2"_s);
        // The answer has to be queued before the key is pressed, because the question is put while
        // Escape is being handled.
        prompts.answerNext<Confirmation>(false); // keep editing
        QTest::keyClick(title, Qt::Key_Escape);
        QCOMPARE(closing.count(), 1);
        QCOMPARE(title->text(), u"Bank 2"_s);

        // While the save runs Escape does nothing; the save closes the editor once it is written.
        auto saving = editor->save();
        QVERIFY(editor->isBusy());
        QTest::keyClick(title, Qt::Key_Escape);
        QCOMPARE(closing.count(), 1);
        blockingWait(std::move(saving));
        // The second signal comes from the finished save. The Escape pressed during it adds none,
        // neither at once nor later.
        QCOMPARE(closing.count(), 2);
        QCOMPARE(f->vault.passwordById(memo.id)->title, u"Bank 2"_s);

        // Opened from the vault's present copy, since the first editor has changed the title in
        // the meantime.
        auto other = makeEditor(*f->vault.passwordById(memo.id));
        other->findChild<QLineEdit *>(u"titleField"_s)->setText(u"Bank 3"_s);
        QSignalSpy otherClosing(other.get(), &MemoEditScreen::closeRequested);
        prompts.answerNext<Confirmation>(true); // discard
        // Calls requestClose() directly, which gives a task to wait for; a key press would not.
        blockingWait(other->requestClose());
        QCOMPARE(otherClosing.count(), 1);
        QCOMPARE(f->vault.passwordById(memo.id)->title, u"Bank 2"_s);
    }

    // The editor was opened with a memo that names the category, so its copy still holds an id
    // that no longer exists. Saving must write the memo without a category and must not bring the
    // category back.
    void aCategoryDeletedWhileEditingIsNotWrittenBack()
    {
        const auto category = blockingWait(f->vault.addCategory(u"Travel"_s));
        const PasswordEntry memo = f->addMemo(u"Airline"_s, u"miles"_s, {}, category->id);
        auto editor = makeEditor(memo);
        blockingWait(f->vault.deleteCategory(category->id));
        fill(*editor, u"Airline"_s, u"miles and points"_s);
        blockingWait(editor->save());
        const PasswordEntry saved = *f->vault.passwordById(memo.id);
        QCOMPARE(saved.note, u"miles and points"_s);
        QCOMPARE(saved.categoryId, std::nullopt);
        QVERIFY(f->vault.categories().isEmpty());
    }

    // The first two rows are days that the solar calendar does not have, so a QDate could not hold
    // them. The third is a valid lunar day that must keep its number.
    void storedDayIsKeptRaw_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("calendar");
        QTest::newRow("30 February") << 2 << 30 << int(CalendarType::solar);
        QTest::newRow("31 April") << 4 << 31 << int(CalendarType::solar);
        QTest::newRow("lunar day 30") << 3 << 30 << int(CalendarType::lunar);
    }
    // Changes only the title of a memo with such a date. Anything that passed the date through a
    // QDate on the way would lose 30 February, so month, day and year are compared one by one
    // after the save.
    void storedDayIsKeptRaw()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, calendar);
        PasswordEntry memo = PasswordEntry::create(u"Card"_s, u"renewal"_s, {}, Timestamp::now());
        memo.eventDate = EventDate(month, day, 2025, EventKind::anniversary, CalendarType(calendar));
        blockingWait(f->vault.upsertPassword(memo));
        auto editor = makeEditor(memo);
        // A memo with a date opens the event panel by itself; the test never calls openPanel().
        QVERIFY(editor->isPanelOpen(MemoEditScreen::Panel::event));
        editor->findChild<QLineEdit *>(u"titleField"_s)->setText(u"Card renewal"_s);
        blockingWait(editor->save());
        const auto saved = f->vault.passwordById(memo.id);
        QVERIFY(saved && saved->eventDate);
        QCOMPARE(saved->eventDate->month, month);
        QCOMPARE(saved->eventDate->day, day);
        QCOMPARE(saved->eventDate->year, std::optional(2025));
        QCOMPARE(saved->title, u"Card renewal"_s);
    }

    // Keeping a raw day ends once the user picks another one: 30 February must give way to 1 June.
    // The second half checks which days suit a one-time due date.
    void pickedDayReplacesRawDay()
    {
        MemoEventPanel panel(f->l10n, QDate(2025, 3, 14));
        panel.load(EventDate(2, 30, 2025));
        panel.pickDay(QDate(2025, 6, 1));
        QCOMPARE(panel.eventDate()->month, 6);
        QCOMPARE(panel.eventDate()->day, 1);
        panel.setKind(EventKind::expiry);
        panel.setRepeatYearly(true);
        // 1 January 2020 lies before the 14 March 2025 that the panel was built with. It is
        // accepted while the date repeats every year and dropped when the repeat is switched off.
        panel.pickDay(QDate(2020, 1, 1));
        panel.setRepeatYearly(false); // a past day cannot stay on a one-time due date
        QVERIFY(!panel.day());
    }

    // The event panel picks a lunar date on the schedule editor's lunar picker and shows it as one.
    void eventPanelPicksLunarDatesInLunarTerms()
    {
        MemoEventPanel panel(f->l10n, QDate(2025, 3, 14));
        panel.show();
        // A negative month marks a leap month: -6 with day 15 shows as Lunar leap 6/15 and reaches
        // the picker as month 6 with isLeap set.
        panel.load(EventDate(-6, 15, 2025, EventKind::birthday, CalendarType::lunar));
        auto *button = panel.findChild<QPushButton *>(u"eventDateButton"_s);
        QCOMPARE(button->text(), u"Lunar leap 6/15"_s);
        button->click();
        LunarDatePicker *picker = nullptr;
        // Repeats the assignment until the picker is the active modal window. The inner
        // parentheses mark the assignment as intended.
        QTRY_VERIFY((picker = qobject_cast<LunarDatePicker *>(QApplication::activeModalWidget())));
        QCOMPARE(picker->chosen(), (LunarDate{.year = 2025, .month = 6, .day = 15, .isLeap = true}));
        auto *days = picker->findChild<QListWidget *>(u"lunarDays"_s);
        // Page Down goes one month on and keeps the day. From leap month 6 the next one is month
        // 7, so day 15 becomes 7/15 without the leap mark.
        QTest::keyClick(days, Qt::Key_PageDown);
        // The pointer turns null if the picker is deleted on closing, so the wait below accepts a
        // deleted picker as well as a hidden one without touching a dead object.
        QPointer<LunarDatePicker> closing(picker);
        QTest::keyClick(days, Qt::Key_Return);
        QTRY_VERIFY(!closing || !closing->isVisible());
        QTRY_COMPARE(button->text(), u"Lunar 7/15"_s);
        QCOMPARE(panel.eventDate()->month, 7);
        QCOMPARE(panel.eventDate()->day, 15);
        // On the solar calendar the same numbers read as a solar date again.
        panel.setCalendar(CalendarType::solar);
        QCOMPARE(button->text(), u"7/15/2025"_s);
    }

    // Saving an untouched memo must close the editor but leave the stored change time alone.
    void saveWithNothingChangedWritesNothing()
    {
        const PasswordEntry memo = f->addMemo(u"Same"_s, u"note"_s, u"pw"_s);
        const Timestamp stamped = f->vault.passwordById(memo.id)->updatedAt;
        // Moves the program's clock on by an hour, so that a needless write would be stamped with
        // a visibly different time.
        f->clock.advanceSecs(3600);
        auto editor = makeEditor(memo);
        QSignalSpy closing(editor.get(), &MemoEditScreen::closeRequested);
        blockingWait(editor->save());
        QCOMPARE(closing.count(), 1);
        QCOMPARE(f->vault.passwordById(memo.id)->updatedAt, stamped);

        // The counterpart: with a changed note the stamp must move, which shows that the first
        // half did not pass just because stamps never change.
        auto again = makeEditor(*f->vault.passwordById(memo.id));
        again->noteField()->setPlainText(u"note, changed"_s);
        blockingWait(again->save());
        QVERIFY(f->vault.passwordById(memo.id)->updatedAt != stamped);
    }

    // QTest sends the key straight to the title field, although a modal dialog is open. The editor
    // has to notice the dialog itself and ignore the key, or it would start closing beneath it.
    void escapeUnderADialogKeepsTheEditor()
    {
        auto editor = makeEditor(std::nullopt);
        fill(*editor, u"Draft"_s, u"typed, not saved"_s);
        QSignalSpy closing(editor.get(), &MemoEditScreen::closeRequested);
        auto *title = editor->findChild<QLineEdit *>(u"titleField"_s);
        QDialog dialog(editor.get());
        dialog.setModal(true);
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The window system left the keyboard in the editor's window, as a bare X server does.
        editor->activateWindow();
        title->setFocus();
        // This and the next check establish the unusual state under test: the editor's window is
        // active while the dialog is still the modal one.
        QTRY_COMPARE(QApplication::activeWindow(), editor.get());
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        QTest::keyClick(title, Qt::Key_Escape);
        QCOMPARE(closing.count(), 0);
        dialog.reject();
        // Once the dialog is gone Escape reaches the editor, which asks before it drops the draft.
        QTest::keyClick(title, Qt::Key_Escape);
        // No scripted answer is prepared here, so the real question opens as a child of the editor
        // and stays unanswered. That is why closeRequested still has not been sent.
        QTRY_VERIFY(editor->findChild<QDialog *>(u"confirmDialog"_s));
        QCOMPARE(closing.count(), 0);
    }

    // The day picker hands over a solar QDate, and under the lunar calendar its month and day
    // numbers are taken as lunar ones. 31 January therefore means day 31 of month 1, which no
    // lunar month has, while day 30 goes through.
    void lunarDay31IsRefused()
    {
        auto editor = makeEditor(std::nullopt);
        fill(*editor, u"Jesa"_s, u"every year"_s);
        editor->openPanel(MemoEditScreen::Panel::event);
        MemoEventPanel *panel = editor->findChild<MemoEventPanel *>();
        QVERIFY(panel);
        panel->setCalendar(CalendarType::lunar);
        panel->pickDay(QDate(2025, 1, 31));
        blockingWait(editor->save());
        QCOMPARE(lastMessage(editor.get()), u"A lunar month has 29 or 30 days. Pick another day."_s);
        QCOMPARE(f->vault.scheduleItems().size(), 0);
        // Corrects the day in the same editor, so a refused save must leave it open to changes and
        // ready to be saved.
        panel->pickDay(QDate(2025, 1, 30));
        blockingWait(editor->save());
        QCOMPARE(f->vault.scheduleItems().size(), 1);
    }

    // The editor still holds a full copy of the deleted memo, and writing it would create the memo
    // again. The save must find it gone, write nothing and say so.
    void memoDeletedMeanwhileIsNotResurrected()
    {
        const PasswordEntry memo = f->addMemo(u"Old"_s, u"note"_s, u"pw"_s);
        auto editor = makeEditor(memo);
        blockingWait(f->vault.deletePassword(memo.id));
        blockingWait(editor->save());
        QVERIFY(!f->vault.passwordById(memo.id));
        QCOMPARE(lastMessage(editor.get()), NotesTexts::of(f->l10n.tr()).memoGoneMeanwhile());
    }

    // The vault's copy changes after the editor was opened, so a plain save would overwrite the
    // other change. A declined question keeps the vault's note, a confirmed one writes the
    // editor's.
    void memoChangedMeanwhileAsksFirst()
    {
        ScriptedPrompts prompts(qApp);
        const PasswordEntry memo = f->addMemo(u"Shared"_s, u"note"_s, u"pw"_s);
        auto editor = makeEditor(memo);
        QTest::qWait(2); // a later change time
        blockingWait(f->vault.upsertPassword(memo.copyWith({.note = u"changed by the browser"_s}, Timestamp::now())));
        editor->noteField()->setPlainText(u"my version"_s);
        prompts.answerNext<Confirmation>(false);
        blockingWait(editor->save());
        QCOMPARE(f->vault.passwordById(memo.id)->note, u"changed by the browser"_s);
        // The note is not typed again before this second save, so the editor must have kept its
        // text when the question was declined.
        prompts.answerNext<Confirmation>(true);
        blockingWait(editor->save());
        QCOMPARE(f->vault.passwordById(memo.id)->note, u"my version"_s);
    }

    // Each half has its own scope, so the first editor is gone before the second opens. The first
    // saves a new password; the second types one, cancels, and must leave the stored one as it
    // was.
    void editedPasswordIsSavedUnlessCancelled()
    {
        const PasswordEntry memo = f->addMemo(u"Site"_s, u"note"_s, u"old-pw"_s);
        {
            auto editor = makeEditor(memo);
            MemoPasswordSection *section = editor->passwordSection();
            QVERIFY(section->isObscured());
            blockingWait(section->startEditPassword());
            section->newField()->setText(u"new-pw"_s);
            blockingWait(editor->save());
            QCOMPARE(f->vault.passwordById(memo.id)->password, u"new-pw"_s);
        }
        {
            // Reads the memo from the vault again, because the local copy still holds the old
            // password.
            auto editor = makeEditor(*f->vault.passwordById(memo.id));
            MemoPasswordSection *section = editor->passwordSection();
            blockingWait(section->startEditPassword());
            section->newField()->setText(u"other"_s);
            section->cancelEditPassword();
            blockingWait(editor->save());
            QCOMPARE(f->vault.passwordById(memo.id)->password, u"new-pw"_s);
        }
    }

    // Without permission the password stays hidden and copying leaves the clipboard as init()
    // cleared it. With permission the copy goes through, and the guard must have a clearing
    // pending to match the message.
    void revealAsksAuthorisation()
    {
        const PasswordEntry memo = f->addMemo(u"Site"_s, u"note"_s, u"secret"_s);
        auto editor = makeEditor(memo);
        MemoPasswordSection *section = editor->passwordSection();
        f->grant = false;
        blockingWait(section->toggleReveal());
        QVERIFY(section->isObscured());
        blockingWait(section->copyPassword());
        QCOMPARE(f->clipboard.content, QString());
        f->grant = true;
        blockingWait(section->copyPassword());
        QCOMPARE(f->clipboard.content, u"secret"_s);
        QCOMPARE(lastMessage(editor.get()), u"Copied · clears from clipboard in 45s"_s);
        QVERIFY(f->guard.hasPendingClear());
    }

    // Changing a password leaves one entry in the memo's history. The sheet must list it and let
    // the old password be copied and viewed.
    void historySheetOffersPreviousPassword()
    {
        const PasswordEntry memo = f->addMemo(u"Site"_s, u"note"_s, u"first-pw"_s);
        blockingWait(f->vault.upsertPassword(
            f->vault.passwordById(memo.id)->copyWith({.password = u"second-pw"_s}, Timestamp::now())));
        const PasswordEntry stored = *f->vault.passwordById(memo.id);
        QCOMPARE(stored.history.size(), 1);
        auto editor = makeEditor(stored);
        editor->showHistory();
        auto *sheet = editor->findChild<MemoHistorySheet *>();
        QVERIFY(sheet);
        // The lines are found by object name, so renaming the label in the sheet breaks this test
        // even if the sheet looks the same.
        const auto lines = sheet->findChildren<QLabel *>(u"historyLine"_s);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first()->text().endsWith(u"  ·  Password"_s));
        blockingWait(sheet->copyOldPassword(u"first-pw"_s));
        QCOMPARE(f->clipboard.content, u"first-pw"_s);
        // A clipboard that refuses is told, as in the password field, never passed over.
        f->clipboard.content.clear();
        f->clipboard.refuse = true;
        blockingWait(sheet->copyOldPassword(u"first-pw"_s));
        QCOMPARE(f->clipboard.content, QString());
        QCOMPARE(lastMessage(editor.get()), u"Change failed: the clipboard is busy"_s);
        // init() clears the clipboard's content but does not itself set this flag.
        f->clipboard.refuse = false;
        sheet->findChild<QPushButton *>(u"viewOldPassword"_s)->click();
        // The label with the old password appears only after the click, so the test waits for it
        // before reading its text.
        QTRY_VERIFY(sheet->findChild<QLabel *>(u"oldPasswordText"_s));
        QCOMPARE(sheet->findChild<QLabel *>(u"oldPasswordText"_s)->text(), u"first-pw"_s);
        sheet->close();
    }

    // One bad file must not hold up the others: a.exe is named in the message, while a.pdf and
    // b.zip each get a row.
    void refusedFilesAreReportedOneByOne()
    {
        auto editor = makeEditor(std::nullopt);
        editor->openPanel(MemoEditScreen::Panel::file);
        editor->filePanel()->addChosen(
            {{u"a.pdf"_s, QByteArray("1")}, {u"a.exe"_s, QByteArray("2")}, {u"b.zip"_s, QByteArray("3")}});
        QCOMPARE(lastMessage(editor.get()), u"a.exe: Unsupported format (pdf, jpg, png, zip, rar only)"_s);
        QCOMPARE(editor->findChildren<QFrame *>(u"fileRow"_s).size(), 2);
    }

    // The oversized files come with a size but no bytes, as from a picker that did not read them.
    // The refusal must therefore go by sizeBytes, since the length of the bytes would be 0.
    void oversizedPicksAreRefusedUnread()
    {
        ScriptedPrompts prompts(qApp);
        auto editor = makeEditor(std::nullopt);
        editor->openPanel(MemoEditScreen::Panel::file);
        // One byte above the limit, the smallest size that must be refused.
        const qint64 tooLarge = FileRules::kMaxBytes + 1;
        f->files.next = {PickedFile{.name = u"scan.pdf"_s, .path = {}, .bytes = {}, .sizeBytes = tooLarge},
                         PickedFile{.name = u"keys.zip"_s, .path = {}, .bytes = "PK", .sizeBytes = 2}};
        blockingWait(editor->filePanel()->pickFiles());
        // The limit has to travel with the request, so that the picker knows which files it need
        // not read.
        QCOMPARE(f->files.lastRequest.maxBytes, FileRules::kMaxBytes);
        QCOMPARE(lastMessage(editor.get()), u"scan.pdf: Exceeds the 10MB limit"_s);
        QCOMPARE(editor->findChildren<QFrame *>(u"fileRow"_s).size(), 1);

        editor->openPanel(MemoEditScreen::Panel::photo);
        f->files.next = {PickedFile{.name = u"big.jpg"_s, .path = {}, .bytes = {}, .sizeBytes = tooLarge}};
        // Picking a photo first asks for its source, so the answer is queued before pickPhoto()
        // runs. The refusal of a photo then carries no file name, unlike that of a file.
        prompts.answerNext<PhotoSourceSheet>(PhotoSource::gallery);
        blockingWait(editor->photoPanel()->pickPhoto());
        QCOMPARE(f->files.lastRequest.maxBytes, FileRules::kMaxBytes);
        QCOMPARE(lastMessage(editor.get()), u"Exceeds the 10MB limit"_s);
    }

    // A new screen starts with the default segments, the base word first and the digits second.
    // Moving segment 0 to place 1 swaps the two.
    void ruleScreenDefaultsAndReorder()
    {
        PasswordRuleScreen screen(f->vault, f->l10n, f->clock);
        screen.resize(600, 900);
        screen.show();
        const QList<RuleSegment> segments = screen.segments()->segments();
        QCOMPARE(segments, PasswordRule::defaultSegments());
        QVERIFY(screen.previewText() != u"—"_s); // an empty base word still previews
        screen.segments()->moveSegment(0, 1);
        QCOMPARE(screen.segments()->segmentAt(0).type, SegmentType::digits);
        QCOMPARE(screen.segments()->segmentAt(1).type, SegmentType::base);
    }

    // Where a dragged card lands: between cards (a row) or onto a card (its place, also the next
    // card down).
    void droppedSegmentLands_data()
    {
        // The columns follow Qt's drop convention: between cards there is a row and no parent, on
        // a card the row is -1 and the card is the parent, and below all cards there is neither.
        // landsAt is the place after the move. Dragging card 0 to row 2 lands at 1, because taking
        // it out shifts the cards behind it up by one.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("onto");
        QTest::addColumn<int>("landsAt");
        QTest::newRow("onto the next card") << 0 << -1 << 1 << 1;
        QTest::newRow("onto the previous card") << 2 << -1 << 1 << 1;
        QTest::newRow("below the next card") << 0 << 2 << -1 << 1;
        QTest::newRow("above the first card") << 2 << 0 << -1 << 0;
        QTest::newRow("below the last card") << 0 << -1 << -1 << 3;
    }
    // Calls the model as a view would on a drop, but without a view, so the model has to finish
    // the whole move within dropMimeData().
    void droppedSegmentLands()
    {
        QFETCH(int, from);
        QFETCH(int, row);
        QFETCH(int, onto);
        QFETCH(int, landsAt);
        RuleSegmentModel model(PasswordRule::defaultSegments());
        QCOMPARE(model.rowCount(), 4);
        // Copied before the drop, since the places in the model shift with it.
        const RuleSegment moved = model.segmentAt(from);
        // mimeData() hands its result to the caller, so the test has to delete it.
        std::unique_ptr<QMimeData> data(model.mimeData({model.index(from)}));
        const QModelIndex parent = onto >= 0 ? model.index(onto) : QModelIndex();
        QVERIFY(model.dropMimeData(data.get(), Qt::MoveAction, row, 0, parent));
        QCOMPARE(model.segmentAt(landsAt), moved);
    }

    // A stored symbol outside the seven on offer is added as an eighth entry, at index 7. Choosing
    // that entry must report the symbol itself, or editing the rule would lose it.
    void foreignSymbolIsKeptWhenChosen()
    {
        RuleSegment special;
        special.type = SegmentType::special;
        special.symbol = u"~"_s;
        RuleSegmentOptions options(f->l10n, special);
        auto *symbol = options.findChild<QComboBox *>(u"symbol"_s);
        QVERIFY(symbol);
        QCOMPARE(symbol->count(), 8); // the seven, and the stored one
        std::optional<QString> chosen;
        connect(&options, &RuleSegmentOptions::changeRequested, this,
                [&chosen](const RuleSegmentChanges &changes) { chosen = changes.symbol; });
        // Sent by hand because QComboBox emits activated only for a choice made by the user, not
        // when the index is set from code.
        Q_EMIT symbol->activated(7);
        QCOMPARE(chosen, std::optional<QString>(u"~"_s));
    }

    // Filters the text down to its digits, so ab12-3 becomes 123. A text without any digit is
    // ignored and leaves the earlier 123 in place. Segment 1 is the digits segment of the default
    // rule.
    void fixedDigitsKeepOnlyDigits()
    {
        PasswordRuleScreen screen(f->vault, f->l10n, f->clock);
        screen.applyFixedDigits(1, u"ab12-3"_s);
        QCOMPARE(screen.segments()->segmentAt(1).digitMode, DigitMode::fixed);
        QCOMPARE(screen.segments()->segmentAt(1).fixedDigits, u"123"_s);
        screen.applyFixedDigits(1, u"abc"_s);
        QCOMPARE(screen.segments()->segmentAt(1).fixedDigits, u"123"_s);
    }

    // The base word may shape the preview but must not be stored when the user asks for that. The
    // rule itself is still saved, with storeBase off and its other settings such as the minimum
    // length.
    void unstoredBaseWordNeverReachesTheVault()
    {
        PasswordRuleScreen screen(f->vault, f->l10n, f->clock);
        screen.setDontStore(true);
        screen.baseField()->setText(u"sunny"_s);
        // Leaves out the first letter, so the check holds whether or not the preview capitalises
        // it.
        QVERIFY(screen.previewText().contains(u"unny"_s));
        blockingWait(screen.save());
        QVERIFY(f->vault.vault().passwordRule);
        QCOMPARE(f->vault.vault().passwordRule->base, QString());
        QVERIFY(!f->vault.vault().passwordRule->storeBase);
        QCOMPARE(f->vault.vault().passwordRule->minLength, 8);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestNotesScreens)
#include "test_notes_screens.moc"
