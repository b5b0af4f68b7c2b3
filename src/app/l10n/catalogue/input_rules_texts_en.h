/*
 * Supplies the English messages for a rejected password hint or attachment. Only the size message
 * takes a value; other limits and formats are written into the text, so they have to be edited by
 * hand when the rules change.
 */
#pragma once

#include "l10n/catalogue/input_rules_texts.h"

namespace zevrin {

class InputRuleTextsEn : public virtual InputRuleTexts
{
public:
    QString exceedsLimitMb(int megabytes) const override
    {
        // Expects whole megabytes, not bytes: 20 gives "Exceeds the 20MB limit".
        return QStringLiteral("Exceeds the %1MB limit").arg(megabytes);
    }
    QString hintErrorEmpty() const override { return QStringLiteral("Please enter a password hint."); }
    QString hintErrorInvalidChars() const override
    {
        return QStringLiteral("The hint can't contain digits or symbols (letters only).");
    }
    // Ko and En in these two names refer to the script of the hint, not the interface language.
    QString hintErrorTooShortKo() const override
    {
        return QStringLiteral("Please make the hint at least 4 characters.");
    }
    QString hintErrorTooShortEn() const override
    {
        return QStringLiteral("Please make the hint at least 6 characters.");
    }
    QString imagesMustBeJpgOrPng() const override { return QStringLiteral("Images must be jpg or png"); }
    QString unsupportedFileFormat() const override
    {
        return QStringLiteral("Unsupported format (pdf, jpg, png, zip, rar only)");
    }
};

} // namespace zevrin
