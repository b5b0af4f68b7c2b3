#pragma once

#include "l10n/app_localizations.h"

namespace zevrin {

// English, also the fallback language.
class AppLocalizationsEn : public AppLocalizations
{
public:
    QString localeName() const override { return QStringLiteral("en"); }

    QString appTitle() const override { return QStringLiteral("Zevrin"); }
    QString productName() const override { return QStringLiteral("Zevrin"); }
    QString cancel() const override { return QStringLiteral("Cancel"); }
    QString ok() const override { return QStringLiteral("OK"); }
    QString close() const override { return QStringLiteral("Close"); }
    QString language() const override { return QStringLiteral("Language"); }
    QString systemDefault() const override { return QStringLiteral("System default"); }
    QString showPassword() const override { return QStringLiteral("Show password"); }
    QString hidePassword() const override { return QStringLiteral("Hide password"); }

    QString splashTagline() const override { return QStringLiteral("That thing you forget — all in one place."); }
    QString splashPrivacy() const override { return QStringLiteral("Your data stays only on this device."); }

    QString navNotes() const override { return QStringLiteral("Notes"); }
    QString navSchedule() const override { return QStringLiteral("Schedule"); }
    QString navArchive() const override { return QStringLiteral("Archive"); }
    QString navSettings() const override { return QStringLiteral("Settings"); }
    QString guideNotes() const override
    {
        return QStringLiteral("Stores your site IDs, sign-up methods (Gmail, Facebook, Apple, Naver, Kakao, etc.), "
                              "and password hints.");
    }
    QString guideSchedule() const override { return QStringLiteral("Saves birthdays, anniversaries, and due dates."); }
    QString guideArchive() const override
    {
        return QStringLiteral("Keeps sign-up confirmation screenshots, application documents, and more.");
    }
    QString newBadge() const override { return QStringLiteral("NEW"); }
    QString lock() const override { return QStringLiteral("Lock"); }
    QString localVault() const override { return QStringLiteral("Local vault"); }
    QString sectionInPreparation() const override { return QStringLiteral("This section is being prepared."); }

