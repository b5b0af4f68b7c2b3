/*
 * Renders the application's screens to PNG files, one set per supported language, in the folder
 * given on the command line. main() builds one vault in a temporary folder, locks it, and passes
 * the same vault, throttle and preferences through the render functions for one language after
 * another. Functions that need an open vault unlock it themselves and lock it again, so the next
 * one starts from a locked vault. They draw through save(), handed on as a plain function pointer,
 * and its results are folded into one flag that decides the exit code.
 */
#include "archive_shots.h"
#include "core/util/lunar_util.h"
#include "features/home/home_screen.h"
#include "features/schedule/schedule_edit_screen.h"
#include "features/schedule/schedule_screen.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/localization_context.h"
#include "notes_shots.h"
#include "root.h"
#include "settings_shots.h"
#include "shared_ui/brand_logo.h"
#include "shared_ui/icons.h"
#include "shared_ui/lunar_date_picker.h"
#include "shared_ui/theme.h"
#include "splash_screen.h"
#include "state/prefs_controller.h"

#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "features/unlock/hint_box.h"
#include "features/unlock/reset_dialog.h"
#include "features/unlock/unlock_screen.h"
#include "ports/null_services.h"
#include "ports/qsettings_preferences_store.h"
#include "shared_ui/language_picker.h"
#include "shared_ui/passphrase_dialog.h"
#include "state/auto_backup_controller.h"
#include "state/locale_controller.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"

#include <QCoroTask>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTextStream>

#include <functional>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

using Save = bool (*)(QWidget *, QSize, const QString &);

// Finds the field by object name among the children and uses the pointer at once, so the name must
// match an existing line edit. setText() replaces the whole text and emits textChanged, but not
// textEdited.
void type(QWidget &screen, const QString &field, const QString &text)
{
    screen.findChild<QLineEdit *>(field)->setText(text);
}

// Both modes of the unlock screen, empty and in use, on a throw-away vault.
bool renderUnlockScreens(VaultController &vault, UnlockThrottle &throttle, LocalizationContext &l10n,
                         const std::function<QString(const QString &)> &file, Save save)
{
    // save() stands on the left of && in these functions, so a failed shot does not stop the ones
    // after it from being written.
    bool ok = true;
    // Captures the controllers by reference and gives each block its own screen, which is
    // destroyed with the block. No file dialogs or language callbacks are supplied, so the shots
    // must not trigger anything that needs them.
    const auto make = [&](UnlockScreen::Mode mode) {
        return std::make_unique<UnlockScreen>(mode, UnlockScreen::Services{.vault = vault,
                                                                           .throttle = throttle,
                                                                           .clock = Clock::system(),
                                                                           .l10n = l10n,
                                                                           .fileDialogs = nullptr,
                                                                           .cloudBackupEnabled = {},
                                                                           .chosenLanguage = {},
                                                                           .chooseLanguage = {}});
    };
    {
        auto setup = make(UnlockScreen::Mode::setup);
        ok = save(setup.get(), QSize(1280, 1000), file(u"setup"_s)) && ok;
        type(*setup, u"password"_s, u"Abcdefgh1한"_s);
        type(*setup, u"confirm"_s, u"Abcdefgh1"_s);
        type(*setup, u"hint"_s, u"우리고향"_s);
        ok = save(setup.get(), QSize(420, 1150), file(u"setup-phone-typed"_s)) && ok;
    }
    {
        auto unlock = make(UnlockScreen::Mode::unlock);
        ok = save(unlock.get(), QSize(1280, 720), file(u"unlock"_s)) && ok;
        // Five wrong attempts lead up to the failure shot. The field is filled again before each
        // one, and waitFor() runs the event loop until the attempt has finished, so they follow
        // one another in order.
        for (int i = 0; i < 5; ++i) {
            type(*unlock, u"password"_s, u"not the password"_s);
            QCoro::waitFor(unlock->submitPassword());
        }
        {
            // The language sheet and the reset confirmation, over the unlock screen.
            unlock->resize(420, 820);
            QWidget *sheet = showLanguagePicker(unlock.get(), l10n, l10n.languageCode(), {});
            ok = save(unlock.get(), QSize(420, 820), file(u"language-sheet"_s)) && ok;
            // Closed, with the events processed, so that the sheet is not still lying over the
            // unlock screen in the failure shot below.
            sheet->close();
            QApplication::processEvents();
            ResetDialog reset(l10n.tr(), true);
            ok = save(&reset, QSize(420, 330), file(u"reset-dialog"_s)) && ok;
            PassphraseDialog passphrase(l10n, l10n.tr().enterMasterPasswordTitle(),
                                        l10n.tr().enterBackupPasswordMessage(), true, 8);
            passphrase.submit(); // shows the at-least message
            ok = save(&passphrase, QSize(420, 300), file(u"passphrase-dialog"_s)) && ok;
        }
        QCoro::waitFor(unlock->toggleHint());
        // A grab catches whatever frame is current, so the animation is moved to its end first;
        // otherwise the hint could appear half open.
        unlock->findChild<HintBox *>()->finishAnimation();
        ok = save(unlock.get(), QSize(420, 820), file(u"unlock-phone-failed"_s)) && ok;
        throttle.reset();
    }
    return ok;
}

