/*
 * Supplies the English wording for the settings screens by overriding the text methods of
 * SettingsTexts. Fixed labels are plain literals; a variable part is either appended with + or
 * placed at a numbered marker by QString::arg. No method branches and no fields are added, so the
 * caller decides which of several related texts fits the situation. Some sentences state limits in
 * words, such as a password length, a number of kept backups or a port, and have to be edited by
 * hand when the behaviour they describe changes.
 */
#pragma once

#include "l10n/settings/settings_texts.h"

namespace zevrin {

// The overrides need not follow the declaration order of the base; a few declared early there
// stand at the end here. The nodiscard marks of the base are not inherited, so they warn only for
// calls made through SettingsTexts.
class SettingsTextsEn : public SettingsTexts
{
public:
    QString settingsTitle() const override { return QStringLiteral("Settings"); }
    QString sectionGeneral() const override { return QStringLiteral("General"); }
    QString dontShowGuides() const override { return QStringLiteral("Don't show guides"); }
    QString lunarDates() const override { return QStringLiteral("Lunar dates on calendar"); }
    QString lunarDatesSubtitle() const override { return QStringLiteral("Show lunar dates in the schedule calendar"); }
    QString sectionSecurity() const override { return QStringLiteral("Security"); }
    QString biometricUnlock() const override { return QStringLiteral("Biometric unlock"); }
    QString biometricAvailable() const override { return QStringLiteral("Unlock quickly with device biometrics"); }
    QString biometricUnsupported() const override { return QStringLiteral("This device doesn't support biometrics"); }
    QString registerBiometrics() const override { return QStringLiteral("Register biometrics"); }
    QString biometricFailed() const override { return QStringLiteral("Couldn't register biometrics"); }
    QString changeMasterPassword() const override { return QStringLiteral("Change master password"); }
    QString currentMasterPassword() const override { return QStringLiteral("Current master password"); }
    QString currentPasswordMessage() const override
    {
        return QStringLiteral("Enter your current password to change it.");
    }
    QString newMasterPassword() const override { return QStringLiteral("New master password"); }
    // The minimum of 8 characters is written into the sentence and not passed in, so it has to
    // match the check applied to new passwords.
    QString newPasswordMessage() const override { return QStringLiteral("Enter a new password (8+ characters)."); }
    QString masterPasswordChanged() const override { return QStringLiteral("Master password changed"); }
    QString currentPasswordIncorrect() const override { return QStringLiteral("Current password is incorrect"); }
    // The literal ends in a blank because the error text is appended directly: "timeout" gives
    // "Change failed: timeout".
    QString changeFailed(const QString &error) const override { return QStringLiteral("Change failed: ") + error; }
    QString changedButAutoBackupNot(const QString &error) const override
    {
        // The two adjacent literals are joined by the compiler, so the blank after "auto" is
        // needed to keep the words apart. The blank at the very end does the same for the appended
        // error.
        return QStringLiteral("Master password changed, but the auto-backup password couldn't be updated. Turn auto "
                              "backup off and on again. ") +
               error;
    }
    QString editHint() const override { return QStringLiteral("Edit password hint"); }
    QString save() const override { return QStringLiteral("Save"); }
    QString hintSaved() const override { return QStringLiteral("Password hint saved"); }
    QString passwordRule() const override { return QStringLiteral("Password rule"); }
    QString passwordRuleSubtitle() const override
    {
        return QStringLiteral("Set your own rule to get password suggestions");
    }
    QString twoFactor() const override { return QStringLiteral("Two-factor auth"); }
    QString twoFactorSubtitle() const override { return QStringLiteral("Required to view passwords in plain text"); }
    QString autoLock() const override { return QStringLiteral("Auto-lock"); }
    QString immediately() const override { return QStringLiteral("Immediately"); }
    QString off() const override { return QStringLiteral("Off"); }
    QString sectionBackup() const override { return QStringLiteral("Backup & restore"); }
    QString exportBackup() const override { return QStringLiteral("Export encrypted backup"); }
    // Names the backup file extension, as restoreSubtitle() does; both texts must agree with the
    // files that are really written.
    QString exportBackupSubtitle() const override
    {
        return QStringLiteral("Create a .zevrin file to save to iCloud, Google Drive, etc.");
    }
    QString setBackupPassword() const override { return QStringLiteral("Set backup password"); }
    QString backupPasswordMessage() const override
    {
        // Says that this password may differ from the master password, which holds for exported
        // backups only; the automatic ones are described differently below.
        return QStringLiteral("This password encrypts the backup file. You'll need it to restore, so keep it safe. (It "
                              "can differ from your master password.)");
    }
    QString backupSaved() const override { return QStringLiteral("Backup saved."); }
    QString backupFailed(const QString &error) const override { return QStringLiteral("Backup failed: ") + error; }
    QString backupShareText() const override { return QStringLiteral("Zevrin encrypted backup"); }
    QString restoreSubtitle() const override
    {
        return QStringLiteral("Load a .zevrin file from another device (replaces current data)");
    }
    QString restoreConfirm() const override
    {
        return QStringLiteral("Restoring replaces all current data on this device with the backup. Continue?");
    }
    QString continueLabel() const override { return QStringLiteral("Continue"); }
    QString restoreAuthTitle() const override { return QStringLiteral("Restore authentication"); }
    QString restoreAuthMessage() const override
    {
        // Asks for the password that was valid when the backup was made. After a later change of
        // password, the current one does not open an older file.
        return QStringLiteral("Enter the backup password you used when creating the backup.");
    }
    QString restoreComplete() const override { return QStringLiteral("Restore complete"); }
    QString autoBackup() const override { return QStringLiteral("Auto backup (once a day)"); }
    QString autoBackupSubtitle() const override
    {
        return QStringLiteral("Saves to this device once a day when you unlock");
    }
    QString autoBackupPasswordMessage() const override
    {
        // The password is asked for as a confirmation and not to set a new one, so the wording
        // avoids suggesting a free choice.
        return QStringLiteral("Auto backups are encrypted with your master password. Enter it to confirm.");
    }
    QString autoBackupFolder() const override { return QStringLiteral("Auto-backup folder"); }
    QString folderInaccessible() const override { return QStringLiteral("Can't access the folder — choose it again"); }
    QString chooseAFolder() const override { return QStringLiteral("Choose a folder"); }
    QString chooseFolder() const override { return QStringLiteral("Choose folder"); }
    QString backUpNow() const override { return QStringLiteral("Back up now"); }
    // The value follows the blank unchanged, so a date or a phrase such as the one from
    // notRunYet() both read correctly.
    QString lastAutoBackup(const QString &value) const override { return QStringLiteral("Last auto backup: ") + value; }
    QString notRunYet() const override { return QStringLiteral("Not run yet"); }
    QString keepsRecent() const override
    {
        // The figure 15 is part of the literal, so changing how many backups are kept means
        // changing this text as well.
        return QStringLiteral("Keeps the 15 most recent backups and deletes older ones");
    }
    QString statusBackingUp() const override { return QStringLiteral("Backing up"); }
    QString statusDone() const override { return QStringLiteral("Done"); }
    QString statusFailed() const override { return QStringLiteral("Failed"); }
    QString backupPasswordRequired() const override { return QStringLiteral("Backup password required"); }
    QString exportAttachments() const override { return QStringLiteral("Export all attachments"); }
    QString exportAttachmentsSubtitle() const override
    {
        return QStringLiteral("Save every attachment to a folder as its original file");
    }
    QString csvImport() const override { return QStringLiteral("Bulk import notes (CSV)"); }
    QString csvImportSubtitle() const override { return QStringLiteral("Add notes from a CSV file all at once"); }
    QString downloadSample() const override { return QStringLiteral("Download sample"); }
    QString couldNotReadCsv() const override { return QStringLiteral("Could not read the CSV file"); }
    QString noValidRows() const override { return QStringLiteral("No valid rows to import"); }
    QString csvCounts(int rows, int valid, int errors) const override
    {
        // Each arg call fills the lowest marker left, so the chain must run in the order rows,
        // valid, errors: 10, 8 and 2 give "10 rows · 8 valid · 2 errors". The figures are printed
        // as passed, without a check that they add up.
        return QStringLiteral("%1 rows · %2 valid · %3 errors").arg(rows).arg(valid).arg(errors);
    }
    QString errorsHeading() const override { return QStringLiteral("Errors"); }
    QString plaintextWarning() const override
    {
        // The warning concerns the user's own source file, which remains on disk after the import.
        return QStringLiteral("The CSV may contain plaintext passwords. Securely delete the source file after import.");
    }
    // A bare number without a noun avoids a singular and plural form: 1 gives "Import 1" and 12
    // gives "Import 12".
    QString importCount(int count) const override { return QStringLiteral("Import %1").arg(count); }
    // There is no special case for zero: a count of 0 still yields the whole warning, so the
    // caller decides whether it is worth showing.
    QString cp949Warning(int count) const override
    {
        // The sign in the sentence is the Unicode replacement character itself, so that the user
        // can recognise it in the imported memos. "character(s)" covers one and many; a count of 3
        // gives "3 character(s)".
        return QStringLiteral("This file is not UTF-8 and was read as Korean (CP949); %1 character(s) could not be "
                              "read and appear as �. Check the memos, or save the file as UTF-8 and import it again.")
            .arg(count);
    }
    // Row 2 is named because the first row of the sample is not meant for the user's own data.
    QString sampleSaved() const override { return QStringLiteral("Sample saved (fill in from row 2)"); }
    QString couldNotExport() const override { return QStringLiteral("Could not export the file."); }
    QString resetErase() const override { return QStringLiteral("Reset / erase app"); }
    QString resetEraseSubtitle() const override { return QStringLiteral("Keep data & erase, or erase everything"); }
    QString howToErase() const override { return QStringLiteral("How do you want to erase?"); }
    QString keepDataErase() const override { return QStringLiteral("Keep data & erase"); }
    QString keepDataEraseSubtitle() const override
    {
        // Tells the user which password the later restore needs. keptBackupMessage() says the same
        // about the encryption, so both must change if that ever does.
        return QStringLiteral("Save a backup first; restore after reinstall with your master password");
    }
    QString eraseEverything() const override { return QStringLiteral("Erase everything"); }
    QString eraseEverythingSubtitle() const override
    {
        return QStringLiteral("Permanently delete all data and keys (cannot be undone)");
    }
    QString eraseEverythingConfirm() const override
    {
        // The last question before an erase that has no backup step, hence the plain statement
        // that it cannot be undone.
        return QStringLiteral("Permanently erase ALL data? This cannot be undone.");
    }
    QString keptBackupMessage() const override
    {
        return QStringLiteral("The retained backup is encrypted with your master password.");
    }
    QString backupSavedResetting() const override { return QStringLiteral("Backup saved. Resetting the app now."); }
    QString destinationErased() const override
    {
        // Ends with the assurance that nothing was erased, so it may be shown only while no data
        // has been touched.
        return QStringLiteral("Choose a place outside the app's data folder: erasing would delete a backup saved "
                              "there. Nothing was erased.");
    }
    QString sectionCloud() const override { return QStringLiteral("Cloud auto-backup"); }
    QString googleDrive() const override { return QStringLiteral("Google Drive"); }
    QString cloudNotSetUp() const override { return QStringLiteral("Desktop sign-in isn't set up yet in this build"); }
    QString sectionPasquet() const override { return QStringLiteral("Pasquet (browser vault)"); }
    QString pasquetServer() const override { return QStringLiteral("Pasquet local server"); }
    QString pasquetOff() const override
    {
        return QStringLiteral("Off — data stays on this device only; nothing is sent to any server");
    }
    QString pasquetRunning() const override
    {
        return QStringLiteral("Running — open site shortcuts and copy IDs/passwords in your browser");
    }
    QString portTaken() const override
    {
        // The port number is fixed in the text here and again in portTakenAtStart(); a different
        // port means editing both. The second sentence says "may", since an occupied port is only
        // the likely cause.
        return QStringLiteral("Port 8787 is unavailable. Another program may be using it.");
    }
    QString openPasquet() const override { return QStringLiteral("Open Pasquet in browser"); }
    QString startWithApp() const override { return QStringLiteral("Start with the app"); }
    QString sectionAbout() const override { return QStringLiteral("About"); }
    QString aboutTagline() const override { return QStringLiteral("Local-only · no server · end-to-end encrypted"); }
    QString emailDeveloper() const override { return QStringLiteral("Email the developer"); }
    QString version() const override { return QStringLiteral("Version"); }
    QString licenses() const override { return QStringLiteral("Open-source licenses"); }
    QString externalLink() const override { return QStringLiteral("External link"); }
    QString teamCaption(const QString &value) const override
    {
        // The separator and its blanks belong to the literal, so the value must come without
        // leading punctuation.
        return QStringLiteral("The team behind Zevrin · ") + value;
    }
    QString companyCaption() const override { return QStringLiteral("Explore more services from our company"); }
    QString sectionApp() const override { return QStringLiteral("App"); }
    QString exit() const override { return QStringLiteral("Exit"); }
    QString exitSubtitle() const override { return QStringLiteral("Locks and quits the app"); }
    QString exitConfirm() const override { return QStringLiteral("This locks the vault and quits the app. Continue?"); }
    QString noLicenses() const override { return QStringLiteral("No licence texts are bundled with this build."); }
    // An identifier such as "MIT" gives "License: MIT".
    QString licenseName(const QString &spdx) const override { return QStringLiteral("License: %1").arg(spdx); }
    QString licenseTextAt(const QString &path) const override
    {
        return QStringLiteral("Full license text: %1").arg(path);
    }
    QString lunarCalendarKind() const override { return QStringLiteral("Lunar calendar"); }
    QString lunarChinese() const override { return QStringLiteral("Chinese"); }
    QString lunarKorean() const override { return QStringLiteral("Korean"); }
    QString lunarVietnamese() const override { return QStringLiteral("Vietnamese"); }
    QString cloudAutoBackup() const override { return QStringLiteral("Auto-backup"); }
    QString cloudAutoBackupSubtitle() const override
    {
        return QStringLiteral("When on, uploads encrypted backups to your own cloud");
    }
    QString notConnected() const override { return QStringLiteral("Not connected"); }
    QString disconnect() const override { return QStringLiteral("Disconnect"); }
    QString connect() const override { return QStringLiteral("Connect"); }
    QString uploadNow() const override { return QStringLiteral("Upload now"); }
    QString never() const override { return QStringLiteral("Never"); }
    QString statusUploading() const override { return QStringLiteral("Uploading…"); }
    QString statusSuccess() const override { return QStringLiteral("Success"); }
    QString restoreFromCloud() const override { return QStringLiteral("Restore from cloud"); }
    QString enableCloudTitle() const override { return QStringLiteral("Enable cloud auto-backup"); }
    QString enableCloudText() const override
    {
        // Asks for consent before uploads begin, so it has to name where the files go and in what
        // form they travel.
        return QStringLiteral("Encrypted backup files will be uploaded to your own cloud (Google Drive). Zevrin uses "
                              "no server of its own, and data is transferred only in encrypted form. Continue?");
    }
    QString enable() const override { return QStringLiteral("Enable"); }
    QString couldntConnect() const override { return QStringLiteral("Couldn't connect the account"); }
    QString noCloudBackups() const override { return QStringLiteral("No backups in the cloud"); }

