/*
 * Drives the settings screen as a user would, over the fixture's real vault, and checks what it
 * then shows in its tiles, its dialogs and the snackbar. A test queues the answers to the coming
 * prompts, starts an action of a tile group and waits for its task. Where the dialog itself is
 * under test, it is left open and operated by hand while the task stays suspended. Two tests build
 * the whole ZevrinApp, because what they follow crosses from one screen to another or starts
 * before a screen exists. Cloud storage, the opening of links and the file dialogs are replaced by
 * objects that record calls and fail on request.
 */
#include "core/cloud/cloud_backup_provider.h"
#include "core/cloud/cloud_error.h"
#include "core/cloud/cloud_file.h"
#include "core/crypto/secret_key.h"
#include "core/pasquet/pasquet_sessions.h"
#include "core/storage/temp_files.h"
#include "features/home/home_screen.h"
#include "features/home/home_section.h"
#include "features/settings/backup_settings_tiles.h"
#include "features/settings/browser_access_tiles.h"
#include "features/settings/choice_dialog.h"
#include "features/settings/cloud_settings_tiles.h"
#include "features/settings/csv_import_dialog.h"
#include "features/settings/licenses_dialog.h"
#include "features/settings/security_settings_tiles.h"
#include "features/settings/settings_screen.h"
#include "features/settings/settings_switch.h"
#include "features/settings/settings_tile.h"
#include "features/unlock/unlock_screen.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "notifications/recording_facility.h"
#include "platform/qt/qt_clipboard.h"
#include "ports/null_services.h"
#include "ports/platform_services.h"
#include "ports/url_launcher.h"
#include "root.h"
#include "settings_fixture.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/passphrase_dialog.h"
#include "shared_ui/rule_row.h"
#include "shared_ui/scripted_prompts.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/text_prompt_dialog.h"
#include "state/cloud_controller.h"
#include "state/locale_controller.h"
#include "state/prefs_controller.h"
#include "ui/ui_test_support.h"
#include "zevrin_app.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QUrl>

#include <functional>
#include <stdexcept>

using namespace zevrin;
using namespace zevrin::testing;
using namespace Qt::StringLiterals;

