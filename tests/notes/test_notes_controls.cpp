/*
 * Qt tests for the controls and helpers around notes: tag highlighting, chips, the category
 * widgets, address and size formatting, the password check and the translated texts. One fixture,
 * and so one vault, serves the whole run, and its memos and categories are cleared before each
 * test so that counts start from zero. Functions ending in _data fill a table whose rows are fed
 * one by one to the test of the same name. Vault calls are waited for on the spot, while widget
 * updates that may come later are polled with the QTRY macros.
 */
#include "core/util/site_url.h"
#include "features/notes/memo_attachment_draft.h"
#include "features/notes/numeric_date.h"
#include "features/password_check/password_check_screen.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/check/password_check_texts.h"
#include "l10n/importer/import_texts.h"
#include "l10n/notes/notes_texts.h"
#include "notes_fixture.h"
#include "shared_ui/category_manage_sheet.h"
#include "shared_ui/category_picker_field.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/entry_list_toolbar.h"
#include "shared_ui/entry_tag_chips.h"
#include "shared_ui/hashtag_editing_controller.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace zevrin;
using namespace zevrin::testing;
using namespace Qt::StringLiterals;

using Run = HashtagEditingController::Run;
// Lets a test table column and QFETCH carry a list of runs. The macro must stand at global scope,
// outside any namespace.
Q_DECLARE_METATYPE(QList<Run>)

class TestNotesControls : public QObject
{
    Q_OBJECT
    std::unique_ptr<NotesFixture> f;

private Q_SLOTS:
    // Built once for the run, so what a test changes in the fixture beyond memos and categories is
    // still changed for the tests after it.
    void initTestCase() { f = std::make_unique<NotesFixture>(); }
    // Qt Test calls this before every test function and before every data row.
    void init() { f->clearMemos(); }
    // Destroys the fixture while the application object still exists.
    void cleanupTestCase() { f.reset(); }

