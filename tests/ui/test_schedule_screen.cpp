#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "features/home/home_screen.h"
#include "features/home/home_section.h"
#include "features/notes/memo_edit_screen.h"
#include "features/notes/notes_section.h"
#include "features/notes/password_list_screen.h"
#include "features/schedule/calendar_grid.h"
#include "features/schedule/schedule_edit_screen.h"
#include "features/schedule/schedule_item_card.h"
#include "features/schedule/schedule_screen.h"
#include "features/schedule/segmented_control.h"
#include "l10n/localization_context.h"
#include "memory_preferences_store.h"
#include "platform/qt/qt_clipboard.h"
#include "ports/null_services.h"
#include "ports/platform_services.h"
#include "ports/user_verifier.h"
#include "root.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/launch.h"
#include "shared_ui/lunar_date_picker.h"
#include "shared_ui/scripted_prompts.h"
#include "shared_ui/snackbar.h"
#include "state/locale_controller.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"
#include "support/fake_secure_store.h"
#include "ui_test_support.h"
#include "zevrin_app.h"

#include <QApplication>
#include <QComboBox>
#include <QCoroTask>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

class NoVerifier final : public UserVerifier
{
public:
    QCoro::Task<bool> isAvailable() override { co_return false; }
    QCoro::Task<bool> verify(QString) override { co_return false; }
};

// The program's own window over a vault, as it opens after unlocking.
struct Program
{
    Program(VaultController &vault, PreferencesStore &preferences, const Clock &clock)
        : prefs(preferences), locale(preferences), throttle(clock), services(nullServices()),
          app(ZevrinApp::Context{.vault = vault,
                                 .prefs = prefs,
                                 .locale = locale,
                                 .throttle = throttle,
                                 .clock = clock,
                                 .services = services,
                                 .cloudBackupEnabled = {}})
    {
        app.resize(1280, 800);
        app.show();
    }

    static PlatformServices nullServices()
    {
        PlatformServices services;
        services.pdfRenderer = std::make_unique<NullPdfRenderer>();
        services.userVerifier = std::make_unique<NullUserVerifier>();
        services.clipboard = std::make_unique<QtClipboard>();
        return services;
    }

    PrefsController prefs;
    LocaleController locale;
    UnlockThrottle throttle;
    PlatformServices services;
    ZevrinApp app;
};

} // namespace

class TestScheduleScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir dataHome;
    testing::FakeSecureStore secureStore;
    MemoryPreferencesStore preferences;
    NoVerifier verifier;
    BiometricService biometric{verifier};
    ManualClock clock{QDateTime(QDate(2025, 6, 2), QTime(8, 30))};
    std::unique_ptr<VaultController> vault;
    LocalizationContext l10n{u"en"_s};
    bool lunarLabels = true;

    std::unique_ptr<ScheduleScreen> makeScreen()
    {
        auto screen = std::make_unique<ScheduleScreen>(ScheduleScreen::Services{
            .vault = *vault,
            .l10n = l10n,
            .clock = clock,
            .lunarLabels = [this] { return lunarLabels; },
            .openMemoEditor = {},
            .prefs = nullptr,
        });
        screen->resize(900, 800);
        screen->show();
        return screen;
    }
    void addMemo(const QString &title, const EventDate &date)
    {
        PasswordEntry memo = PasswordEntry::create(title, u"note"_s, QString(), Timestamp::now());
        memo.eventDate = date;
        QCoro::waitFor(vault->upsertPassword(memo));
    }
    static QString bodyPage(ScheduleScreen &screen)
    {
        auto *body = screen.findChild<QStackedWidget *>(u"body"_s);
        return QString::number(body->currentIndex());
    }
    static QStringList countdowns(ScheduleScreen &screen)
    {
        QStringList texts;
        for (auto *card : screen.findChildren<ScheduleItemCard *>()) {
            if (card->isVisibleTo(&screen))
                texts << card->countdown();
        }
        return texts;
    }
    // New cards show once the event loop runs, as in the program.
    static QStringList sortedCountdowns(ScheduleScreen &screen)
    {
        QStringList texts = countdowns(screen);
        texts.sort();
        return texts;
    }