namespace {

// Pairs a text with a way to fetch it from a given SettingsTexts, so that one entry can be read in
// two languages and compared.
struct Text
{
    // Printed when a check fails, as the loop would otherwise not tell which text was at fault.
    const char *name;
    std::function<QString(const SettingsTexts &)> text;
    // Excuses a text from having to differ from the English one, as for a product name. An empty
    // text is still refused.
    bool sameInEveryLanguage;
};

// The table is written by hand, so a new text is checked only once it is added here. Texts with
// parameters get the same arguments in each language, so a difference can come only from the
// wording. Being static, the list is built once, on the first call.
const QList<Text> &allTexts()
{
    static const QList<Text> table = {
        {"settingsTitle", [](const SettingsTexts &t) { return t.settingsTitle(); }, false},
        {"sectionGeneral", [](const SettingsTexts &t) { return t.sectionGeneral(); }, false},
        {"dontShowGuides", [](const SettingsTexts &t) { return t.dontShowGuides(); }, false},
        {"lunarDates", [](const SettingsTexts &t) { return t.lunarDates(); }, false},
        {"lunarDatesSubtitle", [](const SettingsTexts &t) { return t.lunarDatesSubtitle(); }, false},
        {"sectionSecurity", [](const SettingsTexts &t) { return t.sectionSecurity(); }, false},
        {"biometricUnlock", [](const SettingsTexts &t) { return t.biometricUnlock(); }, false},
        {"biometricAvailable", [](const SettingsTexts &t) { return t.biometricAvailable(); }, false},
        {"biometricUnsupported", [](const SettingsTexts &t) { return t.biometricUnsupported(); }, false},
        {"registerBiometrics", [](const SettingsTexts &t) { return t.registerBiometrics(); }, false},
        {"biometricFailed", [](const SettingsTexts &t) { return t.biometricFailed(); }, false},
        {"changeMasterPassword", [](const SettingsTexts &t) { return t.changeMasterPassword(); }, false},
        {"currentMasterPassword", [](const SettingsTexts &t) { return t.currentMasterPassword(); }, false},
        {"currentPasswordMessage", [](const SettingsTexts &t) { return t.currentPasswordMessage(); }, false},
        {"newMasterPassword", [](const SettingsTexts &t) { return t.newMasterPassword(); }, false},
        {"newPasswordMessage", [](const SettingsTexts &t) { return t.newPasswordMessage(); }, false},
        {"masterPasswordChanged", [](const SettingsTexts &t) { return t.masterPasswordChanged(); }, false},
        {"currentPasswordIncorrect", [](const SettingsTexts &t) { return t.currentPasswordIncorrect(); }, false},
        {"changeFailed", [](const SettingsTexts &t) { return t.changeFailed(u"E"_s); }, false},
        {"changedButAutoBackupNot", [](const SettingsTexts &t) { return t.changedButAutoBackupNot(u"E"_s); }, false},
        {"editHint", [](const SettingsTexts &t) { return t.editHint(); }, false},
        {"save", [](const SettingsTexts &t) { return t.save(); }, false},
        {"hintSaved", [](const SettingsTexts &t) { return t.hintSaved(); }, false},
        {"passwordRule", [](const SettingsTexts &t) { return t.passwordRule(); }, false},
        {"passwordRuleSubtitle", [](const SettingsTexts &t) { return t.passwordRuleSubtitle(); }, false},
        {"twoFactor", [](const SettingsTexts &t) { return t.twoFactor(); }, false},
        {"twoFactorSubtitle", [](const SettingsTexts &t) { return t.twoFactorSubtitle(); }, false},
        {"twoFactorOffSubtitle", [](const SettingsTexts &t) { return t.twoFactorOffSubtitle(); }, false},
        {"autoLock", [](const SettingsTexts &t) { return t.autoLock(); }, false},
        {"immediately", [](const SettingsTexts &t) { return t.immediately(); }, false},
        {"off", [](const SettingsTexts &t) { return t.off(); }, false},
        {"sectionBackup", [](const SettingsTexts &t) { return t.sectionBackup(); }, false},
        {"exportBackup", [](const SettingsTexts &t) { return t.exportBackup(); }, false},
        {"exportBackupSubtitle", [](const SettingsTexts &t) { return t.exportBackupSubtitle(); }, false},
        {"setBackupPassword", [](const SettingsTexts &t) { return t.setBackupPassword(); }, false},
        {"backupPasswordMessage", [](const SettingsTexts &t) { return t.backupPasswordMessage(); }, false},
        {"backupSaved", [](const SettingsTexts &t) { return t.backupSaved(); }, false},
        {"backupFailed", [](const SettingsTexts &t) { return t.backupFailed(u"E"_s); }, false},
        {"backupShareText", [](const SettingsTexts &t) { return t.backupShareText(); }, false},
        {"restoreSubtitle", [](const SettingsTexts &t) { return t.restoreSubtitle(); }, false},
        {"restoreConfirm", [](const SettingsTexts &t) { return t.restoreConfirm(); }, false},
        {"continueLabel", [](const SettingsTexts &t) { return t.continueLabel(); }, false},
        {"restoreAuthTitle", [](const SettingsTexts &t) { return t.restoreAuthTitle(); }, false},
        {"restoreAuthMessage", [](const SettingsTexts &t) { return t.restoreAuthMessage(); }, false},
        {"restoreComplete", [](const SettingsTexts &t) { return t.restoreComplete(); }, false},
        {"autoBackup", [](const SettingsTexts &t) { return t.autoBackup(); }, false},
        {"autoBackupSubtitle", [](const SettingsTexts &t) { return t.autoBackupSubtitle(); }, false},
        {"autoBackupPasswordMessage", [](const SettingsTexts &t) { return t.autoBackupPasswordMessage(); }, false},
        {"autoBackupFolder", [](const SettingsTexts &t) { return t.autoBackupFolder(); }, false},
        {"folderInaccessible", [](const SettingsTexts &t) { return t.folderInaccessible(); }, false},
        {"chooseAFolder", [](const SettingsTexts &t) { return t.chooseAFolder(); }, false},
        {"chooseFolder", [](const SettingsTexts &t) { return t.chooseFolder(); }, false},
        {"backUpNow", [](const SettingsTexts &t) { return t.backUpNow(); }, false},
        {"lastAutoBackup", [](const SettingsTexts &t) { return t.lastAutoBackup(u"V"_s); }, false},
        {"notRunYet", [](const SettingsTexts &t) { return t.notRunYet(); }, false},
        {"keepsRecent", [](const SettingsTexts &t) { return t.keepsRecent(); }, false},
        {"statusBackingUp", [](const SettingsTexts &t) { return t.statusBackingUp(); }, false},
        {"statusDone", [](const SettingsTexts &t) { return t.statusDone(); }, false},
        {"statusFailed", [](const SettingsTexts &t) { return t.statusFailed(); }, false},
        {"backupPasswordRequired", [](const SettingsTexts &t) { return t.backupPasswordRequired(); }, false},
        {"exportAttachments", [](const SettingsTexts &t) { return t.exportAttachments(); }, false},
        {"exportAttachmentsSubtitle", [](const SettingsTexts &t) { return t.exportAttachmentsSubtitle(); }, false},
        {"csvImport", [](const SettingsTexts &t) { return t.csvImport(); }, false},
        {"csvImportSubtitle", [](const SettingsTexts &t) { return t.csvImportSubtitle(); }, false},
        {"downloadSample", [](const SettingsTexts &t) { return t.downloadSample(); }, false},
        {"couldNotReadCsv", [](const SettingsTexts &t) { return t.couldNotReadCsv(); }, false},
        {"noValidRows", [](const SettingsTexts &t) { return t.noValidRows(); }, false},
        {"csvCounts", [](const SettingsTexts &t) { return t.csvCounts(5, 3, 2); }, false},
        {"errorsHeading", [](const SettingsTexts &t) { return t.errorsHeading(); }, false},
        {"plaintextWarning", [](const SettingsTexts &t) { return t.plaintextWarning(); }, false},
        {"importCount", [](const SettingsTexts &t) { return t.importCount(3); }, false},
        {"cp949Warning", [](const SettingsTexts &t) { return t.cp949Warning(3); }, false},
        {"sampleSaved", [](const SettingsTexts &t) { return t.sampleSaved(); }, false},
        {"couldNotExport", [](const SettingsTexts &t) { return t.couldNotExport(); }, false},
        {"resetErase", [](const SettingsTexts &t) { return t.resetErase(); }, false},
        {"resetEraseSubtitle", [](const SettingsTexts &t) { return t.resetEraseSubtitle(); }, false},
        {"howToErase", [](const SettingsTexts &t) { return t.howToErase(); }, false},
        {"keepDataErase", [](const SettingsTexts &t) { return t.keepDataErase(); }, false},
        {"keepDataEraseSubtitle", [](const SettingsTexts &t) { return t.keepDataEraseSubtitle(); }, false},
        {"eraseEverything", [](const SettingsTexts &t) { return t.eraseEverything(); }, false},
        {"eraseEverythingSubtitle", [](const SettingsTexts &t) { return t.eraseEverythingSubtitle(); }, false},
        {"eraseEverythingConfirm", [](const SettingsTexts &t) { return t.eraseEverythingConfirm(); }, false},
        {"keptBackupMessage", [](const SettingsTexts &t) { return t.keptBackupMessage(); }, false},
        {"backupSavedResetting", [](const SettingsTexts &t) { return t.backupSavedResetting(); }, false},
        {"destinationErased", [](const SettingsTexts &t) { return t.destinationErased(); }, false},
        {"sectionCloud", [](const SettingsTexts &t) { return t.sectionCloud(); }, false},
        {"googleDrive", [](const SettingsTexts &t) { return t.googleDrive(); }, true},
        {"cloudNotSetUp", [](const SettingsTexts &t) { return t.cloudNotSetUp(); }, false},
        {"sectionPasquet", [](const SettingsTexts &t) { return t.sectionPasquet(); }, false},
        {"pasquetServer", [](const SettingsTexts &t) { return t.pasquetServer(); }, false},
        {"pasquetOff", [](const SettingsTexts &t) { return t.pasquetOff(); }, false},
        {"pasquetRunning", [](const SettingsTexts &t) { return t.pasquetRunning(); }, false},
        {"portTaken", [](const SettingsTexts &t) { return t.portTaken(); }, false},
        {"statusUploadedOldKept", [](const SettingsTexts &t) { return t.statusUploadedOldKept(); }, false},
        {"statusKeyringTimedOut", [](const SettingsTexts &t) { return t.statusKeyringTimedOut(); }, false},
        {"pasquetLocksWithApp", [](const SettingsTexts &t) { return t.pasquetLocksWithApp(); }, false},
        {"portTakenAtStart", [](const SettingsTexts &t) { return t.portTakenAtStart(); }, false},
        {"portTakenNotificationTitle", [](const SettingsTexts &t) { return t.portTakenNotificationTitle(); }, false},
        {"openPasquet", [](const SettingsTexts &t) { return t.openPasquet(); }, false},
        {"startWithApp", [](const SettingsTexts &t) { return t.startWithApp(); }, false},
        {"sectionAbout", [](const SettingsTexts &t) { return t.sectionAbout(); }, false},
        {"aboutTagline", [](const SettingsTexts &t) { return t.aboutTagline(); }, false},
        {"emailDeveloper", [](const SettingsTexts &t) { return t.emailDeveloper(); }, false},
        {"version", [](const SettingsTexts &t) { return t.version(); }, false},
        {"licenses", [](const SettingsTexts &t) { return t.licenses(); }, false},
        {"externalLink", [](const SettingsTexts &t) { return t.externalLink(); }, false},
        {"teamCaption", [](const SettingsTexts &t) { return t.teamCaption(u"V"_s); }, false},
        {"companyCaption", [](const SettingsTexts &t) { return t.companyCaption(); }, false},
        {"sectionApp", [](const SettingsTexts &t) { return t.sectionApp(); }, false},
        {"exit", [](const SettingsTexts &t) { return t.exit(); }, false},
        {"exitSubtitle", [](const SettingsTexts &t) { return t.exitSubtitle(); }, false},
        {"exitConfirm", [](const SettingsTexts &t) { return t.exitConfirm(); }, false},
        {"noLicenses", [](const SettingsTexts &t) { return t.noLicenses(); }, false},
        {"licenseName", [](const SettingsTexts &t) { return t.licenseName(u"MIT"_s); }, false},
        {"licenseTextAt", [](const SettingsTexts &t) { return t.licenseTextAt(u"/x"_s); }, false},
        {"lunarCalendarKind", [](const SettingsTexts &t) { return t.lunarCalendarKind(); }, false},
        {"lunarChinese", [](const SettingsTexts &t) { return t.lunarChinese(); }, false},
        {"lunarKorean", [](const SettingsTexts &t) { return t.lunarKorean(); }, false},
        {"lunarVietnamese", [](const SettingsTexts &t) { return t.lunarVietnamese(); }, false},
        {"cloudAutoBackup", [](const SettingsTexts &t) { return t.cloudAutoBackup(); }, false},
        {"cloudAutoBackupSubtitle", [](const SettingsTexts &t) { return t.cloudAutoBackupSubtitle(); }, false},
        {"notConnected", [](const SettingsTexts &t) { return t.notConnected(); }, false},
        {"disconnect", [](const SettingsTexts &t) { return t.disconnect(); }, false},
        {"connect", [](const SettingsTexts &t) { return t.connect(); }, false},
        {"uploadNow", [](const SettingsTexts &t) { return t.uploadNow(); }, false},
        {"never", [](const SettingsTexts &t) { return t.never(); }, false},
        {"statusUploading", [](const SettingsTexts &t) { return t.statusUploading(); }, false},
        {"statusSuccess", [](const SettingsTexts &t) { return t.statusSuccess(); }, false},
        {"restoreFromCloud", [](const SettingsTexts &t) { return t.restoreFromCloud(); }, false},
        {"enableCloudTitle", [](const SettingsTexts &t) { return t.enableCloudTitle(); }, false},
        {"enableCloudText", [](const SettingsTexts &t) { return t.enableCloudText(); }, false},
        {"enable", [](const SettingsTexts &t) { return t.enable(); }, false},
        {"couldntConnect", [](const SettingsTexts &t) { return t.couldntConnect(); }, false},
        {"noCloudBackups", [](const SettingsTexts &t) { return t.noCloudBackups(); }, false},
        {"vaultTooLargeForBackup", [](const SettingsTexts &t) { return t.vaultTooLargeForBackup(128); }, false},
        {"damagedAttachmentTitle", [](const SettingsTexts &t) { return t.damagedAttachmentTitle(); }, false},
        {"damagedAttachmentQuestion", [](const SettingsTexts &t) { return t.damagedAttachmentQuestion(u"scan.pdf"_s); },
         false},
        {"backUpWithoutDamaged", [](const SettingsTexts &t) { return t.backUpWithoutDamaged(); }, false},
        {"backupSavedLeftOut", [](const SettingsTexts &t) { return t.backupSavedLeftOut(u"scan.pdf"_s); }, false},
        {"statusDoneLeftOut", [](const SettingsTexts &t) { return t.statusDoneLeftOut(u"scan.pdf"_s); }, false},
    };
    return table;
}

// Cloud storage in memory, with a sign-in that is possible, for the logic around the controller.
class MemoryCloud final : public CloudBackupProvider
{
public:
    // Makes the screen offer the cloud tiles; a provider without a sign-in would leave the single
    // disabled tile.
    [[nodiscard]] bool isConfigured() const override { return true; }
    [[nodiscard]] std::optional<QString> accountLabel() const override
    {
        // The label exists only during a sign-in, so the account tile has to fall back to its "not
        // connected" text after a disconnect.
        return signedIn ? std::optional<QString>(u"me@example.org"_s) : std::nullopt;
    }
    QCoro::Task<bool> isConnected() override { co_return signedIn; }
    QCoro::Task<bool> connect() override
    {
        // With allowSignIn off, connecting fails by returning false, without an exception, and
        // also ends a sign-in that existed before.
        signedIn = allowSignIn;
        co_return signedIn;
    }
    void cancelConnect() override {}
    QCoro::Task<void> disconnect() override
    {
        signedIn = false;
        co_return;
    }
    QCoro::Task<void> upload(QString, QString) override { co_return; }
    QCoro::Task<QList<CloudFile>> list() override
    {
        // Stands for a service that cannot be reached. This is a different case from an empty
        // list, and the screen must answer the two with different messages.
        if (failListing)
            throw CloudError(u"offline"_s);
        QList<CloudFile> listed;
        // The key of the map serves as both id and name, so a test decides with one string what
        // the service calls a backup.
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            listed << CloudFile{.id = it.key(), .name = it.key(), .modifiedTime = QDateTime::currentDateTimeUtc()};
        co_return listed;
    }
    QCoro::Task<void> download(CloudFile file, QString path) override
    {
        // Noted before the file is opened, so a test can ask where the download went even after
        // the file has been removed again.
        downloadedTo = path;
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            throw CloudError(u"cannot write"_s);
        // An id that is not in the map gives an empty array, so the download then succeeds with an
        // empty file instead of failing.
        out.write(files.value(file.id));
        co_return;
    }
    QCoro::Task<void> pruneKeepingLatest(int) override
    {
        // Fails only the clearing of older backups. The upload itself has succeeded by then, which
        // is the case the upload tile must word differently.
        if (failPrune)
            throw CloudError(u"quota"_s);
        co_return;
    }