    QString vaultTooLargeForBackup(int limitMb) const override
    {
        // The limit comes in as a number, so this sentence follows the real limit without an edit:
        // 64 gives "more than 64 MB". It counts text and not attachments, which is why the advice
        // is to shorten or delete entries.
        return QStringLiteral("The vault is too large to back up: the text of its memos and entries takes more than "
                              "%1 MB. Shorten or delete some of them, then try again.")
            .arg(limitMb);
    }
    QString damagedAttachmentTitle() const override { return QStringLiteral("Damaged attachment"); }
    QString damagedAttachmentQuestion(const QString &fileName) const override
    {
        // The file is named in the first sentence, but the question speaks of attachments in the
        // plural because agreeing leaves out all that cannot be read. The name "a.pdf" appears in
        // quotation marks.
        return QStringLiteral("The attachment \"%1\" can't be read: its file is damaged. Back up everything else and "
                              "leave out the attachments that can't be read?")
            .arg(fileName);
    }
    // "them" refers back to the attachments in damagedAttachmentQuestion(), so the label makes
    // sense only beside that question.
    QString backUpWithoutDamaged() const override { return QStringLiteral("Back up without them"); }
    QString backupSavedLeftOut(const QString &fileNames) const override
    {
        // The list is inserted as one text. Two files joined with listSeparator() give "Backup
        // saved without the damaged attachments: a.pdf, b.png".
        return QStringLiteral("Backup saved without the damaged attachments: %1").arg(fileNames);
    }
    QString statusDoneLeftOut(const QString &fileNames) const override
    {
        // Starts with "Done" like statusDone(), so the user sees that the backup succeeded before
        // reading what is missing from it.
        return QStringLiteral("Done — damaged attachments left out: %1").arg(fileNames);
    }
    // Includes the blank after the comma, so names are joined without adding one.
    QString listSeparator() const override { return QStringLiteral(", "); }
    QString statusUploadedOldKept() const override
    {
        // Puts "Uploaded" first to make clear that the new backup exists; the old files simply
        // stay in place.
        return QStringLiteral("Uploaded; old backups could not be removed");
    }
    QString statusKeyringTimedOut() const override
    {
        // The waiting time of a minute is part of the sentence and has to match the timeout in
        // use.
        return QStringLiteral("Failed: the system keyring did not answer within a minute. Unlock it and try again.");
    }
    QString pasquetLocksWithApp() const override
    {
        // Explains a side effect the user might not expect: locking the app ends access in the
        // browser too, and the master password is needed again there.
        return QStringLiteral(
            "Locking Zevrin also locks the browser page; it then asks for the master password again.");
    }
    QString portTakenAtStart() const override
    {
        // Goes further than portTaken(): it warns that the page answering at that address belongs
        // to a different program, where a master password must not be typed.
        return QStringLiteral("Browser access did not start: another program is using port 8787. The page at "
                              "http://127.0.0.1:8787 is not Zevrin's; do not enter your master password there.");
    }
    QString portTakenNotificationTitle() const override
    {
        // Kept short as the heading of a system notification; the reason and the warning stand in
        // portTakenAtStart().
        return QStringLiteral("Zevrin browser access did not start");
    }
    QString twoFactorOffSubtitle() const override
    {
        // Points to biometric unlock as the way to get the check, so it should use the same name
        // as biometricUnlock().
        return QStringLiteral("Off: passwords are shown without a check. Turn on biometric unlock to require one");
    }
    QString masterPasswordRulesNotMet() const override
    {
        // "above" assumes that the list of rules is displayed over this line; placed elsewhere,
        // the sentence would point to nothing.
        return QStringLiteral("Meet every rule above to use this password.");
    }
    QString keptBackupLeavesOut() const override
    {
        // Lists both what returns after a restore and what does not. A setting that is added to
        // the backup, or left out of it, has to be moved in this text too, or the user erases with
        // a wrong expectation.
        return QStringLiteral(
            "The backup keeps your memos, schedule, archive and categories. It doesn't keep the password hint, the "
            "automatic backup, the cloud backup or browser access settings: set them up again after restoring.");
    }
};

} // namespace zevrin
