/*
 * Defines the language-neutral interface for the wording of setup, unlocking, reset and restore.
 * Every text is a pure virtual method, so a class that leaves one out stays abstract and can't be
 * created. Most take no argument; where a value is passed in, the implementation decides where it
 * stands in the sentence.
 */
#pragma once

#include <QString>

namespace zevrin {

// The unlock screen in both modes, its hint box and the reset confirmation.
// Part of AppLocalizations; one implementation per language beside this file.
class UnlockTexts
{
public:
    // Lets an implementation be deleted through a pointer to this base.
    virtual ~UnlockTexts() = default;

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
    // Takes whole seconds and returns one fixed moment, so a countdown has to ask again for each
    // new value.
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
    // The word comes from the caller, not from resetConfirmWord(), so prompt and check agree only
    // if the caller uses the same word for both.
    [[nodiscard]] virtual QString resetTypePrompt(const QString &word) const = 0;
    // Differs by language, DELETE in English and 削除 in Japanese, so input can't be compared with
    // one constant.
    [[nodiscard]] virtual QString resetConfirmWord() const = 0;
    [[nodiscard]] virtual QString permanentlyDelete() const = 0;
    [[nodiscard]] virtual QString resetComplete() const = 0;
    [[nodiscard]] virtual QString enterMasterPasswordTitle() const = 0;
    [[nodiscard]] virtual QString enterBackupPasswordMessage() const = 0;
    [[nodiscard]] virtual QString wrongBackupPassword() const = 0;
    [[nodiscard]] virtual QString couldntReadFile() const = 0;
    // The error is inserted as given and is not translated here.
    [[nodiscard]] virtual QString restoreFailed(const QString &error) const = 0;
};

} // namespace zevrin