    // The switches are public and may be changed between two calls, so one test can go through
    // failure and recovery with the same provider.
    bool signedIn = false;
    bool failPrune = false;
    bool allowSignIn = true;
    bool failListing = false;
    QMap<QString, QByteArray> files;
    QString downloadedTo;
};

class Launcher final : public UrlLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        // Recorded before the result is given, so an address that "fails" to open is in the list
        // as well. Tests that count or index the entries must allow for this.
        opened << url;
        return works;
    }
    bool openFile(const QString &) override { return works; }
    QList<QUrl> opened;
    bool works = true;
};

// The Settings section over the fixture's real vault, in English.
struct ScreenFixture : SettingsFixture
{
    // The controller is given the provider by reference, so a test has to declare its provider
    // before the fixture. The provider is then destroyed after it.
    explicit ScreenFixture(CloudBackupProvider *provider = nullptr)
    {
        prepareUiTest();
        // Without a provider the cloud pointer stays null, which the screen shows as a cloud
        // backup that is not set up.
        if (provider)
            cloud = std::make_unique<CloudController>(preferences, secureStore, *provider);
        // The screen gets references and pointers to members of this fixture and its base, not
        // objects of its own. A test can therefore change a store or a controller and see the tile
        // follow.
        screen = std::make_unique<SettingsScreen>(SettingsServices{.l10n = l10n,
                                                                   .vault = vault,
                                                                   .prefs = prefs,
                                                                   .locale = locale,
                                                                   .clock = clock,
                                                                   .autoBackup = &autoBackup,
                                                                   .cloud = cloud.get(),
                                                                   .pasquet = &pasquet,
                                                                   .fileDialogs = &dialogs,
                                                                   .urlLauncher = &launcher,
                                                                   .version = u"1.0.0"_s});
        // The size is set, but the screen is not shown; tests that need a visible window call
        // show() themselves.
        screen->resize(480, 900);
    }

    // Gives the text the snackbar holds now, which may come from an earlier action. A test that
    // expects silence must start from an empty one.
    [[nodiscard]] QString message() const { return Snackbar::of(screen.get())->text(); }
    // The pointer is followed without a check, so this may be called only while the screen has its
    // backup tiles.
    [[nodiscard]] BackupSettingsTiles &backup() const { return *screen->findChild<BackupSettingsTiles *>(); }
    // Finds a widget by type and object name together and gives null if either does not match.
    // Renaming an object in the screen therefore breaks the tests that look for it.
    template <typename T> [[nodiscard]] T *child(const QString &name) const { return screen->findChild<T *>(name); }
    [[nodiscard]] const SettingsTexts &texts() const { return SettingsTexts::of(l10n.tr()); }

    // Works on the preferences of the base class, which exist before any member here is built.
    PrefsController prefs{preferences};
    LocaleController locale{preferences};
    LocalizationContext l10n{u"en"_s};
    std::unique_ptr<CloudController> cloud;
    Launcher launcher;
    // Declared last on purpose: members are destroyed in reverse order, so the screen goes first,
    // while the controllers and services it points to are still there.
    std::unique_ptr<SettingsScreen> screen;
};

} // namespace

// Tests that declare ScriptedPrompts have their dialogs answered from a queue. The others either
// open no such dialog or find the open one and operate it themselves. The slots share no vault,
// since each test that needs one builds its own fixture.
class TestSettingsScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyTextInEveryLanguage();
    void keepDataAndEraseWritesABackupThatOpens();
    void keepDataAndEraseRefusesTheDataFolder();
    void cancellingTheKeptBackupsDialogErasesNothing();
    void eraseEverythingAfterConfirmation();
    void restoreWithWrongPasswordOrForeignFile();
    void autoBackupSwitchOnAndOff();
    void autoBackupWithoutFolderStaysOff();
    void passwordChangeWithFailingSecondStep();
    void portTakenKeepsBrowserAccessOff();
    void portTakenAtStartStaysOnTheTileAndIsNotified();
    void browserAccessTileSaysLockEndsTheBrowserSession();
    void cloudWithoutSignInIsOneDisabledTile();
    void invalidHintKeepsTheDialogOpen();
    void csvImportShowsCountsErrorsAndEncoding();
    void oversizedCsvIsNotRead();
    void failedCsvImportSaysBackupFailed();
    void sampleFileAndItsFailure();
    void manualBackupWithOneCharacterPassword();
    void autoLockChoiceAndLanguageShowInTheirTiles();
    void backupEraseAndSetUpAgainThroughTheApplication();
    void cloudTilesFollowTheSwitchAndTheAccount();
    void cloudRestoreAndItsFailures();
    void cloudTileTellsOfOldBackupsLeft();
    void biometricSwitchFollowsTheDevice();
    void addressesOpenOrAreShown();
    void licencePageShowsEveryComponentOfTheList();
};

void TestSettingsScreen::everyTextInEveryLanguage()
{
    // English is in the list too: its texts must not be empty, but they are not compared with
    // themselves.
    for (const char *code : {"en", "ko", "ja", "vi"}) {
        LocalizationContext l10n{QString::fromLatin1(code)};
        // Both contexts stay alive through the inner loop, because the texts are held by
        // reference.
        LocalizationContext english{u"en"_s};
        const SettingsTexts &texts = SettingsTexts::of(l10n.tr());
        const SettingsTexts &en = SettingsTexts::of(english.tr());
        for (const Text &text : allTexts()) {
            const QString shown = text.text(texts);
            // Trimmed first, so a translation of nothing but spaces counts as missing.
            QVERIFY2(!shown.trimmed().isEmpty(), text.name);
            // A text equal to the English one counts as not translated. For "ko", "save" must
            // therefore differ, while "googleDrive" is let through by its flag. The message joins
            // the two, as in "ko: save".
            if (qstrcmp(code, "en") != 0 && !text.sameInEveryLanguage)
                QVERIFY2(shown != text.text(en), QByteArray(QByteArray(code) + ": " + text.name).constData());
        }
    }
}

void TestSettingsScreen::keepDataAndEraseWritesABackupThatOpens()
{
    ScriptedPrompts prompts(qApp);
    ScreenFixture f;
    const QString path = f.outside.filePath(u"kept.zevrin"_s);
    // Answers are queued before the action, because the dialogs open while blockingWait runs.
    // Entry 0 of this choice keeps the data and erases; entry 1 erases everything.
    prompts.answerNext<ChoiceDialog>(0);
    prompts.answerNext<PassphraseDialog>(kMasterPassword);
    // The save dialog is not one of the scripted prompts. The fixture's file dialogs answer it
    // with this path.
    f.dialogs.nextSave = path;
    blockingWait(f.backup().erase());
    QCOMPARE(f.vault.status(), AppStatus::needsSetup);
    // The message can still be read after the erase, since the screen belongs to the fixture and
    // not to the vault.
    QCOMPARE(f.message(), f.texts().backupSavedResetting());
    QCOMPARE(f.dialogs.savePathTitle, f.texts().keepDataErase());
    QVERIFY(f.dialogs.savedName.endsWith(u".zevrin"_s));
    // Throws if the file does not open with the master password, so a backup that merely exists is
    // not enough.
    blockingWait(SettingsFlows::verifyBackupFile(path, kMasterPassword));
}