private Q_SLOTS:
    void initTestCase()
    {
        prepareUiTest();
        QVERIFY(dataHome.isValid());
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
        vault = std::make_unique<VaultController>(VaultController::Services{
            .crypto = CryptoService::instance(),
            .secureStore = secureStore,
            .preferences = preferences,
            .biometric = biometric,
            .clock = clock,
        });
        QCoro::waitFor(vault->bootstrap());
        QCoro::waitFor(vault->setupMasterPassword(u"Correct1!"_s, u"hint"_s));
        QCOMPARE(vault->status(), AppStatus::unlocked);
    }
    void init()
    {
        clock.set(QDateTime(QDate(2025, 6, 2), QTime(8, 30)));
        lunarLabels = true;
        if (!vault->isOpen())
            QVERIFY(QCoro::waitFor(vault->unlockWithPassword(u"Correct1!"_s)).opened());
        for (const ScheduleItem &item : vault->scheduleItems())
            QCoro::waitFor(vault->deletePassword(item.id));
    }

    void emptyStateShowsInEveryView()
    {
        addMemo(u"Mum"_s, EventDate(6, 2, 1960, EventKind::birthday));
        auto screen = makeScreen();
        screen->setView(ScheduleView::month);
        QCOMPARE(bodyPage(*screen), u"2"_s);
        // No due dates: the empty state stands even in the month view.
        screen->setFilter(TypeFilter::expiry);
        QCOMPARE(bodyPage(*screen), u"0"_s);
        QCOMPARE(screen->findChild<QLabel *>(u"emptyTitle"_s)->text(), u"No reminders yet"_s);
    }

    void cardsCountCalendarDays()
    {
        addMemo(u"Mum"_s, EventDate(6, 2, 1960, EventKind::birthday));
        addMemo(u"Passport"_s, EventDate(6, 1, 2025, EventKind::expiry));
        auto screen = makeScreen();
        QCOMPARE(bodyPage(*screen), u"1"_s);
        QTRY_COMPARE(sortedCountdowns(*screen), (QStringList{u"D-DAY"_s, u"Past"_s}));
        // From 09:00 the birthday moves to next year.
        clock.set(QDateTime(QDate(2025, 6, 2), QTime(9, 0)));
        screen->rebuild();
        QTRY_COMPARE(sortedCountdowns(*screen), (QStringList{u"D-365"_s, u"Past"_s}));
        for (auto *card : screen->findChildren<ScheduleItemCard *>()) {
            if (card->countdown() == u"Past"_s)
                QCOMPARE(card->subtitle(), u"Jun 1, 2025 · Due date"_s);
        }
    }

    void lunarLabelsSetTheRowHeight()
    {
        addMemo(u"Dad"_s, EventDate(8, 15, 1958, EventKind::birthday, CalendarType::lunar));
        auto screen = makeScreen();
        screen->setView(ScheduleView::month);
        QCOMPARE(screen->calendar()->rowHeight(), CalendarGrid::kLunarRowHeight);
        QTRY_VERIFY(screen->lunarLabelCache().size() > 0); // the shown month's labels were drawn
        lunarLabels = false;
        screen->rebuild();
        QCOMPARE(screen->calendar()->rowHeight(), CalendarGrid::kPlainRowHeight);
        QCOMPARE(screen->calendar()->visibleDays().first(), QDate(2025, 6, 1)); // a Sunday
    }

    // Switching "Lunar dates on calendar" in Settings redraws the calendar at once, with no other
    // change needed.
    void lunarSettingTakesEffectAtOnce()
    {
        addMemo(u"Dad"_s, EventDate(8, 15, 1958, EventKind::birthday, CalendarType::lunar));
        PrefsController prefs(preferences);
        prefs.setLunarCalendar(true);
        ScheduleScreen screen(ScheduleScreen::Services{
            .vault = *vault,
            .l10n = l10n,
            .clock = clock,
            .lunarLabels = [&prefs] { return prefs.lunarCalendar(); },
            .openMemoEditor = {},
            .prefs = &prefs,
        });
        screen.resize(900, 800);
        screen.show();
        screen.setView(ScheduleView::month);
        QCOMPARE(screen.calendar()->rowHeight(), CalendarGrid::kLunarRowHeight);
        prefs.setLunarCalendar(false);
        QCOMPARE(screen.calendar()->rowHeight(), CalendarGrid::kPlainRowHeight);
        prefs.setLunarCalendar(true);
        QCOMPARE(screen.calendar()->rowHeight(), CalendarGrid::kLunarRowHeight);
    }

    void keyboardWalksTheCalendar()
    {
        addMemo(u"Mum"_s, EventDate(6, 3, 1960, EventKind::birthday));
        auto screen = makeScreen();
        screen->setView(ScheduleView::month);
        CalendarGrid *grid = screen->calendar();
        QCOMPARE(grid->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(grid->selectedDay(), QDate(2025, 6, 2));
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(screen->selectedDay(), QDate(2025, 6, 3));
        QCOMPARE(grid->accessibleName(), u"Tuesday, June 3, 2025, 1 event"_s);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(screen->selectedDay(), QDate(2025, 6, 10));
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(screen->view(), ScheduleView::day);
        QCOMPARE(screen->selectedDay(), QDate(2025, 6, 3));
        QTRY_COMPARE(countdowns(*screen), QStringList{u"D-1"_s});
        for (auto *card : screen->findChildren<ScheduleItemCard *>()) {
            if (!card->isVisibleTo(screen.get()))
                continue;
            QCOMPARE(card->focusPolicy(), Qt::StrongFocus);
            QCOMPARE(card->accessibleName(), u"Mum, Jun 3 · Birthday, D-1"_s);
            QSignalSpy opened(card, &ScheduleItemCard::tapped);
            QTest::keyClick(card, Qt::Key_Return);
            QCOMPARE(opened.count(), 1);
        }
        for (const char *name : {"previousDay", "nextDay", "addSchedule"})
            QVERIFY2(!screen->findChild<QWidget *>(QString::fromLatin1(name))->accessibleName().isEmpty(), name);
    }

    // Ctrl+N adds, Ctrl+S saves and Escape goes back as in the memo editor; after the save the
    // keyboard is back in the schedule.
    void editorKeysWorkAndFocusComesBack()
    {
        auto screen = makeScreen();
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        screen->setFocus();
        QTest::keyClick(screen.get(), Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(screen->editor());
        ScheduleEditScreen *editor = screen->editor();
        QVERIFY(!editor->findChild<QWidget *>(u"back"_s)->accessibleName().isEmpty());
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!screen->editor());

        screen->setFocus();
        QTest::keyClick(screen.get(), Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(screen->editor());
        editor = screen->editor();
        editor->form().title = u"Wedding"_s;
        editor->form().notes = u"flowers"_s;
        editor->form().pickDate(QDate(2010, 10, 9));
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!screen->editor());
        QCOMPARE(vault->scheduleItems().size(), 1);
        QTRY_VERIFY(QApplication::focusWidget() && screen->isAncestorOf(QApplication::focusWidget()));
    }

    void lunarDateReadsAsLunar()
    {
        auto screen = makeScreen();
        launch(screen.get(), screen->addSchedule());
        QTRY_VERIFY(screen->editor());
        ScheduleEditScreen *editor = screen->editor();
        editor->form().pickDate(QDate(2026, 8, 15));
        editor->findChild<SegmentedControl *>(u"calendars"_s)->chosen(1);
        QCOMPARE(editor->findChild<QPushButton *>(u"date"_s)->text(), u"Lunar 8/15"_s);
        editor->findChild<SegmentedControl *>(u"calendars"_s)->chosen(0);
        QCOMPARE(editor->findChild<QPushButton *>(u"date"_s)->text(), u"8/15/2026"_s);
    }

    // A lunar date is picked in lunar terms, by keys alone: the picker opens on today's lunar day
    // (2025-06-02 is the 7th of the 5th month), Page Down steps to the ordinary and then the leap
    // 6th month, the arrows reach its 15th, and Enter takes it.
    void lunarPickerChoosesALeapMonthDayByKeys()
    {
        auto screen = makeScreen();
        launch(screen.get(), screen->addSchedule());
        QTRY_VERIFY(screen->editor());
        ScheduleEditScreen *editor = screen->editor();
        editor->form().title = u"Grandma"_s;
        editor->form().notes = u"call her"_s;
        editor->findChild<SegmentedControl *>(u"calendars"_s)->chosen(1);
        auto *dateButton = editor->findChild<QPushButton *>(u"date"_s);
        dateButton->click();
        LunarDatePicker *picker = nullptr;
        QTRY_VERIFY((picker = qobject_cast<LunarDatePicker *>(QApplication::activeModalWidget())));
        auto *days = picker->findChild<QListWidget *>(u"lunarDays"_s);
        auto *year = picker->findChild<QSpinBox *>(u"lunarYear"_s);
        auto *month = picker->findChild<QComboBox *>(u"lunarMonth"_s);
        QCOMPARE(year->value(), 2025);
        QCOMPARE(month->currentText(), u"Month 5"_s);
        QCOMPARE(days->currentRow(), 6);
        QTRY_COMPARE(QApplication::focusWidget(), days);
        // Every control and every day has a name for screen readers.
        QCOMPARE(year->accessibleName(), u"Lunar year"_s);
        QCOMPARE(month->accessibleName(), u"Lunar month"_s);
        QCOMPARE(days->accessibleName(), u"Days of the lunar month"_s);

        QTest::keyClick(days, Qt::Key_PageDown);
        QCOMPARE(month->currentText(), u"Month 6"_s);
        QCOMPARE(days->count(), 30);
        QTest::keyClick(days, Qt::Key_PageDown);
        QCOMPARE(month->currentText(), u"Leap month 6"_s);
        // The leap 6th month of 2025 has 29 days: no 30th is offered.
        QCOMPARE(days->count(), 29);
        QTest::keyClick(days, Qt::Key_Down);  // 7th -> 13th, six days a row
        QTest::keyClick(days, Qt::Key_Right); // 14th
        QTest::keyClick(days, Qt::Key_Right); // 15th
        QCOMPARE(days->currentRow(), 14);
        // Each day shows the solar date it falls on.
        QCOMPARE(days->currentItem()->text(), u"15\nAug 8"_s);
        QCOMPARE(days->currentItem()->data(Qt::AccessibleTextRole).toString(), u"Day 15, solar August 8, 2025"_s);
        QCOMPARE(picker->findChild<QLabel *>(u"lunarSolarDate"_s)->text(), u"Solar date: Fri, Aug 8, 2025"_s);

        QPointer<LunarDatePicker> closing(picker);
        QTest::keyClick(days, Qt::Key_Return);
        QTRY_VERIFY(!closing || !closing->isVisible());
        QTRY_COMPARE(dateButton->text(), u"Lunar leap 6/15"_s);
        QCoro::waitFor(editor->save());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->editor(), 20000);
        const QList<ScheduleItem> items = vault->scheduleItems();
        QCOMPARE(items.size(), 1);
        const EventDate stored = *vault->passwordById(items.first().id)->eventDate;
        QCOMPARE(stored.month, -6);
        QCOMPARE(stored.day, 15);
        QCOMPARE(stored.calendar, CalendarType::lunar);
        QCOMPARE(items.first().date.date(), QDate(2025, 8, 8));
    }

    // Escape leaves the picker without touching the date (or the editor).
    void lunarPickerEscapeKeepsTheDate()
    {
        auto screen = makeScreen();
        launch(screen.get(), screen->addSchedule());
        QTRY_VERIFY(screen->editor());
        ScheduleEditScreen *editor = screen->editor();
        editor->findChild<SegmentedControl *>(u"calendars"_s)->chosen(1);
        editor->form().pickLunarDate(LunarDate{.year = 2024, .month = 8, .day = 15, .isLeap = false});
        auto *dateButton = editor->findChild<QPushButton *>(u"date"_s);
        const QString shown = dateButton->text();
        dateButton->click();
        LunarDatePicker *picker = nullptr;
        QTRY_VERIFY((picker = qobject_cast<LunarDatePicker *>(QApplication::activeModalWidget())));
        // It opens on the stored day.
        QCOMPARE(picker->chosen(), (LunarDate{.year = 2024, .month = 8, .day = 15, .isLeap = false}));
        auto *days = picker->findChild<QListWidget *>(u"lunarDays"_s);
        QTest::keyClick(days, Qt::Key_Right);
        QPointer<LunarDatePicker> closing(picker);
        QTest::keyClick(days, Qt::Key_Escape);
        QTRY_VERIFY(!closing || !closing->isVisible());
        QCOMPARE(editor->form().date(), std::optional(ScheduleEditForm::RawDate{2024, 8, 15}));
        QCOMPARE(dateButton->text(), shown);
        // Escape closed the picker only, not the editor under it.
        QCOMPARE(screen->editor(), editor);
    }

    void dayArrowsStepOneCalendarDay()
    {
        addMemo(u"Mum"_s, EventDate(6, 3, 1960, EventKind::birthday));
        auto screen = makeScreen();
        screen->setView(ScheduleView::day);
        QCOMPARE(screen->selectedDay(), QDate(2025, 6, 2));
        screen->stepDay(1);
        QCOMPARE(screen->selectedDay(), QDate(2025, 6, 3));
        QTRY_COMPARE(sortedCountdowns(*screen), QStringList{u"D-1"_s});
        screen->stepDay(-2);
        QCOMPARE(screen->selectedDay(), QDate(2025, 6, 1));
        // The calendar views keep the same day.
        screen->setView(ScheduleView::week);
        QCOMPARE(screen->calendar()->selectedDay(), QDate(2025, 6, 1));
    }

    void addingResetsTheFilter()
    {
        addMemo(u"Passport"_s, EventDate(7, 1, 2025, EventKind::expiry));
        auto screen = makeScreen();
        screen->setFilter(TypeFilter::expiry);
        launch(screen.get(), screen->addSchedule());
        QTRY_VERIFY(screen->editor());
        ScheduleEditScreen *editor = screen->editor();
        editor->form().title = u"Wedding"_s;
        editor->form().notes = u"flowers"_s;
        editor->form().pickDate(QDate(2010, 10, 9));
        launch(editor, editor->save());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->editor(), 20000);
        QCOMPARE(screen->filter(), TypeFilter::all);
        QCOMPARE(Snackbar::of(screen.get())->text(), u"Schedule added"_s);
        QCOMPARE(vault->scheduleItems().size(), 2);
    }

    void saveAsksForTitleAndDate()
    {
        auto screen = makeScreen();
        launch(screen.get(), screen->addSchedule());
        QTRY_VERIFY(screen->editor());
        ScheduleEditScreen *editor = screen->editor();
        QCoro::waitFor(editor->save());
        QCOMPARE(Snackbar::of(screen.get())->text(), u"Title and content are required"_s);
        editor->form().title = u"a"_s;
        editor->form().notes = u"b"_s;
        QCoro::waitFor(editor->save());
        QCOMPARE(Snackbar::of(screen.get())->text(), u"Select date"_s);
        // Leaving with what was typed asks first: Enter keeps the default, Cancel, and the editor.
        const auto draftDialog = [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            return dialog && dialog->objectName() == u"draftDialog"_s ? dialog : nullptr;
        };
        editor->goBack();
        QTRY_VERIFY(draftDialog());
        QTest::keyClick(draftDialog(), Qt::Key_Return);
        QTRY_VERIFY(!draftDialog());
        QCOMPARE(screen->editor(), editor);
        QCOMPARE(editor->form().title, u"a"_s);
        // Discard closes it without saving.
        editor->goBack();
        QTRY_VERIFY(draftDialog());
        QTest::mouseClick(draftDialog()->findChild<QPushButton *>(u"draftDiscard"_s), Qt::LeftButton);
        QTRY_VERIFY(!screen->editor());
        QVERIFY(vault->scheduleItems().isEmpty());
    }

    // "Full editor" in the program: the schedule editor closes and the memo's own editor opens in
    // the notes section.
    void fullEditorOpensTheMemoInNotes()
    {
        addMemo(u"Mum"_s, EventDate(6, 3, 1960, EventKind::birthday));
        const QString id = vault->scheduleItems().first().id;
        Program program(*vault, preferences, clock);
        ZevrinApp &app = program.app;
        auto *home = qobject_cast<HomeScreen *>(app.root()->currentScreen());
        QVERIFY(home);
        home->selectSection(static_cast<int>(HomeSection::schedule));
        auto *schedule = qobject_cast<ScheduleScreen *>(home->section(static_cast<int>(HomeSection::schedule)));
        QVERIFY(schedule);
        schedule->openItem(id);
        QTRY_VERIFY(schedule->editor());
        QCoro::waitFor(schedule->editor()->openFullEditor());
        QTRY_VERIFY(!schedule->editor());

        auto *notes = qobject_cast<NotesSection *>(home->section(static_cast<int>(HomeSection::notes)));
        QVERIFY(notes);
        QCOMPARE(home->section(static_cast<int>(HomeSection::notes))->isVisibleTo(&app), true);
        MemoEditScreen *editor = notes->listScreen()->paneEditor();
        QVERIFY(editor);
        QCOMPARE(editor->findChild<QLineEdit *>(u"titleField"_s)->text(), u"Mum"_s);
    }

    // "Full editor" with unsaved changes in the schedule editor asks: Cancel (the default, also for
    // Enter) stays with the draft, Discard opens the memo as stored, Save stores the draft first.
    void fullEditorAsksBeforeDroppingTheScheduleDraft()
    {
        PasswordEntry memo = PasswordEntry::create(u"Passport"_s, u"renew"_s, u"pw"_s, Timestamp::now());
        memo.eventDate = EventDate(6, 20, 2025, EventKind::expiry);
        QCoro::waitFor(vault->upsertPassword(memo));
        Program program(*vault, preferences, clock);
        auto *home = qobject_cast<HomeScreen *>(program.app.root()->currentScreen());
        QVERIFY(home);
        const int scheduleIndex = static_cast<int>(HomeSection::schedule);
        auto *schedule = qobject_cast<ScheduleScreen *>(home->section(scheduleIndex));
        auto *notes = qobject_cast<NotesSection *>(home->section(static_cast<int>(HomeSection::notes)));
        const auto openEditorAndType = [&](const QString &typed) -> ScheduleEditScreen * {
            home->selectSection(scheduleIndex);
            schedule->openItem(memo.id);
            if (!QTest::qWaitFor([&] { return schedule->editor() != nullptr; }))
                return nullptr;
            auto *title = schedule->editor()->findChild<QLineEdit *>(u"title"_s);
            title->setFocus();
            title->selectAll();
            QTest::keyClicks(title, typed);
            return schedule->editor();
        };
        const auto pressFullEditor = [](ScheduleEditScreen *editor) -> QDialog * {
            auto *button = editor->findChild<QPushButton *>(u"fullEditor"_s);
            if (!button || !button->isVisibleTo(editor))
                return nullptr;
            QTest::mouseClick(button, Qt::LeftButton);
            QDialog *dialog = nullptr;
            const bool asked = QTest::qWaitFor([&] {
                dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                return dialog && dialog->objectName() == u"draftDialog"_s;
            });
            return asked ? dialog : nullptr;
        };

        // Enter takes the default: Cancel. The draft stays, nothing is saved, nothing opens.
        QPointer<ScheduleEditScreen> editor = openEditorAndType(u"Passport and visa"_s);
        QVERIFY(editor);
        QPointer<QDialog> dialog = pressFullEditor(editor);
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QPushButton *>(u"draftCancel"_s)->text(), u"Cancel"_s);
        QVERIFY(dialog->findChild<QPushButton *>(u"draftCancel"_s)->isDefault());
        QTest::keyClick(dialog, Qt::Key_Return);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QVERIFY(editor);
        QCOMPARE(schedule->editor(), editor.data());
        QCOMPARE(editor->findChild<QLineEdit *>(u"title"_s)->text(), u"Passport and visa"_s);
        QCOMPARE(vault->passwordById(memo.id)->title, u"Passport"_s);
        QCOMPARE(home->currentSection(), scheduleIndex);

        // Discard: the memo editor opens on the memo as stored.
        dialog = pressFullEditor(editor);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"draftDiscard"_s), Qt::LeftButton);
        QTRY_VERIFY(!schedule->editor());
        QTRY_VERIFY(notes->listScreen()->paneEditor());
        QCOMPARE(notes->listScreen()->paneEditor()->findChild<QLineEdit *>(u"titleField"_s)->text(), u"Passport"_s);
        QCOMPARE(vault->passwordById(memo.id)->title, u"Passport"_s);
        notes->listScreen()->paneEditor()->close();

        // Save: the draft is stored first, and the memo editor shows it.
        editor = openEditorAndType(u"Passport renewed"_s);
        QVERIFY(editor);
        dialog = pressFullEditor(editor);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"draftSave"_s), Qt::LeftButton);
        QTRY_COMPARE(vault->passwordById(memo.id)->title, u"Passport renewed"_s);
        QTRY_VERIFY(!schedule->editor());
        QTRY_COMPARE(notes->listScreen()->paneEditor()->findChild<QLineEdit *>(u"titleField"_s)->text(),
                     u"Passport renewed"_s);
        QCOMPARE(vault->passwordById(memo.id)->password, u"pw"_s);
        notes->listScreen()->paneEditor()->close();
        QCoro::waitFor(vault->deletePassword(memo.id));
    }

    // A memo opened from elsewhere ("Full editor", a clicked reminder) never silently replaces an
    // editor with unsaved changes in the notes pane; closing it takes the user back.
    void openingAMemoFromElsewhereAsksBeforeDroppingADraft()
    {
        ScriptedPrompts prompts(qApp);
        addMemo(u"Mum"_s, EventDate(6, 3, 1960, EventKind::birthday));
        const QString mum = vault->scheduleItems().first().id;
        const PasswordEntry bank = PasswordEntry::create(u"Bank"_s, u"account"_s, QString(), Timestamp::now());
        QCoro::waitFor(vault->upsertPassword(bank));
        Program program(*vault, preferences, clock);
        auto *home = qobject_cast<HomeScreen *>(program.app.root()->currentScreen());
        QVERIFY(home);
        const int notesIndex = static_cast<int>(HomeSection::notes);
        const int scheduleIndex = static_cast<int>(HomeSection::schedule);
        auto *notes = qobject_cast<NotesSection *>(home->section(notesIndex));
        notes->listScreen()->openMemo(bank.id);
        QTRY_VERIFY(notes->listScreen()->paneEditor());
        auto *title = notes->listScreen()->paneEditor()->findChild<QLineEdit *>(u"titleField"_s);
        title->setText(u"Bank, typed and not saved"_s);

        home->selectSection(scheduleIndex);
        auto *schedule = qobject_cast<ScheduleScreen *>(home->section(scheduleIndex));
        schedule->openItem(mum);
        QTRY_VERIFY(schedule->editor());
        prompts.answerNext<Confirmation>(false); // keep editing
        QCoro::waitFor(schedule->editor()->openFullEditor());
        QCOMPARE(home->currentSection(), notesIndex);
        QCOMPARE(notes->listScreen()->paneEditor()->memoId(), std::optional<QString>(bank.id));
        QCOMPARE(title->text(), u"Bank, typed and not saved"_s);

        QTRY_VERIFY(!schedule->editor());
        home->selectSection(scheduleIndex);
        schedule->openItem(mum);
        QTRY_VERIFY(schedule->editor());
        prompts.answerNext<Confirmation>(true); // discard
        QCoro::waitFor(schedule->editor()->openFullEditor());
        QTRY_COMPARE(notes->listScreen()->paneEditor()->memoId(), std::optional<QString>(mum));
        QCOMPARE(vault->passwordById(bank.id)->title, u"Bank"_s);

        // Closing the memo opened from the schedule goes back to the schedule.
        notes->listScreen()->paneEditor()->close();
        QCOMPARE(home->currentSection(), scheduleIndex);
        QCoro::waitFor(vault->deletePassword(bank.id));
    }

    // A reminder clicked while the vault is locked: the memo waits for the unlock, then opens in
    // the notes section (and only once: a later lock and unlock opens nothing).
    void clickedReminderOpensItsMemoAfterUnlock()
    {
        addMemo(u"Dentist"_s, EventDate(6, 20, 2025, EventKind::expiry));
        const QString id = vault->scheduleItems().first().id;
        Program program(*vault, preferences, clock);
        ZevrinApp &app = program.app;
        vault->lock();
        QTRY_VERIFY(!qobject_cast<HomeScreen *>(app.root()->currentScreen()));

        app.openMemoWhenUnlocked(id);
        QVERIFY(QCoro::waitFor(vault->unlockWithPassword(u"Correct1!"_s)).opened());
        HomeScreen *home = nullptr;
        QTRY_VERIFY((home = qobject_cast<HomeScreen *>(app.root()->currentScreen())));
        auto *notes = qobject_cast<NotesSection *>(home->section(static_cast<int>(HomeSection::notes)));
        QVERIFY(notes);
        QTRY_VERIFY(notes->listScreen()->paneEditor());
        QCOMPARE(notes->listScreen()->paneEditor()->findChild<QLineEdit *>(u"titleField"_s)->text(), u"Dentist"_s);

        vault->lock();
        QVERIFY(QCoro::waitFor(vault->unlockWithPassword(u"Correct1!"_s)).opened());
        QTRY_VERIFY((home = qobject_cast<HomeScreen *>(app.root()->currentScreen())));
        notes = qobject_cast<NotesSection *>(home->section(static_cast<int>(HomeSection::notes)));
        QVERIFY(!notes->listScreen()->paneEditor());
    }

    // The unlocked window starts with the keyboard in the notes search, so the list's keys work at
    // once (and a space typed first never presses the Lock button).
    void unlockedWindowStartsInTheNotesSearch()
    {
        Program program(*vault, preferences, clock);
        ZevrinApp &app = program.app;
        app.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app));
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                     u"searchField"_s);
        auto *home = qobject_cast<HomeScreen *>(app.root()->currentScreen());
        auto *notes = qobject_cast<NotesSection *>(home->section(static_cast<int>(HomeSection::notes)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(notes->listScreen()->paneEditor());
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), u"titleField"_s);

        // Escape closes the new memo's editor: the keyboard is back in the search, not on Lock.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!notes->listScreen()->paneEditor());
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                     u"searchField"_s);
    }

    // Ctrl+L locks from every section, not only from Notes.
    void lockKeyWorksInEverySection_data()
    {
        QTest::addColumn<int>("section");
        QTest::newRow("schedule") << static_cast<int>(HomeSection::schedule);
        QTest::newRow("archive") << static_cast<int>(HomeSection::archive);
        QTest::newRow("settings") << static_cast<int>(HomeSection::settings);
    }
    void lockKeyWorksInEverySection()
    {
        QFETCH(int, section);
        Program program(*vault, preferences, clock);
        ZevrinApp &app = program.app;
        app.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app));
        auto *home = qobject_cast<HomeScreen *>(app.root()->currentScreen());
        QVERIFY(home);
        home->selectSection(section);
        QWidget *content = home->section(section);
        QTRY_VERIFY(QApplication::focusWidget() &&
                    (QApplication::focusWidget() == content || content->isAncestorOf(QApplication::focusWidget())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
        QTRY_VERIFY(!vault->isOpen());
    }

    // The editor saves onto the memo as stored when it saves, not onto the copy it opened with.
    void savingKeepsWhatChangedElsewhereAndNeverBringsBackADeletedMemo()
    {
        addMemo(u"Passport"_s, EventDate(9, 1, 2030, EventKind::expiry));
        const QString id = vault->scheduleItems().first().id;
        auto screen = makeScreen();
        screen->openItem(id);
        QTRY_VERIFY(screen->editor());
        ScheduleEditScreen *editor = screen->editor();
        QStringList asked;
        editor->setConfirm([&asked](QString title, QString, QString) -> QCoro::Task<bool> {
            asked << title;
            co_return true;
        });

        // Meanwhile the notes pane (or the browser) adds a scan to the memo.
        const QString scan = vault->storeAttachment("scan");
        PasswordEntry stored = *vault->passwordById(id);
        clock.advanceSecs(60);
        QCoro::waitFor(vault->upsertPassword(
            stored.copyWith({.attachments = QList{Attachment{.id = scan, .fileName = u"scan.pdf"_s, .ext = u"pdf"_s}}},
                            clock.timestamp())));

        editor->findChild<QLineEdit *>(u"title"_s)->setText(u"Passport renewal"_s);
        QCoro::waitFor(editor->save());
        QCOMPARE(asked, QStringList{u"Changed elsewhere"_s});
        stored = *vault->passwordById(id);
        QCOMPARE(stored.title, u"Passport renewal"_s);
        QCOMPARE(stored.attachmentIds(), QStringList{scan});
        QCOMPARE(QCoro::waitFor(vault->loadAttachment(scan)), QByteArray("scan"));

        // Deleted while its editor is open: Save does not bring it back.
        QTRY_VERIFY(!screen->editor());
        screen->openItem(stored.id);
        QTRY_VERIFY(screen->editor());
        editor = screen->editor();
        QCoro::waitFor(vault->deletePassword(stored.id));
        editor->findChild<QLineEdit *>(u"title"_s)->setText(u"Passport again"_s);
        QCoro::waitFor(editor->save());
        QVERIFY(!vault->passwordById(id));
        QVERIFY(Snackbar::of(screen.get())->text().contains(u"deleted"_s));
        QVERIFY(!QCoro::waitFor(vault->loadAttachment(scan)));
    }

    void failedDeleteSaysChangeFailed()
    {
        addMemo(u"Mum"_s, EventDate(6, 3, 1960, EventKind::birthday));
        auto screen = makeScreen();
        screen->openItem(vault->scheduleItems().first().id);
        QTRY_VERIFY(screen->editor());
        ScheduleEditScreen *editor = screen->editor();
        int asked = 0;
        editor->setConfirm([&asked](QString, QString, QString) -> QCoro::Task<bool> {
            ++asked;
            co_return true;
        });
        vault->lock(); // every change now fails
        QCoro::waitFor(editor->remove());
        QCOMPARE(asked, 1);
        QVERIFY(Snackbar::of(screen.get())->text().startsWith(u"Change failed: "_s));
        QVERIFY(screen->editor());
        QVERIFY(!editor->busy());
        QCoro::waitFor(editor->detach());
        QVERIFY(Snackbar::of(screen.get())->text().startsWith(u"Change failed: "_s));
        QVERIFY(!editor->busy());
    }
};

QTEST_MAIN(TestScheduleScreen)
#include "test_schedule_screen.moc"