// The Schedule section in its four views and the editor, on a few sample items, at a fixed moment
// in July 2025 so the month page holds the first day of the leap sixth lunar month.
bool renderScheduleScreens(VaultController &vault, LocalizationContext &l10n,
                           const std::function<QString(const QString &)> &file, Save save)
{
    // The vault counts from the real clock, so the samples lie around today.
    const Clock &clock = Clock::system();
    const QDate today = clock.now().date();
    const bool wasLocked = !vault.isOpen();
    if (wasLocked && !QCoro::waitFor(vault.unlockWithPassword(u"Sample-Passw0rd!"_s)).opened())
        return false;
    bool ok = true;
    {
        // The empty state first: the samples are added afresh below.
        for (const ScheduleItem &item : vault.scheduleItems())
            QCoro::waitFor(vault.deletePassword(item.id));
        ScheduleScreen empty(ScheduleScreen::Services{.vault = vault,
                                                      .l10n = l10n,
                                                      .clock = clock,
                                                      .lunarLabels = [] { return true; },
                                                      .openMemoEditor = {},
                                                      .prefs = nullptr});
        ok = save(&empty, QSize(1280, 720), file(u"schedule-empty"_s)) && ok;
    }
    if (vault.scheduleItems().isEmpty()) {
        const auto add = [&](const QString &title, const EventDate &date) {
            PasswordEntry memo = PasswordEntry::create(title, u"Sample"_s, QString(), Timestamp::now());
            memo.eventDate = date;
            QCoro::waitFor(vault.upsertPassword(memo));
        };
        // Takes the month and day from the shifted date but the year from the caller. With today
        // at 10 March, two days and 1958 give 12 March 1958, a birthday whose next return is two
        // days away.
        const auto solar = [&](int days, int year, EventKind kind) {
            const QDate day = today.addDays(days);
            return EventDate(day.month(), day.day(), year, kind);
        };
        // A lunar event stores a lunar month and day, so the date five days ahead is converted
        // first; its solar numbers would name a different day.
        const LunarDate lunar = LunarUtil::solarToLunar(today.addDays(5));
        add(u"Dad"_s, solar(2, 1958, EventKind::birthday));
        add(u"Mum (lunar)"_s, EventDate(lunar.month, lunar.day, 1961, EventKind::birthday, CalendarType::lunar));
        add(u"Wedding anniversary"_s, solar(9, 2012, EventKind::anniversary));
        // The one-off expiry carries its real year, since it does not come round again. It is the
        // single expiry here without yearly repeat, which is how the loop further down picks it
        // for the editor.
        const QDate passport = today.addDays(16);
        add(u"Passport renewal"_s, EventDate(passport.month(), passport.day(), passport.year(), EventKind::expiry,
                                             CalendarType::solar, false, {PreAlarm::oneWeek, PreAlarm::oneDay}));
        // Falls on the same day as the first birthday, today plus two, which gives the week and
        // day shots a date with more than one item.
        const QDate insurance = today.addDays(2);
        add(u"Car insurance"_s,
            EventDate(insurance.month(), insurance.day(), 2020, EventKind::expiry, CalendarType::solar, true));
    }
    {
        // Declared before the screen because the lambda reads it by reference for as long as the
        // screen lives; locals are destroyed in reverse order.
        bool lunarOn = true;
        ScheduleScreen screen(ScheduleScreen::Services{.vault = vault,
                                                       .l10n = l10n,
                                                       .clock = clock,
                                                       .lunarLabels = [&lunarOn] { return lunarOn; },
                                                       .openMemoEditor = {},
                                                       .prefs = nullptr});
        ok = save(&screen, QSize(420, 820), file(u"schedule-list"_s)) && ok;
        screen.setView(ScheduleView::month);
        ok = save(&screen, QSize(1280, 800), file(u"schedule-month"_s)) && ok;
        lunarOn = false; // "Lunar dates on calendar" switched off
        screen.rebuild();
        ok = save(&screen, QSize(1280, 800), file(u"schedule-month-lunar-off"_s)) && ok;
        lunarOn = true;
        screen.rebuild();
        screen.selectDay(today.addDays(2)); // a day with two items
        screen.setView(ScheduleView::week);
        ok = save(&screen, QSize(900, 600), file(u"schedule-week"_s)) && ok;
        screen.setView(ScheduleView::day);
        ok = save(&screen, QSize(420, 820), file(u"schedule-day"_s)) && ok;
        screen.setView(ScheduleView::list);
        for (const ScheduleItem &item : vault.scheduleItems()) {
            if (item.kind == EventKind::expiry && !item.repeatYearly)
                screen.openItem(item.id);
        }
        // If no item matched there is no editor: the shot is skipped and the result turns false,
        // and the block below is passed over.
        ok = screen.editor() && save(&screen, QSize(420, 900), file(u"schedule-editor"_s)) && ok;
        if (ScheduleEditScreen *editor = screen.editor()) {
            // Leaving with a change asks first; Discard closes the editor without saving.
            editor->form().title += u" (renewed)"_s;
            // goBack() is expected to return with its question still open, which is then found as
            // the active modal widget. With none there, or one that is no QDialog, the cast gives
            // null and the shot counts as failed.
            editor->goBack();
            QApplication::processEvents();
            auto *question = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ok = question && save(question, QSize(420, 220), file(u"schedule-leave-question"_s)) && ok;
            // save() has hidden the question by now, but click() needs the button only to be
            // enabled, so the discard still goes through.
            if (auto *discard = question ? question->findChild<QPushButton *>(u"draftDiscard"_s) : nullptr)
                discard->click();
        }
        QApplication::processEvents();
    }
    if (wasLocked)
        vault.lock();
    return ok;
}