void TestSettingsScreen::keepDataAndEraseRefusesTheDataFolder()
{
    ScriptedPrompts prompts(qApp);
    ScreenFixture f;
    // The data folder is what the erase clears, so a backup saved there would vanish with the
    // vault.
    const QString path = AppPaths::root() + u"/kept.zevrin"_s;
    prompts.answerNext<ChoiceDialog>(0);
    prompts.answerNext<PassphraseDialog>(kMasterPassword);
    f.dialogs.nextSave = path;
    blockingWait(f.backup().erase());
    // The refusal has a message of its own that tells the user to choose another place; a general
    // failure text would not explain it.
    QCOMPARE(f.message(), f.texts().destinationErased());
    QCOMPARE(f.vault.status(), AppStatus::unlocked);
    QVERIFY(!QFile::exists(path));
    // The list must be usable again after a refusal, or the user could not try another folder.
    QVERIFY(f.screen->list()->isEnabled());
}

void TestSettingsScreen::cancellingTheKeptBackupsDialogErasesNothing()
{
    ScriptedPrompts prompts(qApp);
    ScreenFixture f;
    prompts.answerNext<ChoiceDialog>(0);
    prompts.answerNext<PassphraseDialog>(kMasterPassword);
    // An empty optional is a dismissed save dialog. It comes after the choice and the password, so
    // this is the last point where the user can still back out.
    f.dialogs.nextSave = std::nullopt;
    blockingWait(f.backup().erase());
    QCOMPARE(f.vault.status(), AppStatus::unlocked);
    QCOMPARE(f.memoTitles(), QStringList{u"Bank"_s});
    // Cancelling is the user's own decision, so it is not reported as a failure.
    QVERIFY(f.message().isEmpty());
}

void TestSettingsScreen::eraseEverythingAfterConfirmation()
{
    ScriptedPrompts prompts(qApp);
    ScreenFixture f;
    // The first round says no to the confirmation and the vault must stay open. The second round
    // says yes. Both use one vault, so the second also shows that the refusal left the action
    // working.
    prompts.answerNext<ChoiceDialog>(1);
    prompts.answerNext<Confirmation>(false);
    blockingWait(f.backup().erase());
    QCOMPARE(f.vault.status(), AppStatus::unlocked);
    prompts.answerNext<ChoiceDialog>(1);
    prompts.answerNext<Confirmation>(true);
    blockingWait(f.backup().erase());
    QCOMPARE(f.vault.status(), AppStatus::needsSetup);
}

void TestSettingsScreen::restoreWithWrongPasswordOrForeignFile()
{
    ScriptedPrompts prompts(qApp);
    ScreenFixture f;
    const QString path = f.outside.filePath(u"b.zevrin"_s);
    blockingWait(f.vault.exportBackupTo(u"backup-pw"_s, path));
    // Goes through the restore in the order its prompts appear: confirmation, file, password. The
    // picked file carries a path but no bytes, so a restore that relied on content in memory would
    // find nothing.
    const auto restore = [&](const QString &file, const QString &password) {
        prompts.answerNext<Confirmation>(true);
        f.dialogs.nextOpen = {
            PickedFile{.name = QFileInfo(file).fileName(), .path = file, .bytes = {}, .sizeBytes = 0}};
        prompts.answerNext<PassphraseDialog>(password);
        blockingWait(f.backup().restoreBackup());
    };
    restore(path, u"wrong"_s);
    // The vault needs the backup's own password here, not the master password, and the message
    // says which one was wrong.
    QCOMPARE(f.message(), f.l10n.tr().wrongBackupPassword());
    QVERIFY(!f.dialogs.lastOpen.withData); // read as a stream, never whole into memory

    const QString foreign = f.outside.filePath(u"photo.jpg"_s);
    QFile file(foreign);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xff\xd8\xff\xe0 not a backup");
    file.close();
    // The password is the right one for the real backup, so the message must come from the file
    // not being a backup at all.
    restore(foreign, u"backup-pw"_s);
    // In the window's language, as the unlock screen says it; no class name, no Korean.
    QCOMPARE(f.message(), f.l10n.tr().couldntReadFile());
    // Neither of the two failures may have touched what is in the vault.
    QCOMPARE(f.memoTitles(), QStringList{u"Bank"_s});

    // The same lambda with the right file and password succeeds, so the failures above were not
    // caused by the way the test drives the screen.
    restore(path, u"backup-pw"_s);
    QCOMPARE(f.message(), f.texts().restoreComplete());
}

void TestSettingsScreen::autoBackupSwitchOnAndOff()
{
    ScriptedPrompts prompts(qApp);
    ScreenFixture f;
    const QString folder = f.outside.filePath(u"backups"_s);
    QVERIFY(QDir().mkpath(folder));
    // Fetched once and used through the whole test: the screen has to update these same widgets,
    // since the pointers would not follow a replaced one.
    auto *autoSwitch = f.child<SettingsSwitch>(u"autoBackupSwitch"_s);
    auto *folderTile = f.child<SettingsTile>(u"autoFolderTile"_s);
    auto *nowTile = f.child<SettingsTile>(u"backUpNowTile"_s);
    // The screen is never shown in this test, so isVisible() would be false for each tile.
    // isVisibleTo() tells whether the tile would show if the screen did.
    QVERIFY(!folderTile->isVisibleTo(f.screen.get()));
    QVERIFY(!autoSwitch->isChecked());

    prompts.answerNext<PassphraseDialog>(kMasterPassword);
    f.dialogs.nextFolder = folder;
    // The tile's method is called directly because it returns a task that can be waited for; a
    // click on the switch would give the test nothing to wait on.
    blockingWait(f.backup().toggleAutoBackup(true));
    // Switching on also makes the first backup, so success is reported as a saved backup.
    QCOMPARE(f.message(), f.texts().backupSaved());
    QVERIFY(autoSwitch->isChecked());
    QVERIFY(folderTile->isVisibleTo(f.screen.get()));
    QCOMPARE(folderTile->subtitle(), folder);
    // Only the words around the time are compared, as the time itself changes with each run.
    QVERIFY(nowTile->subtitle().contains(u"Last auto backup: "_s));
    QVERIFY(nowTile->subtitle().contains(f.texts().keepsRecent()));

    // No answers are queued here: switching off asks for nothing.
    blockingWait(f.backup().toggleAutoBackup(false));
    QVERIFY(!autoSwitch->isChecked());
    QVERIFY(!folderTile->isVisibleTo(f.screen.get()));
    // Hiding the tiles is not enough. The folder and the passphrase must be gone from their stores
    // as well.
    QVERIFY(!f.preferences.values.contains(AutoBackupController::kFolderKey));
    QVERIFY(!f.backupStore.entries.contains(AutoBackupController::kPassphraseKey));
}

void TestSettingsScreen::autoBackupWithoutFolderStaysOff()
{
    ScriptedPrompts prompts(qApp);
    ScreenFixture f;
    prompts.answerNext<PassphraseDialog>(kMasterPassword);
    f.dialogs.nextFolder = std::nullopt;
    // The right password has been given, so only the missing folder keeps the backup from going
    // on.
    blockingWait(f.backup().toggleAutoBackup(true));
    QCOMPARE(f.message(), f.texts().chooseAFolder());
    QVERIFY(!f.autoBackup.enabled());
    // The switch has to show the real state again; otherwise the user would believe that backups
    // are being made.
    QVERIFY(!f.child<SettingsSwitch>(u"autoBackupSwitch"_s)->isChecked());
}

void TestSettingsScreen::passwordChangeWithFailingSecondStep()
{
    ScriptedPrompts prompts(qApp);
    ScreenFixture f;
    const QString folder = f.outside.filePath(u"backups"_s);
    QVERIFY(QDir().mkpath(folder));
    f.dialogs.nextFolder = folder;
    // Set up through the flow and not through the tiles, since this part is only the starting
    // point of the test.
    QCOMPARE(blockingWait(f.flows.enableAutoBackup(kMasterPassword, u"F"_s)).kind, SettingsOutcome::Kind::done);
    // Must follow the set-up above, which itself writes the passphrase to this store.
    f.backupStore.failures.write = true;
    f.screen->show();
    // Only the question for the current password is answered from the queue. The dialog for the
    // new one stays open, so the test can type into it.
    prompts.answerNext<PassphraseDialog>(kMasterPassword);
    // The task is kept while the dialog is open and waited for at the end; the change is not
    // finished before that.
    auto changing = f.screen->findChild<SecuritySettingsTiles *>()->changeMasterPassword();
    PassphraseDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = f.screen->findChild<PassphraseDialog *>()));
    // Both steps use the same dialog class, so the title makes sure that this is the second one.
    QCOMPARE(dialog->findChild<QLabel *>(u"title"_s)->text(), f.texts().newMasterPassword());
    // The set-up's rules hold here too: eight lower-case letters are refused, the rows say why.
    dialog->findChild<QLineEdit *>(u"passphrase"_s)->setText(u"abcdefgh"_s);
    dialog->findChild<QLineEdit *>(u"passphraseConfirm"_s)->setText(u"abcdefgh"_s);
    // "abcdefgh" has eight characters, which meets the length rule, but it has no symbol. One row
    // is therefore met and the other is not.
    QVERIFY(dialog->findChild<RuleRow *>(u"ruleLongEnough"_s)->ok());
    QVERIFY(!dialog->findChild<RuleRow *>(u"ruleHasSymbol"_s)->ok());
    dialog->submit();
    QCOMPARE(dialog->errorText(), f.texts().masterPasswordRulesNotMet());
    // A refused password leaves the dialog open, so the user can correct it without entering the
    // current one again.
    QVERIFY(dialog->isVisible());
    const QString next = u"NextPassw0rd!"_s;
    dialog->findChild<QLineEdit *>(u"passphrase"_s)->setText(next);
    dialog->findChild<QLineEdit *>(u"passphraseConfirm"_s)->setText(next);
    // The rules are met now, so the dialog closes and the suspended task goes on to change the
    // password.
    dialog->submit();
    blockingWait(std::move(changing));
    // The change took effect: saying "Change failed" would send the user back to the old password.
    QVERIFY2(f.message().startsWith(f.texts().changedButAutoBackupNot(QString())), qPrintable(f.message()));
    // The vault is asked directly: the new password works even though the message speaks of a step
    // that failed.
    QVERIFY(blockingWait(f.vault.verifyMasterPassword(next)));
}

