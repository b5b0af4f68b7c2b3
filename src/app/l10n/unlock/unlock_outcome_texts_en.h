/*
 * English messages for the ways an unlock or set-up can fail. Each one tells the user what is
 * wrong and which step keeps the vault, so the messages are not interchangeable. Most are fixed
 * literals; setupFailed and browserCausedWait add values from the caller.
 */
#pragma once

#include "l10n/unlock/unlock_outcome_texts.h"

namespace zevrin {

class UnlockOutcomeTextsEn : public UnlockOutcomeTexts
{
public:
    QString tooManyAttempts() const override { return QStringLiteral("Too many wrong passwords. Please wait."); }
    QString keyFileMissing() const override
    {
        // Points to a copy of the data folder and warns about resetting, since a reset would
        // delete the vault that the returned key file could still open.
        return QStringLiteral("The key file \"keyfile.json\" is missing, so the vault can't be opened. Put it back "
                              "from a copy of the data folder; resetting the app would delete the vault.");
    }
    QString keyFileDamaged() const override
    {
        return QStringLiteral("The key file \"keyfile.json\" is damaged, so your password couldn't be checked. Put "
                              "it back from a copy of the data folder; resetting the app would delete the vault.");
    }
    QString vaultDamaged() const override
    {
        // States that the password is correct, so it fits only once the password has been checked
        // against the key file; keyFileDamaged covers the case where that check was impossible.
        return QStringLiteral("Your password is correct, but the vault file \"vault.enc\" can't be read. It may be "
                              "damaged; restore it from a backup.");
    }
    QString leftoverVault() const override
    {
        return QStringLiteral("The data folder already holds a vault file \"vault.enc\" without its key file. Move "
                              "it away, or put \"keyfile.json\" back, before setting up a new vault.");
    }
    // The error is appended rather than filled in with arg(), so a percent sign in it stays as it
    // is. An empty error leaves just the prefix.
    QString setupFailed(const QString &error) const override { return QStringLiteral("Set-up failed: ") + error; }
    QString browserCausedWait(int browser, int total) const override
    {
        // arg() replaces the lowest-numbered marker left, so browser must be passed before total:
        // 3 and 5 give "3 of the 5 failed attempts".
        return QStringLiteral("%1 of the %2 failed attempts came from the browser page (browser access). If that was "
                              "not you, stop browser access.")
            .arg(browser)
            .arg(total);
    }
    QString stopBrowserAccess() const override { return QStringLiteral("Stop browser access"); }
};

} // namespace zevrin