    // A run is a start, an end that is not included, whether it belongs to a tag, and whether it
    // matches the highlight. The runs of a text cover it from end to end without gaps.
    void styledRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QList<Run>>("runs");
        // With an empty highlight nothing matches, so all 12 characters form one plain run.
        QTest::newRow("plain") << u"nothing here"_s << u""_s << QList<Run>{{0, 12, false, false}};
        // The sign # belongs to the tag but not to the match, so the tag splits in two: 0 to 1 is
        // tag only, 1 to 5 is both. The remaining text runs from 5 to 14.
        QTest::newRow("tag over match") << u"#trip to Paris"_s << u"trip"_s
                                        << QList<Run>{{0, 1, true, false}, {1, 5, true, true}, {5, 14, false, false}};
        // Matching ignores capitals: both words match, and the space between them, 4 to 5, is a
        // run of its own.
        QTest::newRow("match alone") << u"Bank bank"_s << u"bank"_s
                                     << QList<Run>{{0, 4, false, true}, {4, 5, false, false}, {5, 9, false, true}};
    }
    void styledRuns()
    {
        QFETCH(QString, text);
        QFETCH(QString, highlight);
        QFETCH(QList<Run>, runs);
        QCOMPARE(HashtagEditingController::runsOf(text, highlight), runs);
    }

    // Setting the highlight it already has must not count as a change: two calls with the same
    // word give 1, and a different word then gives 2.
    void sameHighlightDoesNotRedraw()
    {
        QTextDocument document(u"#work notes"_s);
        HashtagEditingController controller(&document);
        controller.setHighlight(u"work"_s);
        controller.setHighlight(u"work"_s);
        QCOMPARE(controller.highlightChanges(), 1);
        controller.setHighlight(u"notes"_s);
        QCOMPARE(controller.highlightChanges(), 2);
    }

    // An editor attaches the highlighter, then puts the memo's text in: its tags are coloured,
    // and again when the whole text is replaced.
    void textSetAfterAttachingIsColoured()
    {
        QPlainTextEdit field;
        QTextDocument &document = *field.document();
        HashtagEditingController controller(&document);
        // Tells whether the character at a document position is drawn as a tag. The highlighter
        // puts its formats in each block's layout and not in the document's own character formats,
        // so the layout is where to look; demi-bold weight is the mark of a tag.
        const auto tagColoured = [&document](int position) {
            const QTextBlock block = document.findBlock(position);
            for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
                // Layout ranges count from the start of their block, so the document position is
                // converted first.
                const int at = position - block.position();
                if (range.start <= at && at < range.start + range.length)
                    return range.format.fontWeight() == QFont::DemiBold;
            }
            return false;
        };
        field.setPlainText(u"Card reader #bank"_s);
        // Position 13 is the b of #bank, whose # stands at 12.
        QTRY_VERIFY(tagColoured(13)); // the highlighter first draws after the event loop's turn
        QVERIFY(!tagColoured(2));
        field.setPlainText(u"#bank card reader"_s);
        // No polling here: once the first drawing is done, new text is coloured within
        // setPlainText itself. The tag now covers 0 to 4, and position 13 falls inside the word
        // reader.
        QVERIFY(tagColoured(2));
        QVERIFY(!tagColoured(13));
    }

    // At most max chips are shown and the rest are summed up in one label: 7 tags with a limit of
    // 3 give 3 chips and +4. An empty expected text means that there is no such label.
    void tagChipsShowOverflow_data()
    {
        QTest::addColumn<int>("tags");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("chips");
        QTest::addColumn<QString>("more");
        QTest::newRow("five of three") << 5 << 3 << 3 << u"+2"_s;
        QTest::newRow("seven of three") << 7 << 3 << 3 << u"+4"_s;
        QTest::newRow("two of three") << 2 << 3 << 2 << u""_s;
        QTest::newRow("none") << 0 << 3 << 0 << u""_s;
    }
    void tagChipsShowOverflow()
    {
        QFETCH(int, tags);
        QFETCH(int, max);
        QFETCH(int, chips);
        QFETCH(QString, more);
        QStringList list;
        for (int i = 0; i < tags; ++i)
            list << u"t%1"_s.arg(i);
        EntryTagChips widget;
        widget.setTags(list, max);
        QCOMPARE(widget.findChildren<QLabel *>(u"tagChip"_s).size(), chips);
        auto *overflow = widget.findChild<QLabel *>(u"tagOverflow"_s);
        // A missing label reads as an empty string, so the rows without overflow need no branch of
        // their own.
        QCOMPARE(overflow ? overflow->text() : QString(), more);
        // isHidden reads the widget's own show or hide state, so it answers even though no window
        // is on screen. With no tags the whole widget hides.
        QCOMPARE(widget.isHidden(), tags == 0);
    }

    void toolbarReportsChips()
    {
        EntryListToolbar toolbar(f->l10n, f->vault);
        toolbar.setState({.categories = {},
                          .selectedCategoryId = std::nullopt,
                          .sort = EntrySort::titleAsc,
                          .grid = false,
                          .showGridToggle = true});
        // Hidden chips are still found as children, so only those not hidden are counted.
        int shown = 0;
        for (QPushButton *chip : toolbar.findChildren<QPushButton *>(u"categoryChip"_s))
            shown += chip->isHidden() ? 0 : 1;
        QCOMPARE(shown, 2); // "All" and "Uncategorized" only
        QSignalSpy chosen(&toolbar, &EntryListToolbar::categoryChosen);
        // Clicking a checked button would normally uncheck it; the chip must stay checked, since
        // one choice is always in force.
        toolbar.chipFor(std::nullopt)->click(); // already selected: reported again, stays on
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).value<std::optional<QString>>(), std::nullopt);
        QVERIFY(toolbar.chipFor(std::nullopt)->isChecked());
        // An empty string is a choice different from no value at all. The comparison is made on
        // optionals so that the two cannot be mixed up.
        toolbar.chipFor(QString())->click();
        QCOMPARE(chosen.at(1).at(0).value<std::optional<QString>>(), std::optional<QString>(QString()));

        // The actions are addressed by position: index 2 is the titleAsc given to setState, index
        // 1 is updatedAsc. Reordering the menu means changing these numbers.
        const QList<QAction *> sorts = toolbar.sortMenu()->actions();
        QCOMPARE(sorts.size(), 4);
        QVERIFY(sorts.at(2)->isChecked());
        QCOMPARE(sorts.at(2)->text(), u"Title A–Z"_s);
        QSignalSpy sorted(&toolbar, &EntryListToolbar::sortChosen);
        sorts.at(1)->trigger();
        QCOMPARE(sorted.at(0).at(0).value<EntrySort>(), EntrySort::updatedAsc);

        auto *grid = toolbar.findChild<QToolButton *>(u"gridToggle"_s);
        QCOMPARE(grid->toolTip(), u"Grid view"_s);
        // Only showGridToggle differs from the first state. The button found earlier is used again
        // afterwards, so setState must hide it and not delete it.
        toolbar.setState({.categories = {},
                          .selectedCategoryId = std::nullopt,
                          .sort = EntrySort::titleAsc,
                          .grid = false,
                          .showGridToggle = false});
        QVERIFY(grid->isHidden());
    }

    // Follows one sheet through a blank name, a taken name and a free one. The error text must be
    // empty again after the success.
    void sheetRefusesTakenNames()
    {
        blockingWait(f->vault.addCategory(u"work"_s));
        CategoryManageSheet sheet(f->l10n, f->vault);
        // A name of spaces only is ignored without a message, and no category is added.
        sheet.nameField()->setText(u"   "_s);
        blockingWait(sheet.addCategory());
        QCOMPARE(sheet.errorText(), QString());
        QCOMPARE(f->vault.categories().size(), 1);

        // Differs from the stored name only in its capital, which still counts as the same name.
        sheet.nameField()->setText(u"Work"_s);
        blockingWait(sheet.addCategory());
        QCOMPARE(sheet.errorText(), u"This name is already in use"_s);
        QCOMPARE(f->vault.categories().size(), 1);

        sheet.nameField()->setText(u"Travel"_s);
        blockingWait(sheet.addCategory());
        QCOMPARE(sheet.errorText(), QString());
        QCOMPARE(sheet.nameField()->text(), QString());
        QCOMPARE(f->vault.categories().size(), 2);
        // The rows are polled, so the sheet may rebuild its list after addCategory has finished.
        QTRY_COMPARE(sheet.findChildren<QLabel *>(u"categoryName"_s).size(), 2);
    }

    // The check for taken names must leave out the category being renamed, or changing only its
    // capitals would clash with itself. Against another category, capitals are still ignored: Home
    // clashes with home.
    void renameToOwnNameInOtherCapitals()
    {
        const auto work = blockingWait(f->vault.addCategory(u"work"_s));
        blockingWait(f->vault.addCategory(u"home"_s));
        CategoryManageSheet sheet(f->l10n, f->vault);
        blockingWait(sheet.renameCategory(work->id, u"WORK"_s));
        QCOMPARE(sheet.errorText(), QString());
        QCOMPARE(f->vault.categoryById(work->id)->name, u"WORK"_s);
        blockingWait(sheet.renameCategory(work->id, u"Home"_s));
        QCOMPARE(sheet.errorText(), u"This name is already in use"_s);
    }

    void deletingMovesEntriesToUncategorized()
    {
        const auto work = blockingWait(f->vault.addCategory(u"Work"_s));
        const PasswordEntry memo = f->addMemo(u"Mail"_s, u"note"_s, u"pw"_s, work->id);
        CategoryManageSheet sheet(f->l10n, f->vault);
        blockingWait(sheet.deleteCategory(work->id));
        // Read back from the vault, because memo is a copy from before the deletion. The entry
        // itself survives; only its category is cleared.
        QCOMPARE(f->vault.passwordById(memo.id)->categoryId, std::nullopt);
    }

    void pickerOffersCategoriesAndCreates()
    {
        CategoryPickerField picker(f->l10n, f->vault);
        // With no categories the list still has two rows, the uncategorized choice and the row for
        // making a new category.
        QCOMPARE(picker.count(), 2);
        QCOMPARE(picker.itemText(0), u"Uncategorized"_s);
        QCOMPARE(picker.itemText(1), u"＋ New category…"_s);
        // An id the vault does not know falls back to the uncategorized row.
        picker.setCategoryId(u"no-such-id"_s);
        QCOMPARE(picker.currentText(), u"Uncategorized"_s);

        // The spy starts after setCategoryId, so it counts only what tryAdd causes.
        QSignalSpy changed(&picker, &CategoryPickerField::categoryChanged);
        // tryAdd returns the error text, so no value means success. A success also selects the new
        // category and reports its id once.
        const std::optional<QString> error = blockingWait(picker.tryAdd(u"Banking"_s));
        QCOMPARE(error, std::nullopt);
        QCOMPARE(changed.size(), 1);
        const auto id = changed.at(0).at(0).value<std::optional<QString>>();
        QVERIFY(id);
        QCOMPARE(picker.currentText(), u"Banking"_s);
        QCOMPARE(picker.shownCategoryId(), id);
        // Spaces around the name are dropped and capitals ignored before the comparison, so this
        // clashes with Banking.
        QCOMPARE(blockingWait(picker.tryAdd(u" banking "_s)), std::optional<QString>(u"This name is already in use"_s));
    }

    // An empty url column means that the address must be refused. Text without a scheme gets
    // https, and schemes other than web ones are turned down.
    void siteAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("bare host") << u"example.com"_s << u"https://example.com"_s;
        // The hard case: a URL parser can take localhost for a scheme because of the colon, while
        // here it has to be read as a host with a port.
        QTest::newRow("host and port") << u"localhost:8080"_s << u"https://localhost:8080"_s;
        QTest::newRow("capital scheme") << u"HTTPS://Bank.example/login"_s << u"HTTPS://Bank.example/login"_s;
        QTest::newRow("ftp") << u"ftp://files.example"_s << u""_s;
        QTest::newRow("mailto") << u"mailto:me@example.com"_s << u""_s;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << u""_s;
        QTest::newRow("blank") << u"   "_s << u""_s;
    }
    void siteAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        const std::optional<QUrl> result = normalizeSiteUrl(text);
        if (url.isEmpty()) {
            QVERIFY(!result);
        } else {
            QVERIFY(result);
            QCOMPARE(result->scheme().toLower().startsWith(u"http"_s), true);
            QCOMPARE(result->host().toLower(), QUrl(url).host().toLower());
        }
    }

    // The unit is chosen from the exact byte count before rounding. 1048575 is one byte short of a
    // mebibyte, so it stays in KB and rounds up to 1024KB. 1500 bytes are about 1.46 KB and round
    // down to 1KB.
    void fileSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("just below a mebibyte") << qint64(1048575) << u"1024KB"_s;
        QTest::newRow("a mebibyte") << qint64(1048576) << u"1.0MB"_s;
        QTest::newRow("small") << qint64(1500) << u"1KB"_s;
    }
    void fileSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(MemoAttachmentDraft::sizeText(bytes), text);
    }

    // No value from add means that the file was accepted.
    void draftChecksFiles()
    {
        MemoAttachmentDraft draft;
        // The limit itself is still allowed. The content is nothing but the letter x, so the file
        // passes by its name and size and not by what is in it.
        QCOMPARE(draft.add(u"a.pdf"_s, QByteArray(FileRules::kMaxBytes, 'x'), AttachmentSource::file), std::nullopt);
        QCOMPARE(draft.add(u"b.pdf"_s, QByteArray(FileRules::kMaxBytes + 1, 'x'), AttachmentSource::file),
                 std::optional(FileRules::FileError::tooLarge));
        // Ten bytes are far from the limit, so only the ending can be the cause of the refusal.
        QCOMPARE(draft.add(u"a.exe"_s, QByteArray(10, 'x'), AttachmentSource::file),
                 std::optional(FileRules::FileError::badFormat));
        // The refused files must leave nothing behind in the draft.
        QCOMPARE(draft.pending().size(), 1);
    }

    // The numbers are written as given, without passing through a calendar date that would reject
    // 30 February or roll it over into March. English puts the month first and Japanese the year,
    // neither padded with zeros.
    void rawDaysKeepTheirNumbers()
    {
        QCOMPARE(NumericDate::format(2025, 2, 30, u"en"_s), u"2/30/2025"_s);
        QVERIFY(NumericDate::format(2025, 2, 30, u"ko"_s).contains(u"30"_s));
        QCOMPARE(NumericDate::format(2024, 4, 31, u"ja"_s), u"2024/4/31"_s);
    }

    void catalogueIsComplete()
    {
        // Each language has every text, and the translated languages are not left in English.
        const auto &en = NotesTexts::of(AppLocalizationsDelegate::load(u"en"_s));
        for (const QString &code : {u"ko"_s, u"ja"_s, u"vi"_s}) {
            const auto &t = NotesTexts::of(AppLocalizationsDelegate::load(code));
            // Each translation sits beside its English text, made with the same arguments, so a
            // difference comes from the wording. A text added to the catalogue is checked here
            // only once it has a pair of its own.
            const QList<QPair<QString, QString>> pairs = {
                {t.searchHint(), en.searchHint()},
                {t.noResults(), en.noResults()},
                {t.noItemsSaved(), en.noItemsSaved()},
                {t.manageCategories(), en.manageCategories()},
                {t.nameInUse(), en.nameInUse()},
                {t.titleContentRequired(), en.titleContentRequired()},
                {t.copiedClears(45), en.copiedClears(45)},
                {t.updateHistory(), en.updateHistory()},
                {t.passwordRule(), en.passwordRule()},
                {t.dontStore(), en.dontStore()},
                {t.changeFailed(u"x"_s), en.changeFailed(u"x"_s)},
                {t.memoChangedQuestion(), en.memoChangedQuestion()},
                {t.editPassword(), en.editPassword()},
                {t.copyPassword(), en.copyPassword()},
                {t.viewPreviousPassword(), en.viewPreviousPassword()},
                {t.copyPreviousPassword(), en.copyPreviousPassword()},
                {t.editCategoryNamed(u"Bank"_s), en.editCategoryNamed(u"Bank"_s)},
                {t.deleteCategoryNamed(u"Bank"_s), en.deleteCategoryNamed(u"Bank"_s)},
                {t.removeAttachmentNamed(u"a.pdf"_s), en.removeAttachmentNamed(u"a.pdf"_s)},
                {t.uppercasePositionChoice(t.caseEnd()), en.uppercasePositionChoice(en.caseEnd())},
                {t.newCategoryTitle(), en.newCategoryTitle()},
            };
            for (const auto &[text, english] : pairs) {
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(code));
                // A text equal to the English one is taken as untranslated. The message names the
                // language and shows the text, since one loop serves all three languages.
                QVERIFY2(text != english, qPrintable(code + u": "_s + text));
            }
            // A translation that lost its placeholder would differ from English and pass the loop
            // above, so the inserted values are looked for separately.
            QVERIFY(t.copiedClears(45).contains(u"45"_s));
            QVERIFY(t.resultsCount(3).contains(u"3"_s));
            // Names read by a screen reader keep the name they are about.
            QVERIFY(t.deleteCategoryNamed(u"Bank"_s).contains(u"Bank"_s));
            QVERIFY(t.removeAttachmentNamed(u"a.pdf"_s).contains(u"a.pdf"_s));
        }
        QCOMPARE(en.totalCount(12), u"12 total"_s);
        QCOMPARE(en.resultsCount(3), u"3 results"_s);
        // One result takes the singular form, unlike the three above.
        QCOMPARE(en.resultsCount(1), u"1 result"_s);
        QCOMPARE(en.deleteQuestion(u"Bank"_s), u"Delete \"Bank\"?"_s);
    }

    // A combo box normally changes its choice under the wheel, which would alter a memo's category
    // while the user only scrolls past.
    void unfocusedPickerPassesTheWheelToThePage()
    {
        // Gives the picker one more row, so a wheel step has somewhere to go if it is not ignored.
        QCoro::waitFor(f->vault.addCategory(u"Work"_s));
        QScrollArea page;
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *picker = new CategoryPickerField(f->l10n, f->vault, content);
        column->addWidget(picker);
        // Makes the content far taller than the 300 pixel page, so the page has something to
        // scroll.
        column->addSpacing(2000);
        page.setWidgetResizable(true);
        page.setWidget(content);
        page.resize(300, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const int before = picker->currentIndex();
        // Showing the window can hand the focus to the picker, and the rule under test holds for a
        // picker without it.
        picker->clearFocus();
        QVERIFY(!picker->hasFocus());
        const QPoint at = picker->rect().center();
        // An angle of -120 is one ordinary wheel notch downwards.
        QWheelEvent wheel(at, picker->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(picker, &wheel);
        QCOMPARE(picker->currentIndex(), before);
        QVERIFY(!page.findChild<QDialog *>()); // no "Manage categories" either
    }

    void destructiveQuestionDefaultsToCancel()
    {
        QWidget screen;
        screen.show();
        // The question stays open while the test goes on, so the task is kept and its answer
        // collected at the end.
        auto asking = askConfirmation(&screen, {.title = u"Delete"_s,
                                                .text = u"Delete it?"_s,
                                                .cancelLabel = u"Cancel"_s,
                                                .acceptLabel = u"Delete"_s,
                                                .destructive = true});
        QDialog *box = nullptr;
        // Polled, because the dialog may appear only once the event loop has run.
        QTRY_VERIFY((box = screen.findChild<QDialog *>(u"confirmDialog"_s)) != nullptr);
        auto *accept = box->findChild<QPushButton *>(u"confirmAccept"_s);
        QCOMPARE(accept->property("variant").toString(), u"danger"_s);
        QTRY_VERIFY(box->focusWidget());
        // Return goes to whichever widget has the focus, as it would for a user who presses it
        // without looking. A destructive question must then answer no.
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        QVERIFY(!QCoro::waitFor(std::move(asking)));
    }

    // The check view over a small vault: the count of each kind at the top, one row per memo with
    // a finding, and a row opens its memo.
    void passwordCheckCounts()
    {
        // Each memo is made to have one kind of finding, so the counts below can be told apart.
        // The twins share a strong password and differ in title and address.
        PasswordEntry weak = PasswordEntry::create(u"Forum"_s, {}, u"password1"_s, Timestamp::now());
        weak.url = u"forum.example.com"_s;
        PasswordEntry twinA = PasswordEntry::create(u"Shop A"_s, {}, u"Zq8!wLx3#Nv7$Rk2"_s, Timestamp::now());
        twinA.url = u"a.example.com"_s;
        PasswordEntry twinB = PasswordEntry::create(u"Shop B"_s, {}, u"Zq8!wLx3#Nv7$Rk2"_s, Timestamp::now());
        twinB.url = u"b.example.com"_s;
        PasswordEntry empty = PasswordEntry::create(u"Mail"_s, {}, {}, Timestamp::now());
        // The user id is what sets this memo apart from the plain note below: with an account but
        // no password it counts as empty, while the note gives no finding.
        empty.userId = u"me"_s;
        PasswordEntry old = PasswordEntry::create(u"Bank"_s, {}, u"Gf6&hJk2*Lp9!Qw4"_s, Timestamp::now());
        old.url = u"bank.example.com"_s;
        // Counted back from the fixture's clock, which the screen also uses: 400 days is over a
        // year whatever the real date is.
        old.createdAt = old.updatedAt = Timestamp::fromDateTime(f->clock.now().addDays(-400));
        for (const PasswordEntry &memo : {weak, twinA, twinB, empty, old})
            blockingWait(f->vault.upsertPassword(memo));
        f->addMemo(u"Plain note"_s, u"nothing secret"_s);

        PasswordCheckScreen screen(f->vault, f->l10n, f->clock);
        QSignalSpy opened(&screen, &PasswordCheckScreen::memoRequested);
        // The check finishes after the constructor returns, so the counts are read only once the
        // screen says it is ready.
        QTRY_VERIFY(screen.ready());
        QCOMPARE(screen.countText(PasswordIssue::weak), u"Weak: 1"_s);
        // Every memo that shares a password counts, so one pair gives 2.
        QCOMPARE(screen.countText(PasswordIssue::reused), u"Reused: 2"_s);
        QCOMPARE(screen.countText(PasswordIssue::reusedFromHistory), u"Used before: 0"_s);
        QCOMPARE(screen.countText(PasswordIssue::old), u"Over a year old: 1"_s);
        QCOMPARE(screen.countText(PasswordIssue::empty), u"Empty: 1"_s);
        auto *list = screen.findChild<QListWidget *>(u"checkList"_s);
        QVERIFY(list);
        // Forum, the two shops, Mail and Bank; the plain note gets no row.
        QCOMPARE(list->count(), 5);
        // Titles and kinds only: no password reaches the view.
        for (int i = 0; i < list->count(); ++i) {
            QVERIFY(!list->item(i)->text().contains(u"password1"_s));
            QVERIFY(!list->item(i)->text().contains(u"Zq8!"_s));
        }
        QCOMPARE(list->item(0)->text(), u"Forum\nWeak"_s);
        // Emits the list's own signal in place of a mouse click. Row 1 is Shop A, so its id is the
        // one expected.
        list->itemClicked(list->item(1));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), twinA.id);

        // A change of the vault is checked again.
        blockingWait(f->vault.deletePassword(twinB.id));
        // With one twin gone the other shares its password with nobody, so the count falls from 2
        // to 0 and not to 1. The screen must notice the change without being told by the test.
        QTRY_COMPARE(screen.countText(PasswordIssue::reused), u"Reused: 0"_s);
    }

    // The same comparison with English as for the notes texts, over the import and password check
    // catalogues.
    void importAndCheckTextsAreTranslated()
    {
        const auto &enImport = ImportTexts::of(AppLocalizationsDelegate::load(u"en"_s));
        const auto &enCheck = PasswordCheckTexts::of(AppLocalizationsDelegate::load(u"en"_s));
        for (const QString &code : {u"ko"_s, u"ja"_s, u"vi"_s}) {
            const auto &i = ImportTexts::of(AppLocalizationsDelegate::load(code));
            const auto &c = PasswordCheckTexts::of(AppLocalizationsDelegate::load(code));
            const QList<QPair<QString, QString>> pairs = {
                {i.failureNul(), enImport.failureNul()},
                {i.failureBadUtf16(), enImport.failureBadUtf16()},
                {i.failureTooManyRows(100000), enImport.failureTooManyRows(100000)},
                {i.failureEncryptedExport(), enImport.failureEncryptedExport()},
                {i.importFromApp(), enImport.importFromApp()},
                {i.summaryCounts(1, 2, 3), enImport.summaryCounts(1, 2, 3)},
                {i.deleteExportText(u"x.csv"_s), enImport.deleteExportText(u"x.csv"_s)},
                {c.passwordCheck(), enCheck.passwordCheck()},
                {c.kindReusedFromHistory(), enCheck.kindReusedFromHistory()},
                {c.explanation(), enCheck.explanation()},
            };
            for (const auto &[text, english] : pairs) {
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(code));
                QVERIFY2(text != english, qPrintable(code + u": "_s + text));
            }
            // The three counts differ, so the middle one can be recognised in the sentence.
            QVERIFY(i.summaryCounts(1, 2, 3).contains(u"2"_s));
            // The number has to appear as plain digits; a thousands separator would fail here.
            QVERIFY(i.failureTooManyRows(100000).contains(u"100000"_s));
            QVERIFY(i.deleteExportText(u"x.csv"_s).contains(u"x.csv"_s));
        }
    }
};

// Creates the application object that widgets need and then runs the private slots as tests. The
// moc include after it is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestNotesControls)
#include "test_notes_controls.moc"