void TestSettingsScreen::portTakenKeepsBrowserAccessOff()
{
    ScreenFixture f;
    QTcpServer occupant;
    // Port 0 lets the system pick a free port, so the test does not depend on what else runs on
    // the machine. The server is then told to use that same port, which is now taken.
    QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
    f.pasquet.setListenPort(occupant.serverPort());
    auto *serverSwitch = f.child<SettingsSwitch>(u"pasquetSwitch"_s);
    // A plain click is enough here, as the result is checked straight after it without waiting for
    // a task.
    serverSwitch->click();
    // The text names 8787 although the test moved the server to another port: the message does not
    // follow setListenPort.
    QCOMPARE(f.message(), u"Port 8787 is unavailable. Another program may be using it."_s);
    // The click has turned the switch on, so the failed start has to turn it back. The tile that
    // opens the page stays hidden too.
    QVERIFY(!serverSwitch->isChecked());
    QVERIFY(!f.pasquet.isRunning());
    QVERIFY(!f.child<SettingsTile>(u"openPasquetTile"_s)->isVisibleTo(f.screen.get()));
}

// Browser access was to start with the program, but another program holds the port: the window
// says so in a lasting way (the tile) and outside (a desktop notification), until it runs.
void TestSettingsScreen::portTakenAtStartStaysOnTheTileAndIsNotified()
{
    // The plain fixture is used because the application builds its own settings screen.
    SettingsFixture f;
    prepareUiTest();
    PrefsController prefs{f.preferences};
    LocaleController locale{f.preferences};
    QTcpServer occupant;
    QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
    f.pasquet.setListenPort(occupant.serverPort());
    prefs.setPasquetAutoStart(true);
    // The port is taken and the preference set before this call, and the application does not
    // exist yet. It therefore has to learn of the failure from the state the server keeps, not
    // from a signal it missed.
    blockingWait(f.pasquet.autoStartIfEnabled());
    QVERIFY(!f.pasquet.isRunning());
    QVERIFY(f.pasquet.portTakenAtStart());

    // Declared before the application, which takes a reference to it, so it also outlives the
    // application.
    PlatformServices services;
    services.fileDialogs = std::make_unique<ScriptedDialogs>();
    services.pdfRenderer = std::make_unique<NullPdfRenderer>();
    services.userVerifier = std::make_unique<NullUserVerifier>();
    services.clipboard = std::make_unique<QtClipboard>();
    services.notifications = std::make_unique<RecordingFacility>();
    // The service is held through its interface. The cast gets back to the recording class, which
    // can list the notifications sent.
    auto &facility = static_cast<RecordingFacility &>(*services.notifications);
    ZevrinApp app(ZevrinApp::Context{.vault = f.vault,
                                     .prefs = prefs,
                                     .locale = locale,
                                     .throttle = f.throttle,
                                     .clock = f.clock,
                                     .services = services,
                                     .cloudBackupEnabled = {},
                                     .ocr = nullptr,
                                     .autoBackup = &f.autoBackup,
                                     .cloud = nullptr,
                                     .pasquet = &f.pasquet});
    const SettingsTexts &t = SettingsTexts::of(app.l10n().tr());
    // The notification is sent some time after the application is built, so the check repeats
    // while events are processed. The count is exact: a second notice for the same failure would
    // fail here.
    QTRY_COMPARE_WITH_TIMEOUT(facility.ofKind(u"schedule"_s).size(), 1, 60000);
    QCOMPARE(facility.ofKind(u"schedule"_s).first().title, t.portTakenNotificationTitle());

    app.resize(480, 900);
    app.show();
    // The fixture's vault is unlocked, so the application starts on the home screen and not on the
    // one that asks for the password.
    auto *home = qobject_cast<HomeScreen *>(app.root()->currentScreen());
    QVERIFY(home);
    auto *settings = qobject_cast<SettingsScreen *>(home->section(static_cast<int>(HomeSection::settings)));
    QVERIFY(settings);
    auto *server = settings->findChild<SettingsTile *>(u"pasquetServerTile"_s);
    // The notification may be overlooked or dismissed, whereas the tile goes on telling of the
    // failure.
    QCOMPARE(server->subtitle(), t.portTakenAtStart());

    // Started by hand once the port is free, the notice has done its work.
    occupant.close();
    // With port 0 the system picks a free one, so the start by hand cannot meet another program on
    // the port just released.
    f.pasquet.setListenPort(0);
    settings->findChild<SettingsSwitch *>(u"pasquetSwitch"_s)->click();
    QVERIFY(f.pasquet.isRunning());
    // The same tile changes over by itself; the old notice must not stay once the server runs.
    QCOMPARE(server->subtitle(), t.pasquetRunning());
}

void TestSettingsScreen::browserAccessTileSaysLockEndsTheBrowserSession()
{
    ScreenFixture f;
    // The tile states the rule that the rest of this test proves on a running server.
    QCOMPARE(f.child<SettingsTile>(u"pasquetLockNoteTile"_s)->subtitle(), f.texts().pasquetLocksWithApp());
    f.child<SettingsSwitch>(u"pasquetSwitch"_s)->click();
    QVERIFY(f.pasquet.isRunning());
    // A session is made directly, without a browser. The returned copy is kept so that its key can
    // be examined after the session has ended.
    const auto session = f.pasquet.sessions().create(SecretKey::fromBytes(QByteArray(32, '\x11')));
    QCOMPARE(f.pasquet.sessions().count(), 1);
    f.vault.lock();
    // Locking the vault ends the browser sessions as well, or the memos would stay reachable from
    // the browser. The server itself has not been stopped at this point.
    QCOMPARE(f.pasquet.sessions().count(), 0);
    // Removing the session from the list would not be enough. The key is no longer valid even
    // through the copy held here.
    QVERIFY(!session.key.isValid());
    f.pasquet.stop();
}

void TestSettingsScreen::cloudTileTellsOfOldBackupsLeft()
{
    MemoryCloud provider;
    // Signed in from the start, so the test can upload without going through the connect step.
    provider.signedIn = true;
    provider.failPrune = true;
    ScreenFixture f(&provider);
    f.cloud->setEnabled(true);
    // The upload needs the switch on, a passphrase and a builder. All three are set before
    // uploadNow is called.
    blockingWait(f.cloud->setBackupPassphrase(u"cloud-pw"_s));
    // Takes the place of the real backup and writes six bytes, since only the upload and what
    // follows matter here. The lambda captures nothing, so the coroutine depends only on its own
    // parameters.
    f.cloud->setBackupBuilder([](QString, QString path) -> QCoro::Task<void> {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("backup") != 6)
            throw std::runtime_error("cannot write the backup");
        co_return;
    });
    blockingWait(f.cloud->uploadNow());
    // The status is ok although the provider threw while clearing old backups: the new one has
    // arrived, and this is what counts.
    QCOMPARE(f.cloud->status(), CloudStatus::ok);
    const QString subtitle = f.child<SettingsTile>(u"cloudUploadTile"_s)->subtitle();
    // Only the beginning is compared, because the tile adds more after the status.
    QVERIFY2(subtitle.startsWith(f.texts().statusUploadedOldKept()), qPrintable(subtitle));

    // The next upload that also clears the old ones says plain success again.
    provider.failPrune = false;
    // The earlier notice must not stick: each upload sets the text anew.
    blockingWait(f.cloud->uploadNow());
    QVERIFY(f.child<SettingsTile>(u"cloudUploadTile"_s)->subtitle().startsWith(f.texts().statusSuccess()));
}

