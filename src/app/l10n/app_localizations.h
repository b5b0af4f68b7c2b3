#pragma once

#include <QString>

namespace zevrin {

// The texts of the interface in one language. Every message is a pure virtual member, so a
// language variant that lacks a translation does not compile. Messages with a value in them are
// functions of that value, because languages place numbers and names differently.
//
// When you add a message here, add it to all four variants and to the message table of
// tests/ui/test_app_localizations.cpp, which checks that no variant leaves it empty or English.
class AppLocalizations
{
public:
    virtual ~AppLocalizations() = default;

    [[nodiscard]] virtual QString localeName() const = 0; // "en", "ko", "ja", "vi"

    // --- brand; the same in every language ---
    [[nodiscard]] static QString brandKoreanName();
    [[nodiscard]] static QString brandWordmark();     // "ZEVRIN"
    [[nodiscard]] static QString brandBadgeCaption(); // "ZEVRIN?"
    [[nodiscard]] static QString requiredMark();      // " *" after a mandatory field's label
    // Each language is offered under its own name, whatever the interface language is.
    [[nodiscard]] static QString languageName(const QString &code);

    // --- application ---
    [[nodiscard]] virtual QString appTitle() const = 0;    // window and task title
    [[nodiscard]] virtual QString productName() const = 0; // title of splash, unlock screen, rail
    [[nodiscard]] virtual QString cancel() const = 0;
    [[nodiscard]] virtual QString ok() const = 0;
    [[nodiscard]] virtual QString close() const = 0;
    [[nodiscard]] virtual QString language() const = 0;
    [[nodiscard]] virtual QString systemDefault() const = 0;
    [[nodiscard]] virtual QString showPassword() const = 0;
    [[nodiscard]] virtual QString hidePassword() const = 0;

    // --- splash ---
    [[nodiscard]] virtual QString splashTagline() const = 0;
    [[nodiscard]] virtual QString splashPrivacy() const = 0;

    // --- home ---
    [[nodiscard]] virtual QString navNotes() const = 0;
    [[nodiscard]] virtual QString navSchedule() const = 0;
    [[nodiscard]] virtual QString navArchive() const = 0;
    [[nodiscard]] virtual QString navSettings() const = 0;
    [[nodiscard]] virtual QString guideNotes() const = 0;
    [[nodiscard]] virtual QString guideSchedule() const = 0;
    [[nodiscard]] virtual QString guideArchive() const = 0;
    [[nodiscard]] virtual QString newBadge() const = 0;
    [[nodiscard]] virtual QString lock() const = 0;
    [[nodiscard]] virtual QString localVault() const = 0;
    [[nodiscard]] virtual QString sectionInPreparation() const = 0;

    // --- unlock screen ---
    [[nodiscard]] virtual QString setupIntro() const = 0;
    [[nodiscard]] virtual QString unlockIntro() const = 0;
    [[nodiscard]] virtual QString masterPassword() const = 0;
    [[nodiscard]] virtual QString confirmPassword() const = 0;
    [[nodiscard]] virtual QString passwordHint() const = 0;
    [[nodiscard]] virtual QString hintPlaceholder() const = 0;
    [[nodiscard]] virtual QString ruleMinLength() const = 0;
    [[nodiscard]] virtual QString ruleMixedCase() const = 0;
    [[nodiscard]] virtual QString ruleDigit() const = 0;
    [[nodiscard]] virtual QString ruleSymbol() const = 0;
    [[nodiscard]] virtual QString ruleHintLength() const = 0;
    [[nodiscard]] virtual QString ruleHintLettersOnly() const = 0;
    [[nodiscard]] virtual QString passwordsDontMatch() const = 0;
    [[nodiscard]] virtual QString getStarted() const = 0;
    [[nodiscard]] virtual QString restoreFromBackup() const = 0;
    [[nodiscard]] virtual QString setupWarning() const = 0;
    [[nodiscard]] virtual QString nonLatinWarning() const = 0;
    [[nodiscard]] virtual QString unlock() const = 0;
    [[nodiscard]] virtual QString retryIn(int seconds) const = 0;
    [[nodiscard]] virtual QString unlockWithBiometrics() const = 0;
    [[nodiscard]] virtual QString showHint() const = 0;
    [[nodiscard]] virtual QString noHintSaved() const = 0;
    [[nodiscard]] virtual QString stillCantRemember() const = 0;
    [[nodiscard]] virtual QString resetAppLink() const = 0;
    [[nodiscard]] virtual QString incorrectPassword() const = 0;
    [[nodiscard]] virtual QString biometricReason() const = 0;
    [[nodiscard]] virtual QString resetTitle() const = 0;
    [[nodiscard]] virtual QString resetWarning() const = 0;
    [[nodiscard]] virtual QString resetCloudNote() const = 0;
    [[nodiscard]] virtual QString resetTypePrompt(const QString &word) const = 0;
    [[nodiscard]] virtual QString resetConfirmWord() const = 0;
    [[nodiscard]] virtual QString permanentlyDelete() const = 0;
    [[nodiscard]] virtual QString resetComplete() const = 0;
    [[nodiscard]] virtual QString enterMasterPasswordTitle() const = 0;
    [[nodiscard]] virtual QString enterBackupPasswordMessage() const = 0;
    [[nodiscard]] virtual QString wrongBackupPassword() const = 0;
    [[nodiscard]] virtual QString couldntReadFile() const = 0;
    [[nodiscard]] virtual QString restoreFailed(const QString &error) const = 0;
    [[nodiscard]] virtual QString restoreUnavailable() const = 0;

    // --- passphrase dialog ---
    [[nodiscard]] virtual QString password() const = 0;
    [[nodiscard]] virtual QString enterAtLeastChars(int count) const = 0;

    // --- shared across screens ---
    [[nodiscard]] virtual QString importedMemos(int count) const = 0;
    [[nodiscard]] virtual QString afterMinutes(int minutes) const = 0;
    [[nodiscard]] virtual QString exceedsLimitMb(int megabytes) const = 0;
    [[nodiscard]] virtual QString hintErrorEmpty() const = 0;
    [[nodiscard]] virtual QString hintErrorInvalidChars() const = 0;
    [[nodiscard]] virtual QString hintErrorTooShortKo() const = 0;
    [[nodiscard]] virtual QString hintErrorTooShortEn() const = 0;
    [[nodiscard]] virtual QString imagesMustBeJpgOrPng() const = 0;
    [[nodiscard]] virtual QString unsupportedFileFormat() const = 0;
    [[nodiscard]] virtual QString eventBirthday() const = 0;
    [[nodiscard]] virtual QString eventAnniversary() const = 0;
    [[nodiscard]] virtual QString eventDueDate() const = 0;
    [[nodiscard]] virtual QString fieldTitle() const = 0;
    [[nodiscard]] virtual QString fieldSite() const = 0;
    [[nodiscard]] virtual QString fieldLoginId() const = 0;
    [[nodiscard]] virtual QString fieldNote() const = 0;
    [[nodiscard]] virtual QString fieldAttachments() const = 0;
    [[nodiscard]] virtual QString fieldImages() const = 0;
    [[nodiscard]] virtual QString fieldDate() const = 0;
};

} // namespace zevrin
