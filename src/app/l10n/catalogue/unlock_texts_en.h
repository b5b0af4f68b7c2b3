/*
 * Supplies the English wording for first setup, unlocking with its hint and biometric options,
 * resetting, and restoring a backup. Most texts are fixed literals; three methods insert a
 * caller's number, word or error. The password and hint limits are written out as text, so they
 * inform the user but enforce nothing.
 */
#pragma once

#include "l10n/catalogue/unlock_texts.h"

namespace zevrin {

// Virtual inheritance lets a class that combines this with others deriving virtually from
// UnlockTexts share one such base, for which these overrides count.
class UnlockTextsEn : public virtual UnlockTexts
{
public:
    QString setupIntro() const override
    {
        return QStringLiteral("First time here? Set the password you'll use and a password hint.");
    }
    QString unlockIntro() const override { return QStringLiteral("Unlock with your master password."); }
    QString masterPassword() const override { return QStringLiteral("Master password"); }
    QString confirmPassword() const override { return QStringLiteral("Confirm password"); }
    QString passwordHint() const override { return QStringLiteral("Password hint"); }
    // The example obeys the hint rules listed below: 23 Latin letters, above the minimum of 6,
    // with no digits or symbols.
    QString hintPlaceholder() const override { return QStringLiteral("e.g., wheremyhometownissuyuri"); }
    // The 8 is part of the literal, so a changed minimum has to be edited here too.
    QString ruleMinLength() const override { return QStringLiteral("At least 8 characters"); }
    QString ruleMixedCase() const override { return QStringLiteral("Upper and lower case letters"); }
    QString ruleDigit() const override { return QStringLiteral("Includes a number"); }
    // The % is an ordinary character here because arg() is not called on this string.
    QString ruleSymbol() const override { return QStringLiteral("Includes a symbol !@#$%^&*()"); }
    // Hangul and Latin hints have different minimums, 4 and 6, matching the two too-short messages
    // in InputRuleTextsEn.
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
        // Points to the keyboard language as the likely cause, since a masked field may not show
        // which script is being typed.
        return QStringLiteral("Passwords use Latin characters. Check your keyboard input language.");
    }
    QString unlock() const override { return QStringLiteral("Unlock"); }
    // 5 gives "Retry in 5s". The abbreviated unit avoids separate singular and plural forms.
    QString retryIn(int seconds) const override { return QStringLiteral("Retry in %1s").arg(seconds); }
    QString unlockWithBiometrics() const override { return QStringLiteral("Unlock with biometrics"); }
    QString showHint() const override { return QStringLiteral("Show hint"); }
    QString noHintSaved() const override { return QStringLiteral("No hint saved."); }
    QString stillCantRemember() const override { return QStringLiteral("Still can't remember?"); }
    QString resetAppLink() const override { return QStringLiteral("Reset app and start over"); }
    QString incorrectPassword() const override { return QStringLiteral("Incorrect password."); }
    // The product name is written out here, so a rename has to touch this text as well.
    QString biometricReason() const override { return QStringLiteral("Unlock Zevrin"); }
    QString resetTitle() const override { return QStringLiteral("Reset the app?"); }
    QString resetWarning() const override
    {
        // The first literal ends in a space so that "be" and "recovered" stay apart after joining.
        return QStringLiteral("All notes, files, rules and settings are permanently deleted and cannot be "
                              "recovered.");
    }
    QString resetCloudNote() const override
    {
        // Qualifies resetWarning(): the permanent deletion it announces does not extend to the
        // encrypted cloud backup.
        return QStringLiteral("If cloud auto-backup is on, the encrypted backup in the cloud will remain.");
    }
    QString resetTypePrompt(const QString &word) const override
    {
        // The quotes mark the word and are not to be typed: DELETE gives To continue, type
        // "DELETE" below.
        return QStringLiteral("To continue, type \"%1\" below.").arg(word);
    }
    QString resetConfirmWord() const override { return QStringLiteral("DELETE"); }
    QString permanentlyDelete() const override { return QStringLiteral("Permanently delete"); }
    QString resetComplete() const override { return QStringLiteral("Reset complete. Start fresh."); }
    QString enterMasterPasswordTitle() const override { return QStringLiteral("Enter master password"); }
    QString enterBackupPasswordMessage() const override
    {
        // Asks for the password that belongs to the backup, so the user does not assume a newly
        // chosen one is meant.
        return QStringLiteral("Enter the master password of the retained backup.");
    }
    QString wrongBackupPassword() const override { return QStringLiteral("Wrong backup password"); }
    QString couldntReadFile() const override { return QStringLiteral("Couldn't read the file"); }
    // Plain concatenation keeps any % in the error as it is. An empty error leaves just the prefix
    // with its colon and space.
    QString restoreFailed(const QString &error) const override { return QStringLiteral("Restore failed: ") + error; }
};

} // namespace zevrin