void TestSettingsScreen::cloudWithoutSignInIsOneDisabledTile()
{
    // Built without a provider, so the screen has no cloud controller to offer.
    ScreenFixture f;
    auto *tile = f.child<SettingsTile>(u"cloudNotSetUpTile"_s);
    QVERIFY(tile);
    // Disabled and not hidden: the user sees that the feature exists and reads why it cannot be
    // used.
    QVERIFY(!tile->isEnabled());
    QCOMPARE(tile->title(), u"Google Drive"_s);
    QCOMPARE(tile->subtitle(), u"Desktop sign-in isn't set up yet in this build"_s);
}

void TestSettingsScreen::invalidHintKeepsTheDialogOpen()
{
    ScreenFixture f;
    f.screen->show();
    // The task stays suspended while its dialog is open and is waited for below, after the hint
    // has been accepted.
    auto editing = f.screen->findChild<SecuritySettingsTiles *>()->editHint();
    TextPromptDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = f.screen->findChild<TextPromptDialog *>()));
    // The dialog starts from the stored hint, so the user edits it and does not have to type it
    // again.
    QCOMPARE(dialog->field()->text(), u"fixturehint"_s);
    dialog->field()->setText(u"ab1"_s);
    // Confirming is itself a task, and it ends even when the hint is refused. A finished confirm
    // therefore does not mean a closed dialog.
    blockingWait(dialog->confirm());
    QVERIFY(dialog->isVisible());
    // The refused text stays in the field, so the user can mend it.
    QCOMPARE(dialog->field()->text(), u"ab1"_s);
    QCOMPARE(dialog->errorText(), f.l10n.tr().hintErrorInvalidChars());
    // Blanks at both ends are dropped and those between the words are kept: the stored hint is "my
    // home town".
    dialog->field()->setText(u"  my home town  "_s);
    blockingWait(dialog->confirm());
    // Ends only because the dialog closed; had the second hint been refused too, this wait would
    // not come to its end.
    blockingWait(std::move(editing));
    QCOMPARE(blockingWait(f.vault.readHint()), std::optional<QString>(u"my home town"_s));
    QCOMPARE(f.message(), f.texts().hintSaved());
}

namespace {

// Runs the import flow on `bytes` and gives the confirmation dialog it opened (none: it ended).
CsvImportDialog *startImport(ScreenFixture &f, const QByteArray &bytes, QCoro::Task<void> &task)
{
    // The content is handed over in memory and the path is empty, so the import has to work from
    // the bytes alone.
    f.dialogs.nextOpen = {PickedFile{.name = u"memos.csv"_s, .path = {}, .bytes = bytes, .sizeBytes = bytes.size()}};
    // The task goes to the caller, who has to wait for it after using the dialog. It is still
    // suspended when this function returns one.
    task = f.backup().importCsv();
    CsvImportDialog *dialog = nullptr;
    // Waits for whichever comes first, the end of the task or the dialog. Checking the task first
    // means an import that ended early is noticed at once and not only after the full time limit.
    // In that case, as on a timeout, the result is null.
    if (!QTest::qWaitFor([&] { return task.isReady() || (dialog = f.screen->findChild<CsvImportDialog *>()); }, 60000))
        return nullptr;
    return dialog;
}

} // namespace

void TestSettingsScreen::csvImportShowsCountsErrorsAndEncoding()
{
    ScreenFixture f;
    f.screen->show();
    // Not UTF-8: read as CP949; the lone 0xFF byte cannot be read.
    QByteArray bytes = "\xb0\xa1\xb3\xaa,note\xff\n";
    // Each of these rows has an empty title and counts as an error. With the first line that makes
    // 26 rows, 1 valid and 25 errors, so the first line is read as a memo and not as a heading.
    for (int i = 0; i < 25; ++i)
        bytes += ",content without a title\n";
    // A task that has already finished, there only to be replaced inside startImport.
    QCoro::Task<void> task = []() -> QCoro::Task<void> { co_return; }();
    CsvImportDialog *dialog = startImport(f, bytes, task);
    QVERIFY(dialog);
    const QString shown = dialog->shownText();
    QVERIFY2(shown.contains(u"26 rows · 1 valid · 25 errors"_s), qPrintable(shown));
    // The errors are in rows 2 to 26. The first twenty of them end at row 21, so row 22 is the
    // first that must not be listed.
    QVERIFY(shown.contains(u"21: "_s));
    QVERIFY(!shown.contains(u"22: "_s)); // the first 20 errors only
    QVERIFY(shown.contains(f.texts().cp949Warning(1)));
    QVERIFY(shown.contains(f.texts().plaintextWarning()));
    // The button counts what will really be imported: the one valid row, not the 26 in the file.
    QCOMPARE(dialog->importButton()->text(), f.texts().importCount(1));
    dialog->importButton()->click();
    // The click lets the suspended import go on; the memo is in the vault once the task has ended.
    blockingWait(std::move(task));
    QCOMPARE(f.message(), f.l10n.tr().importedMemos(1));
    // The title arrives as readable Korean, which shows that the bytes were converted and not
    // merely accepted.
    QVERIFY(f.memoTitles().contains(u"가나"_s));
}

void TestSettingsScreen::failedCsvImportSaysBackupFailed()
{
    ScreenFixture f;
    f.screen->show();
    QCoro::Task<void> task = []() -> QCoro::Task<void> { co_return; }();
    // The file is sound and the dialog opens, so the failure that follows comes from the writing
    // and not from the reading.
    CsvImportDialog *dialog = startImport(f, "Title,note\nShop,list\n", task);
    QVERIFY(dialog);
    f.vault.lock(); // the import can no longer be written
    // Locked between the preview and the click: the rows have been read, but the vault can no
    // longer take them. The task must still end with a message and not with an exception that
    // reaches the test.
    dialog->importButton()->click();
    blockingWait(std::move(task));
    QVERIFY2(f.message().startsWith(u"Backup failed: "_s), qPrintable(f.message()));
}

void TestSettingsScreen::oversizedCsvIsNotRead()
{
    ScreenFixture f;
    // The size is one byte over the limit and the bytes are empty, as when a dialog declines to
    // load the file. The import has to judge by the stated size; empty content would look like a
    // file without rows.
    f.dialogs.nextOpen = {
        PickedFile{.name = u"big.csv"_s, .path = {}, .bytes = {}, .sizeBytes = CsvMemoImporter::kMaxFileBytes + 1}};
    blockingWait(f.backup().importCsv());
    // The limit is also passed on to the file dialog, so a large file need not be loaded before it
    // is refused.
    QCOMPARE(f.dialogs.lastOpen.maxBytes, CsvMemoImporter::kMaxFileBytes);
    QCOMPARE(f.message(), f.texts().couldNotReadCsv());
    QCOMPARE(f.memoTitles(), QStringList{u"Bank"_s});
}

