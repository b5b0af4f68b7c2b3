/*
 * Defines the interface through which the settings screens get their wording, independent of
 * language. Callers obtain a catalogue from SettingsTexts::of and then ask it for single texts;
 * each language implements the pure virtual methods in its own subclass. The interface holds no
 * state, and texts with a variable part take it as a parameter, so a language can put it wherever
 * its grammar needs. Choosing between related texts, such as running or off, is left to the
 * caller.
 */
#pragma once

#include "l10n/app_localizations.h"

#include <QString>

namespace zevrin {

// The texts of the Settings section (its tiles, dialogs and messages).
class SettingsTexts
{
public:
    // Virtual so that a catalogue destroyed through a SettingsTexts pointer runs the destructor of
    // its own subclass.
    virtual ~SettingsTexts() = default;
    // Every text here is pure virtual: a subclass that lacks one stays abstract and cannot be
    // created, so a new text has to be added to each language together.
    [[nodiscard]] virtual QString settingsTitle() const = 0;
    [[nodiscard]] virtual QString sectionGeneral() const = 0;
    [[nodiscard]] virtual QString dontShowGuides() const = 0;
    [[nodiscard]] virtual QString lunarDates() const = 0;
    [[nodiscard]] virtual QString lunarDatesSubtitle() const = 0;
    [[nodiscard]] virtual QString sectionSecurity() const = 0;
    [[nodiscard]] virtual QString biometricUnlock() const = 0;
    [[nodiscard]] virtual QString biometricAvailable() const = 0;
    [[nodiscard]] virtual QString biometricUnsupported() const = 0;
    [[nodiscard]] virtual QString registerBiometrics() const = 0;
    [[nodiscard]] virtual QString biometricFailed() const = 0;
    [[nodiscard]] virtual QString changeMasterPassword() const = 0;
    [[nodiscard]] virtual QString currentMasterPassword() const = 0;
    [[nodiscard]] virtual QString currentPasswordMessage() const = 0;
    [[nodiscard]] virtual QString newMasterPassword() const = 0;
    [[nodiscard]] virtual QString newPasswordMessage() const = 0;
    [[nodiscard]] virtual QString masterPasswordChanged() const = 0;
    [[nodiscard]] virtual QString currentPasswordIncorrect() const = 0;
    // `error` is ready-made detail text. It is passed in, not appended by the caller, so each
    // language decides where it stands in the sentence.
    [[nodiscard]] virtual QString changeFailed(const QString &error) const = 0;
    // For a half-finished change: the new master password is already in force while the automatic
    // backup still has the old one. changeFailed would wrongly suggest that nothing changed.
    [[nodiscard]] virtual QString changedButAutoBackupNot(const QString &error) const = 0;
    [[nodiscard]] virtual QString editHint() const = 0;
    [[nodiscard]] virtual QString save() const = 0;
    [[nodiscard]] virtual QString hintSaved() const = 0;
    // Concerns the user's own rule for suggested passwords, which is separate from the
    // requirements on a new master password in masterPasswordRulesNotMet.
    [[nodiscard]] virtual QString passwordRule() const = 0;
    [[nodiscard]] virtual QString passwordRuleSubtitle() const = 0;
    [[nodiscard]] virtual QString twoFactor() const = 0;
    [[nodiscard]] virtual QString twoFactorSubtitle() const = 0;
    // The same tile while biometric unlock is off: nothing is asked before a password shows.
    [[nodiscard]] virtual QString twoFactorOffSubtitle() const = 0;
    // Under a new master password that misses one of the set-up's rules.
    [[nodiscard]] virtual QString masterPasswordRulesNotMet() const = 0;
    // Before "Keep data & erase": what the kept backup does not bring back.
    [[nodiscard]] virtual QString keptBackupLeavesOut() const = 0;
    [[nodiscard]] virtual QString autoLock() const = 0;
    [[nodiscard]] virtual QString immediately() const = 0;
    [[nodiscard]] virtual QString off() const = 0;
    [[nodiscard]] virtual QString sectionBackup() const = 0;
    [[nodiscard]] virtual QString exportBackup() const = 0;
    [[nodiscard]] virtual QString exportBackupSubtitle() const = 0;
    // Used for a backup with a password of its own. Automatic and kept backups have separate
    // messages, because those are tied to the master password.
    [[nodiscard]] virtual QString setBackupPassword() const = 0;
    [[nodiscard]] virtual QString backupPasswordMessage() const = 0;
    [[nodiscard]] virtual QString backupSaved() const = 0;
    [[nodiscard]] virtual QString backupFailed(const QString &error) const = 0;
    [[nodiscard]] virtual QString backupShareText() const = 0;
    [[nodiscard]] virtual QString restoreSubtitle() const = 0;
    [[nodiscard]] virtual QString restoreConfirm() const = 0;
    [[nodiscard]] virtual QString continueLabel() const = 0;
    [[nodiscard]] virtual QString restoreAuthTitle() const = 0;
    [[nodiscard]] virtual QString restoreAuthMessage() const = 0;
    [[nodiscard]] virtual QString restoreComplete() const = 0;
    [[nodiscard]] virtual QString autoBackup() const = 0;
    [[nodiscard]] virtual QString autoBackupSubtitle() const = 0;
    [[nodiscard]] virtual QString autoBackupPasswordMessage() const = 0;
    [[nodiscard]] virtual QString autoBackupFolder() const = 0;
    [[nodiscard]] virtual QString folderInaccessible() const = 0;
    [[nodiscard]] virtual QString chooseAFolder() const = 0;
    [[nodiscard]] virtual QString chooseFolder() const = 0;
    [[nodiscard]] virtual QString backUpNow() const = 0;
    // `value` is shown as given, so a time has to be formatted for the user's language before the
    // call.
    [[nodiscard]] virtual QString lastAutoBackup(const QString &value) const = 0;
    [[nodiscard]] virtual QString notRunYet() const = 0;
    [[nodiscard]] virtual QString keepsRecent() const = 0;
    [[nodiscard]] virtual QString statusBackingUp() const = 0;
    [[nodiscard]] virtual QString statusDone() const = 0;
    [[nodiscard]] virtual QString statusFailed() const = 0;
    [[nodiscard]] virtual QString backupPasswordRequired() const = 0;
    [[nodiscard]] virtual QString exportAttachments() const = 0;
    [[nodiscard]] virtual QString exportAttachmentsSubtitle() const = 0;
    [[nodiscard]] virtual QString csvImport() const = 0;
    [[nodiscard]] virtual QString csvImportSubtitle() const = 0;
    [[nodiscard]] virtual QString downloadSample() const = 0;
    [[nodiscard]] virtual QString couldNotReadCsv() const = 0;
    [[nodiscard]] virtual QString noValidRows() const = 0;
    // All three parameters are plain integers, so the compiler does not notice a swap; keep the
    // order rows, valid, errors.
    [[nodiscard]] virtual QString csvCounts(int rows, int valid, int errors) const = 0;
    [[nodiscard]] virtual QString errorsHeading() const = 0;
    [[nodiscard]] virtual QString plaintextWarning() const = 0;
    // The number of entries that the import will add, for a label that shows the size of the step
    // before it is taken.
    [[nodiscard]] virtual QString importCount(int count) const = 0;
    // `count` is the number of characters that could not be decoded, not the number of rows or
    // files affected.
    [[nodiscard]] virtual QString cp949Warning(int count) const = 0;
    [[nodiscard]] virtual QString sampleSaved() const = 0;
    [[nodiscard]] virtual QString couldNotExport() const = 0;
    [[nodiscard]] virtual QString resetErase() const = 0;
    [[nodiscard]] virtual QString resetEraseSubtitle() const = 0;
    [[nodiscard]] virtual QString howToErase() const = 0;
    // The milder of the two ways to erase: it saves a backup first. eraseEverything keeps nothing,
    // so the two sets of texts must never be mixed up.
    [[nodiscard]] virtual QString keepDataErase() const = 0;
    [[nodiscard]] virtual QString keepDataEraseSubtitle() const = 0;
    [[nodiscard]] virtual QString eraseEverything() const = 0;
    [[nodiscard]] virtual QString eraseEverythingSubtitle() const = 0;
    [[nodiscard]] virtual QString eraseEverythingConfirm() const = 0;
    [[nodiscard]] virtual QString keptBackupMessage() const = 0;
    // Announces both the finished backup and the coming reset, so it belongs between those two
    // steps, once the save has succeeded.
    [[nodiscard]] virtual QString backupSavedResetting() const = 0;
    // Refuses a backup location that the erase would wipe as well. It belongs before any deletion
    // starts.
    [[nodiscard]] virtual QString destinationErased() const = 0;
    [[nodiscard]] virtual QString sectionCloud() const = 0;
    [[nodiscard]] virtual QString googleDrive() const = 0;
    [[nodiscard]] virtual QString cloudNotSetUp() const = 0;
    [[nodiscard]] virtual QString sectionPasquet() const = 0;
    [[nodiscard]] virtual QString pasquetServer() const = 0;
    [[nodiscard]] virtual QString pasquetOff() const = 0;
    [[nodiscard]] virtual QString pasquetRunning() const = 0;
    [[nodiscard]] virtual QString portTaken() const = 0;
    [[nodiscard]] virtual QString openPasquet() const = 0;
    [[nodiscard]] virtual QString startWithApp() const = 0;
    [[nodiscard]] virtual QString sectionAbout() const = 0;
    [[nodiscard]] virtual QString aboutTagline() const = 0;
    [[nodiscard]] virtual QString emailDeveloper() const = 0;
    [[nodiscard]] virtual QString version() const = 0;
    [[nodiscard]] virtual QString licenses() const = 0;
    [[nodiscard]] virtual QString externalLink() const = 0;
    // `value` completes the caption and is not translated here.
    [[nodiscard]] virtual QString teamCaption(const QString &value) const = 0;
    [[nodiscard]] virtual QString companyCaption() const = 0;
    [[nodiscard]] virtual QString sectionApp() const = 0;
    [[nodiscard]] virtual QString exit() const = 0;
    [[nodiscard]] virtual QString exitSubtitle() const = 0;
    [[nodiscard]] virtual QString exitConfirm() const = 0;
    [[nodiscard]] virtual QString noLicenses() const = 0;
    [[nodiscard]] virtual QString licenseName(const QString &spdx) const = 0;
    // Points to the licence text by its path and does not contain the text itself.
    [[nodiscard]] virtual QString licenseTextAt(const QString &path) const = 0;
    [[nodiscard]] virtual QString lunarCalendarKind() const = 0;
    [[nodiscard]] virtual QString lunarChinese() const = 0;
    [[nodiscard]] virtual QString lunarKorean() const = 0;
    [[nodiscard]] virtual QString lunarVietnamese() const = 0;
    [[nodiscard]] virtual QString cloudAutoBackup() const = 0;
    [[nodiscard]] virtual QString cloudAutoBackupSubtitle() const = 0;
    [[nodiscard]] virtual QString notConnected() const = 0;
    [[nodiscard]] virtual QString disconnect() const = 0;
    [[nodiscard]] virtual QString connect() const = 0;
    [[nodiscard]] virtual QString uploadNow() const = 0;
    [[nodiscard]] virtual QString never() const = 0;
    [[nodiscard]] virtual QString statusUploading() const = 0;
    [[nodiscard]] virtual QString statusSuccess() const = 0;
    [[nodiscard]] virtual QString restoreFromCloud() const = 0;
    [[nodiscard]] virtual QString enableCloudTitle() const = 0;
    [[nodiscard]] virtual QString enableCloudText() const = 0;
    [[nodiscard]] virtual QString enable() const = 0;
    [[nodiscard]] virtual QString couldntConnect() const = 0;
    [[nodiscard]] virtual QString noCloudBackups() const = 0;
    // A backup refused because the vault's text passes what a backup can hold (`limitMb` MB).
    [[nodiscard]] virtual QString vaultTooLargeForBackup(int limitMb) const = 0;
    // A backup stopped at an attachment whose file cannot be read; the user may leave such out.
    [[nodiscard]] virtual QString damagedAttachmentTitle() const = 0;
    // `fileName` is one attachment, but the answer covers every unreadable one, so the wording
    // should make that wider effect clear.
    [[nodiscard]] virtual QString damagedAttachmentQuestion(const QString &fileName) const = 0;
    [[nodiscard]] virtual QString backUpWithoutDamaged() const = 0;
    // `fileNames`: the attachments left out, already joined into a list.
    [[nodiscard]] virtual QString backupSavedLeftOut(const QString &fileNames) const = 0;
    // The short status form of backupSavedLeftOut; it takes the same joined list.
    [[nodiscard]] virtual QString statusDoneLeftOut(const QString &fileNames) const = 0;
    // How the names of several attachments are joined into one list.
    [[nodiscard]] virtual QString listSeparator() const = 0;
    // A partial success: the new backup has arrived, but clearing out older ones failed. It must
    // not read as a failed upload.
    [[nodiscard]] virtual QString statusUploadedOldKept() const = 0;
    [[nodiscard]] virtual QString statusKeyringTimedOut() const = 0;
    [[nodiscard]] virtual QString pasquetLocksWithApp() const = 0;
    // The longer notice for a port found occupied at start-up, as opposed to portTaken.
    [[nodiscard]] virtual QString portTakenAtStart() const = 0;
    [[nodiscard]] virtual QString portTakenNotificationTitle() const = 0;

    // The way in for callers. It returns a const reference, so the caller neither owns nor deletes
    // the catalogue, and should ask again after a language change.
    [[nodiscard]] static const SettingsTexts &of(const AppLocalizations &l10n);
};

} // namespace zevrin
