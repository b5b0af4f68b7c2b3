/*
 * Holds the English wording for the texts shared across the interface, as overrides ready to be
 * inherited by a full localization class.
 */
#pragma once

#include "l10n/catalogue/general_texts.h"

namespace zevrin {

// Virtual inheritance lets a class that also reaches GeneralTexts by another virtual path share a
// single base object, so these overrides fill its pure virtuals there too.
class GeneralTextsEn : public virtual GeneralTexts
{
public:
    QString appTitle() const override { return QStringLiteral("Zevrin"); }
    QString productName() const override { return QStringLiteral("Zevrin"); }
    QString cancel() const override { return QStringLiteral("Cancel"); }
    QString ok() const override { return QStringLiteral("OK"); }
    QString close() const override { return QStringLiteral("Close"); }
    QString language() const override { return QStringLiteral("Language"); }
    QString systemDefault() const override { return QStringLiteral("System default"); }
    QString showPassword() const override { return QStringLiteral("Show password"); }
    QString hidePassword() const override { return QStringLiteral("Hide password"); }
    QString password() const override { return QStringLiteral("Password"); }
    QString enterAtLeastChars(int count) const override
    {
        // The count is the minimum length itself: 8 gives "Enter at least 8 characters".
        return QStringLiteral("Enter at least %1 characters").arg(count);
    }
    // The "(s)" serves one and many without a branch.
    QString importedMemos(int count) const override { return QStringLiteral("Imported %1 memo(s)").arg(count); }
    QString afterMinutes(int minutes) const override { return QStringLiteral("After %1 min").arg(minutes); }
};

} // namespace zevrin