void TestSettingsScreen::sampleFileAndItsFailure()
{
    ScreenFixture f;
    const QString path = f.outside.filePath(u"zevrin-sample.csv"_s);
    f.dialogs.nextSave = path;
    blockingWait(f.backup().downloadSample());
    QCOMPARE(f.message(), f.texts().sampleSaved());
    // The suggested name and the title are checked on the scripted dialogs, which keep what they
    // were last asked.
    QCOMPARE(f.dialogs.savedName, u"zevrin-sample.csv"_s);
    QCOMPARE(f.dialogs.saveTitle, u"Download sample"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file begins with the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding.
    QVERIFY(file.readAll().startsWith("\xef\xbb\xbf"));

    // The folder does not exist, so the file cannot be created. This is a failure to report,
    // unlike a cancelled dialog.
    f.dialogs.nextSave = f.outside.filePath(u"missing/folder/zevrin-sample.csv"_s);
    blockingWait(f.backup().downloadSample());
    QCOMPARE(f.message(), u"Could not export the file."_s);
}

void TestSettingsScreen::manualBackupWithOneCharacterPassword()
{
    ScriptedPrompts prompts(qApp);
    ScreenFixture f;
    const QString path = f.outside.filePath(u"manual.zevrin"_s);
    // One character is enough: the rules for the master password do not apply to the password of a
    // backup made by hand.
    prompts.answerNext<PassphraseDialog>(u"x"_s);
    f.dialogs.nextSave = path;
    blockingWait(f.backup().exportBackup());
    QCOMPARE(f.message(), f.texts().backupSaved());
    QCOMPARE(f.dialogs.savedExtension, u"zevrin"_s);
    QVERIFY(f.dialogs.savedName.startsWith(u"zevrin-backup-"_s));
    // Opened with the same single character, so the password was used as given.
    blockingWait(SettingsFlows::verifyBackupFile(path, u"x"_s));

    // Cancelling the save dialog says nothing.
    Snackbar::of(f.screen.get())->showMessage(QString());
    // The snackbar has just been emptied, so a text found after this run could only come from the
    // cancelled export.
    prompts.answerNext<PassphraseDialog>(u"x"_s);
    f.dialogs.nextSave = std::nullopt;
    blockingWait(f.backup().exportBackup());
    QVERIFY(f.message().isEmpty());
}

void TestSettingsScreen::autoLockChoiceAndLanguageShowInTheirTiles()
{
    ScriptedPrompts prompts(qApp);
    ScreenFixture f;
    auto *autoLock = f.child<SettingsTile>(u"autoLockTile"_s);
    // Five minutes is what a fresh set of preferences gives, before anything has been chosen.
    QCOMPARE(autoLock->subtitle(), u"After 5 min"_s);
    // The answer is a position in the list of choices, not a number of minutes: position 4 is
    // "off" and position 0 is "immediately". Reordering the list changes what this test selects.
    prompts.answerNext<ChoiceDialog>(4);
    blockingWait(f.screen->findChild<SecuritySettingsTiles *>()->chooseAutoLock());
    // Off is stored as -1, because 0 could not be told apart from locking at once.
    QCOMPARE(f.prefs.autoLockMinutes(), -1);
    QCOMPARE(autoLock->subtitle(), f.texts().off());
    prompts.answerNext<ChoiceDialog>(0);
    blockingWait(f.screen->findChild<SecuritySettingsTiles *>()->chooseAutoLock());
    QCOMPARE(autoLock->subtitle(), f.texts().immediately());

    auto *language = f.child<SettingsTile>(u"languageTile"_s);
    QCOMPARE(language->subtitle(), u"System default"_s);
    // Set on the controller and not through the tile's dialog: the tile has to follow a change
    // made elsewhere. The language is named in its own words, whatever language the window uses.
    f.locale.setLocale(u"vi"_s);
    QCOMPARE(language->subtitle(), u"Tiếng Việt"_s);
}

// The whole way a user takes through the program's own root: in Settings, keep the data and erase;
// the set-up screen that follows restores from the kept file; memos and attachments are back.
void TestSettingsScreen::backupEraseAndSetUpAgainThroughTheApplication()
{
    ScriptedPrompts prompts(qApp);
    SettingsFixture f;
    prepareUiTest();
    PrefsController prefs{f.preferences};
    LocaleController locale{f.preferences};
    // The fixture's own memo is given an attachment, so the journey has to bring back a file as
    // well as text.
    PasswordEntry memo = f.vault.memosForList().first();
    const QByteArray picture = QByteArray(3000, '\x5a');
    const QString attachmentId = f.vault.storeAttachment(picture);
    memo.attachments = {Attachment{.id = attachmentId,
                                   .fileName = u"scan.pdf"_s,
                                   .mime = u"application/pdf"_s,
                                   .ext = u"pdf"_s,
                                   .sizeBytes = picture.size(),
                                   .kind = AttachmentKind::file}};
    // Saved before the application is built; the kept backup must contain it.
    blockingWait(f.vault.upsertPassword(memo));

    PlatformServices services;
    services.fileDialogs = std::make_unique<ScriptedDialogs>();
    services.pdfRenderer = std::make_unique<NullPdfRenderer>();
    services.userVerifier = std::make_unique<NullUserVerifier>();
    services.clipboard = std::make_unique<QtClipboard>();
    // These are the application's own file dialogs, not the ones in the fixture. Answers put into
    // f.dialogs would not reach the screens used here.
    auto &dialogs = static_cast<ScriptedDialogs &>(*services.fileDialogs);
    ZevrinApp app(ZevrinApp::Context{.vault = f.vault,
                                     .prefs = prefs,
                                     .locale = locale,
                                     .throttle = f.throttle,
                                     .clock = f.clock,
                                     .services = services,
                                     .cloudBackupEnabled = {},
                                     .ocr = nullptr,
                                     .autoBackup = &f.autoBackup,
                                     .cloud = nullptr,
                                     .pasquet = &f.pasquet});
    app.resize(480, 900);
    app.show();
    auto *home = qobject_cast<HomeScreen *>(app.root()->currentScreen());
    QVERIFY(home);
    auto *settings = qobject_cast<SettingsScreen *>(home->section(static_cast<int>(HomeSection::settings)));
    QVERIFY(settings);

    const QString kept = f.outside.filePath(u"kept.zevrin"_s);
    prompts.answerNext<ChoiceDialog>(0);
    prompts.answerNext<PassphraseDialog>(kMasterPassword);
    dialogs.nextSave = kept;
    // The settings screen belongs to the application and may be gone after the erase, so its
    // pointer is not used again below.
    blockingWait(settings->findChild<BackupSettingsTiles *>()->erase());
    QCOMPARE(f.vault.status(), AppStatus::needsSetup);
    // Read from the snackbar of the whole window, since the settings screen gives way to the
    // set-up.
    QCOMPARE(Snackbar::of(&app)->text(), u"Backup saved. Resetting the app now."_s);

    // The change of screens is brought to its end first, so that currentScreen() gives the new
    // screen.
    app.root()->finishTransition();
    auto *setup = qobject_cast<UnlockScreen *>(app.root()->currentScreen());
    QVERIFY(setup);
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Here the picked file has both its path and its content, unlike in the restore tests of the
    // settings screen.
    dialogs.nextOpen = {PickedFile{.name = u"kept.zevrin"_s, .path = kept, .bytes = bytes, .sizeBytes = bytes.size()}};
    prompts.answerNext<PassphraseDialog>(kMasterPassword);
    // The password of the backup also becomes the master password of the new vault, as the last
    // check of this test confirms.
    blockingWait(setup->restoreFromBackup());
    QCOMPARE(f.vault.status(), AppStatus::unlocked);
    app.root()->finishTransition();
    QVERIFY(qobject_cast<HomeScreen *>(app.root()->currentScreen()));
    QCOMPARE(f.memoTitles(), QStringList{u"Bank"_s});
    // The attachment is looked up by the id in the restored memo. The id from before the erase is
    // not used, so the test does not require the two to be equal.
    const PasswordEntry back = f.vault.memosForList().first();
    QCOMPARE(back.attachments.size(), 1);
    // Comparing the full content proves that the file was restored, not just its entry in the
    // memo.
    QCOMPARE(blockingWait(f.vault.loadAttachment(back.attachments.first().id)), std::optional<QByteArray>(picture));
    QVERIFY(blockingWait(f.vault.verifyMasterPassword(kMasterPassword)));
}

void TestSettingsScreen::cloudTilesFollowTheSwitchAndTheAccount()
{
    ScriptedPrompts prompts(qApp);
    MemoryCloud provider;
    ScreenFixture f(&provider);
    auto &tiles = *f.screen->findChild<CloudSettingsTiles *>();
    // With a provider the "not set up" tile is out of the way, but the others stay hidden until
    // the switch is on.
    QVERIFY(!f.child<SettingsTile>(u"cloudNotSetUpTile"_s)->isVisibleTo(f.screen.get()));
    QVERIFY(!f.child<SettingsTile>(u"cloudUploadTile"_s)->isVisibleTo(f.screen.get()));

    // On: confirmed, the sign-in fails, so it says so; then the password is asked for.
    provider.allowSignIn = false;
    // Two prompts are queued, for the confirmation and for the password. The sign-in between them
    // is answered by the provider.
    prompts.answerNext<Confirmation>(true);
    prompts.answerNext<PassphraseDialog>(u"cloud-pw"_s);
    blockingWait(tiles.toggle(true));
    // A failed sign-in does not turn the switch back. The backup stays enabled and the password is
    // stored, so that connecting later is all that is missing.
    QVERIFY(f.cloud->enabled());
    QCOMPARE(f.message(), f.texts().couldntConnect());
    QVERIFY(blockingWait(f.cloud->hasPassphrase()));
    QCOMPARE(f.child<SettingsTile>(u"cloudAccountTile"_s)->subtitle(), f.texts().notConnected());
    // The upload tile joins two facts: there is no connection, and there has been no upload so
    // far.
    QCOMPARE(f.child<SettingsTile>(u"cloudUploadTile"_s)->subtitle(), f.texts().notConnected() + u" · Never"_s);

    provider.allowSignIn = true;
    // Connecting from the account tile succeeds now without asking for the password again.
    blockingWait(tiles.connectAccount());
    QCOMPARE(f.child<SettingsTile>(u"cloudAccountTile"_s)->subtitle(), u"me@example.org"_s);
    // The one button serves both ways, so its label has to change with the state of the account.
    QCOMPARE(f.child<QPushButton>(u"cloudAccountButton"_s)->text(), f.texts().disconnect());

    blockingWait(tiles.toggle(false));
    QVERIFY(!f.cloud->enabled());
    QVERIFY(!f.child<SettingsTile>(u"cloudUploadTile"_s)->isVisibleTo(f.screen.get()));
}

void TestSettingsScreen::cloudRestoreAndItsFailures()
{
    ScriptedPrompts prompts(qApp);
    MemoryCloud provider;
    ScreenFixture f(&provider);
    auto &tiles = *f.screen->findChild<CloudSettingsTiles *>();
    // Switched on directly, without a sign-in. The provider in memory lists its files all the
    // same.
    f.cloud->setEnabled(true);

    // No prompts are queued, since the action ends before it has a backup to offer.
    blockingWait(tiles.restoreFromCloud());
    QCOMPARE(f.message(), f.texts().noCloudBackups());
    // The provider now throws instead of giving an empty list, and the message has to change with
    // it: the user should check the connection, not look for a backup.
    provider.failListing = true;
    blockingWait(tiles.restoreFromCloud());
    QCOMPARE(f.message(), f.texts().couldntConnect());
    provider.failListing = false;

    const QString file = f.outside.filePath(u"up.zevrin"_s);
    // A real backup is made with the fixture's vault, then read into the provider as if it had
    // been uploaded earlier.
    blockingWait(f.vault.exportBackupTo(u"cloud-pw"_s, file));
    QFile backup(file);
    QVERIFY(backup.open(QIODevice::ReadOnly));
    // A hostile name from the service never becomes a path.
    provider.files.insert(u"../../escape.zevrin"_s, backup.readAll());
    // The list is emptied after the export, so "Bank" can come back only through the restore.
    blockingWait(f.vault.deletePassword(f.vault.memosForList().first().id));

    // The provider holds one file, so position 0 is that backup.
    prompts.answerNext<ChoiceDialog>(0);
    prompts.answerNext<PassphraseDialog>(u"wrong"_s);
    blockingWait(tiles.restoreFromCloud());
    QCOMPARE(f.message(), f.l10n.tr().wrongBackupPassword());
    // The download worked, but the wrong password must leave the vault as it was.
    QVERIFY(f.memoTitles().isEmpty());

    prompts.answerNext<ChoiceDialog>(0);
    prompts.answerNext<PassphraseDialog>(u"cloud-pw"_s);
    blockingWait(tiles.restoreFromCloud());
    QCOMPARE(f.message(), f.texts().restoreComplete());
    QCOMPARE(f.memoTitles(), QStringList{u"Bank"_s});
    // The name with its steps to parent folders did not decide where the file went: the download
    // landed in the program's own temporary folder.
    QVERIFY(provider.downloadedTo.startsWith(TempFiles::folder()));
    // The downloaded copy is removed once the restore is over.
    QVERIFY(!QFile::exists(provider.downloadedTo));
}

void TestSettingsScreen::biometricSwitchFollowsTheDevice()
{
    ScreenFixture f;
    auto *biometric = f.child<SettingsSwitch>(u"biometricSwitch"_s);
    // Until the device answers, the tile shows the unsupported state; the fake device offers it.
    QTRY_VERIFY(biometric->isEnabled());
    // Once the device has answered, the tile changes from the unsupported text to this one.
    QCOMPARE(f.child<SettingsTile>(u"biometricTile"_s)->subtitle(), f.texts().biometricAvailable());
    auto &security = *f.screen->findChild<SecuritySettingsTiles *>();
    auto *twoFactor = f.child<SettingsTile>(u"twoFactorTile"_s);
    // Without biometric unlock nothing is asked before a password shows: the tile says so.
    QCOMPARE(twoFactor->subtitle(), f.texts().twoFactorOffSubtitle());
    // The device has to confirm the user before the switch takes effect; the fixture's verifier
    // agrees unless told otherwise.
    blockingWait(security.toggleBiometric(true));
    QVERIFY(f.vault.biometricEnabled());
    QVERIFY(biometric->isChecked());
    // The tile for the second factor depends on this switch, so it must change its text without
    // being touched itself.
    QCOMPARE(twoFactor->subtitle(), f.texts().twoFactorSubtitle());
    // The first reason given to the device is the text for registering, which the user reads in
    // the system's prompt.
    QCOMPARE(f.verifier.reasons.value(0), f.texts().registerBiometrics());
    blockingWait(security.toggleBiometric(false));
    QVERIFY(!f.vault.biometricEnabled());

    // The device refuses from here on, so switching on fails. The switch must go back to off and
    // not show a protection that is not there.
    f.verifier.verifies = false;
    blockingWait(security.toggleBiometric(true));
    QCOMPARE(f.message(), f.texts().biometricFailed());
    QVERIFY(!biometric->isChecked());
}

void TestSettingsScreen::addressesOpenOrAreShown()
{
    ScreenFixture f;
    // Emits the tile's signal in place of a mouse click, so the screen need not be shown.
    Q_EMIT f.child<SettingsTile>(u"emailTile"_s)->activated();
    QCOMPARE(f.launcher.opened.value(0), QUrl(u"mailto:support@zevrin.app?subject=Zevrin"_s));
    // When no mail program can be opened, the address itself is shown, so the user can still write
    // to it by hand.
    f.launcher.works = false;
    Q_EMIT f.child<SettingsTile>(u"emailTile"_s)->activated();
    QCOMPARE(f.message(), u"support@zevrin.app"_s);

    f.launcher.works = true;
    f.child<SettingsSwitch>(u"pasquetSwitch"_s)->click();
    QVERIFY(f.pasquet.isRunning());
    // This tile makes sense only while the server runs, so it appears with the start and is hidden
    // again after the stop.
    auto *open = f.child<SettingsTile>(u"openPasquetTile"_s);
    QVERIFY(open->isVisibleTo(f.screen.get()));
    QCOMPARE(open->subtitle(), u"http://127.0.0.1:8787/pasquet"_s);
    Q_EMIT open->activated();
    // Uses last() because the list already holds two entries for the mail tile: the launcher
    // records the failed attempt as well.
    QCOMPARE(f.launcher.opened.last(), QUrl(u"http://127.0.0.1:8787/pasquet"_s));
    f.child<SettingsSwitch>(u"pasquetSwitch"_s)->click();
    QVERIFY(!f.pasquet.isRunning());
    QVERIFY(!open->isVisibleTo(f.screen.get()));
}

void TestSettingsScreen::licencePageShowsEveryComponentOfTheList()
{
    // The list in the source tree, read here on its own, against what the page shows.
    QFile listFile(QStringLiteral(ZEVRIN_TEST_DATA_DIR "/../../assets/licenses/components.json"));
    // Opened from the source tree, not through the program's resources, so the page is compared
    // with a source of its own.
    QVERIFY(listFile.open(QIODevice::ReadOnly));
    const QJsonArray components = QJsonDocument::fromJson(listFile.readAll()).object().value(u"components"_s).toArray();
    // The names are joined into one text further down and searched for parts. A required "Qt 6" is
    // thus also found in a longer name, and the test does not hang on exact versions.
    QStringList names;
    for (const QJsonValue &component : components)
        names.append(component.toObject().value(u"name"_s).toString());
    // What the program ships or links must all be on the list.
    for (const QString &required : {u"Pretendard"_s, u"Material Icons"_s, u"Qt 6"_s, u"OpenSSL"_s, u"Tesseract OCR"_s,
                                    u"Tesseract language models"_s, u"PDFium"_s, u"ICU"_s, u"QCoro"_s, u"QtKeychain"_s,
                                    u"nlohmann-json"_s, u"simdjson"_s, u"Argon2"_s})
        QVERIFY2(names.join(u'\n').contains(required), qPrintable(required));

    // Two languages are enough to show that the wording around the licence names follows the
    // language while the names stay the same.
    for (const char *code : {"en", "ko"}) {
        LocalizationContext l10n{QString::fromLatin1(code)};
        const SettingsTexts &t = SettingsTexts::of(l10n.tr());
        // The dialog is built but never shown: its text must be complete as soon as it has been
        // constructed.
        LicensesDialog dialog(l10n, u"1.2.3"_s);
        const auto *page = dialog.findChild<QPlainTextEdit *>(u"licenseText"_s);
        QVERIFY(page);
        const QString shown = page->toPlainText();
        for (const QJsonValue &value : components) {
            const QJsonObject component = value.toObject();
            const QString name = component.value(u"name"_s).toString();
            // Name and licence have to stand on two lines, one right after the other. A name found
            // elsewhere on the page would not prove that it is listed with its own licence.
            QVERIFY2(shown.contains(name + u'\n' + t.licenseName(component.value(u"license"_s).toString())),
                     qPrintable(name));
            if (component.contains(u"text"_s)) {
                // The full text itself, from the program's resources.
                QFile text(QStringLiteral(ZEVRIN_TEST_DATA_DIR "/../../assets/") +
                           component.value(u"text"_s).toString());
                QVERIFY(text.open(QIODevice::ReadOnly));
                // The first line stands for the whole text. It is trimmed, because readLine()
                // keeps the line break.
                const QString firstLine = QString::fromUtf8(text.readLine()).trimmed();
                QVERIFY2(shown.contains(firstLine), qPrintable(name));
            } else {
                QVERIFY2(shown.contains(t.licenseTextAt(
                             u"/usr/share/doc/%1/copyright"_s.arg(component.value(u"package"_s).toString()))),
                         qPrintable(name));
            }
        }
    }
}

// Needs the full application object, since these tests create widgets, unlike the tests of the
// flows.
QTEST_MAIN(TestSettingsScreen)
#include "test_settings_screen.moc"