    QString setupIntro() const override
    {
        return QStringLiteral("First time here? Set the password you'll use and a password hint.");
    }
    QString unlockIntro() const override { return QStringLiteral("Unlock with your master password."); }
    QString masterPassword() const override { return QStringLiteral("Master password"); }
    QString confirmPassword() const override { return QStringLiteral("Confirm password"); }
    QString passwordHint() const override { return QStringLiteral("Password hint"); }
    QString hintPlaceholder() const override { return QStringLiteral("e.g., wheremyhometownissuyuri"); }
    QString ruleMinLength() const override { return QStringLiteral("At least 8 characters"); }
    QString ruleMixedCase() const override { return QStringLiteral("Upper and lower case letters"); }
    QString ruleDigit() const override { return QStringLiteral("Includes a number"); }
    QString ruleSymbol() const override { return QStringLiteral("Includes a symbol !@#$%^&*()"); }
    QString ruleHintLength() const override { return QStringLiteral("Korean 4+ chars or English 6+ chars"); }
    QString ruleHintLettersOnly() const override { return QStringLiteral("No digits or symbols"); }
    QString passwordsDontMatch() const override { return QStringLiteral("The passwords don't match."); }
    QString getStarted() const override { return QStringLiteral("Get started"); }
    QString restoreFromBackup() const override { return QStringLiteral("Restore from backup"); }
    QString setupWarning() const override
    {
        return QStringLiteral("⚠️ The master password can't be recovered. If you forget it, only the hint is "
                              "available.");
    }
    QString nonLatinWarning() const override
    {
        return QStringLiteral("Passwords use Latin characters. Check your keyboard input language.");
    }
    QString unlock() const override { return QStringLiteral("Unlock"); }
    QString retryIn(int seconds) const override { return QStringLiteral("Retry in %1s").arg(seconds); }
    QString unlockWithBiometrics() const override { return QStringLiteral("Unlock with biometrics"); }
    QString showHint() const override { return QStringLiteral("Show hint"); }
    QString noHintSaved() const override { return QStringLiteral("No hint saved."); }
    QString stillCantRemember() const override { return QStringLiteral("Still can't remember?"); }
    QString resetAppLink() const override { return QStringLiteral("Reset app and start over"); }
    QString incorrectPassword() const override { return QStringLiteral("Incorrect password."); }
    QString biometricReason() const override { return QStringLiteral("Unlock Zevrin"); }
    QString resetTitle() const override { return QStringLiteral("Reset the app?"); }
    QString resetWarning() const override
    {
        return QStringLiteral("All notes, files, rules and settings are permanently deleted and cannot be "
                              "recovered.");
    }
    QString resetCloudNote() const override
    {
        return QStringLiteral("If cloud auto-backup is on, the encrypted backup in the cloud will remain.");
    }
    QString resetTypePrompt(const QString &word) const override
    {
        return QStringLiteral("To continue, type \"%1\" below.").arg(word);
    }
    QString resetConfirmWord() const override { return QStringLiteral("DELETE"); }
    QString permanentlyDelete() const override { return QStringLiteral("Permanently delete"); }
    QString resetComplete() const override { return QStringLiteral("Reset complete. Start fresh."); }
    QString enterMasterPasswordTitle() const override { return QStringLiteral("Enter master password"); }
    QString enterBackupPasswordMessage() const override
    {
        return QStringLiteral("Enter the master password of the retained backup.");
    }
    QString wrongBackupPassword() const override { return QStringLiteral("Wrong backup password"); }
    QString couldntReadFile() const override { return QStringLiteral("Couldn't read the file"); }
    QString restoreFailed(const QString &error) const override
    {
        return QStringLiteral("Restore failed: ") + error;
    }
    QString restoreUnavailable() const override
    {
        return QStringLiteral("not available in this version yet");
    }

    QString password() const override { return QStringLiteral("Password"); }
    QString enterAtLeastChars(int count) const override
    {
        return QStringLiteral("Enter at least %1 characters").arg(count);
    }

    QString importedMemos(int count) const override { return QStringLiteral("Imported %1 memo(s)").arg(count); }
    QString afterMinutes(int minutes) const override { return QStringLiteral("After %1 min").arg(minutes); }
    QString exceedsLimitMb(int megabytes) const override
    {
        return QStringLiteral("Exceeds the %1MB limit").arg(megabytes);
    }
    QString hintErrorEmpty() const override { return QStringLiteral("Please enter a password hint."); }
    QString hintErrorInvalidChars() const override
    {
        return QStringLiteral("The hint can't contain digits or symbols (letters only).");
    }
    QString hintErrorTooShortKo() const override { return QStringLiteral("Please make the hint at least 4 characters."); }
    QString hintErrorTooShortEn() const override { return QStringLiteral("Please make the hint at least 6 characters."); }
    QString imagesMustBeJpgOrPng() const override { return QStringLiteral("Images must be jpg or png"); }
    QString unsupportedFileFormat() const override
    {
        return QStringLiteral("Unsupported format (pdf, jpg, png, zip, rar only)");
    }
    QString eventBirthday() const override { return QStringLiteral("Birthday"); }
    QString eventAnniversary() const override { return QStringLiteral("Anniversary"); }
    QString eventDueDate() const override { return QStringLiteral("Due date"); }
    QString fieldTitle() const override { return QStringLiteral("Title"); }
    QString fieldSite() const override { return QStringLiteral("Site"); }
    QString fieldLoginId() const override { return QStringLiteral("Login ID"); }
    QString fieldNote() const override { return QStringLiteral("Notes"); }
    QString fieldAttachments() const override { return QStringLiteral("Attachments"); }
    QString fieldImages() const override { return QStringLiteral("Images"); }
    QString fieldDate() const override { return QStringLiteral("Date"); }
};

} // namespace zevrin