// Shows the widget, draws it and its children into a pixmap and hides it again, so a caller that
// goes on working with the layout must show it anew. The size is a request: a larger minimum size
// of the widget wins. The image format follows from the ending of the path.
bool save(QWidget *widget, QSize size, const QString &path)
{
    widget->resize(size);
    widget->show();
    QApplication::processEvents();
    widget->resize(size); // after the first layout pass, with the real size hints
    QApplication::processEvents();
    const bool ok = widget->grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << '\n';
    widget->hide();
    return ok;
}

// The Notes section over a sample vault in the shot's language (the vault is opened for it).
bool renderNotes(VaultController &vault, PrefsController &prefs, LocalizationContext &l10n,
                 const std::function<QString(const QString &)> &file)
{
    const UnlockResult unlocked = QCoro::waitFor(vault.unlockWithPassword(u"Sample-Passw0rd!"_s));
    if (!unlocked.opened()) {
        QTextStream(stderr) << "cannot open the sample vault for the notes shots: outcome " << int(unlocked.outcome)
                            << ' ' << unlocked.detail << '\n';
        return false;
    }
    const bool ok = renderNotesScreens(vault, prefs, l10n, file, save);
    vault.lock();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is constructed, as the platform plugin is chosen there. A value
    // already in the environment is kept, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Checked after QApplication has taken its own options, such as -style, out of argc and argv,
    // so argv[1] is the folder.
    if (argc < 2) {
        QTextStream(stderr) << "usage: zevrin-shots OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(u"."_s)) {
        QTextStream(stderr) << "cannot create " << out.path() << '\n';
        return 1;
    }
    theme::registerFonts();
    Icons::registerFont();

    // A throw-away data folder, so the tool never sees or touches the user's own vault.
    QTemporaryDir home;
    // Redirected before the vault controller is created, so that paths worked out from these
    // variables lie in the temporary folder. `home` is declared before the objects that use it, so
    // the folder is removed after they are gone.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + u"/data"_s).toLocal8Bit());
    QSettingsPreferencesStore preferences(home.filePath(u"prefs.ini"_s));
    NullSecureStore secureStore;
    NullUserVerifier verifier;
    BiometricService biometric(verifier);
    VaultController vault(VaultController::Services{.crypto = CryptoService::instance(),
                                                    .secureStore = secureStore,
                                                    .preferences = preferences,
                                                    .biometric = biometric,
                                                    .clock = Clock::system()});
    QCoro::waitFor(vault.bootstrap());
    // The render functions below unlock with this same literal, so the password has to be changed
    // in all of those places together.
    QCoro::waitFor(vault.setupMasterPassword(u"Sample-Passw0rd!"_s, u"wheremyhometownis"_s));
    PrefsController prefs(preferences);
    LocaleController locale(preferences);
    AutoBackupController autoBackup(preferences, secureStore, Clock::system());
    vault.lock();
    UnlockThrottle throttle(Clock::system());
    // One counter for the unlock screen's failed attempts and the vault's, so resetting it after
    // the failure shots lets the later shots open the vault.
    vault.setThrottle(throttle);

    BrandLogo::render(256, theme::primary, Qt::white).save(out.filePath(u"zevrin-256.png"_s));

    bool ok = true;
    for (const QString &language : AppLocalizationsDelegate::supportedLanguages()) {
        theme::apply(app, language);
        LocalizationContext l10n(language);
        // Puts the language in front of the name: with ko, the name setup becomes ko-setup.png in
        // the output folder. Without the prefix the languages would overwrite each other's images.
        const auto file = [&](const QString &name) { return out.filePath(language + u"-"_s + name + u".png"_s); };

        SplashScreen splash(l10n);
        ok = save(&splash, QSize(1280, 720), file(u"splash"_s)) && ok;

        const struct
        {
            const char *name;
            QSize size;
        } homes[] = {{"home-phone", {420, 820}}, {"home-compact", {900, 720}}, {"home-expanded", {1280, 720}}};
        for (const auto &shot : homes) {
            HomeScreen home(l10n, HomeScreen::Actions{.lock = [] {}, .hideGuide = [] { return false; }});
            ok = save(&home, shot.size, file(QString::fromLatin1(shot.name))) && ok;
        }
        ok = renderUnlockScreens(vault, throttle, l10n, file, save) && ok;
        ok = renderNotes(vault, prefs, l10n, file) && ok;
        ok = renderScheduleScreens(vault, l10n, file, save) && ok;
        {
            // The lunar date picker on the 15th of the leap sixth month of 2025 (8 August).
            LunarDatePicker picker(l10n, LunarDate{.year = 2025, .month = 6, .day = 15, .isLeap = true},
                                   QDate(2025, 8, 8));
            ok = save(&picker, picker.sizeHint(), file(u"lunar-date-picker"_s)) && ok;
        }
        ok = shots::renderArchiveShots(vault, u"Sample-Passw0rd!"_s, prefs, l10n, file, save) && ok;
        ok =
            shots::renderSettingsShots(vault, u"Sample-Passw0rd!"_s, prefs, locale, autoBackup, l10n, file, save) && ok;
    }
    return ok ? 0 : 1;
}
