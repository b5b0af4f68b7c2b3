/*
 * English wording for the set-up form, reached through SetupFormTexts::of; the class holds no
 * state and builds both sentences from fixed literals.
 */
#pragma once

#include "l10n/unlock/setup_form_texts.h"

namespace zevrin {

class SetupFormTextsEn : public SetupFormTexts
{
public:
    QString passwordCharsNotAllowed() const override
    {
        // The symbols named here must stay the same set as in the other languages; the full stop
        // after the closing parenthesis ends the sentence and is not one of them.
        return QStringLiteral("The password can only contain English letters, numbers and the symbols !@#$%^&*(). "
                              "Remove any other character, such as a space or a hyphen (-).");
    }
    QString restoreLeavesOut() const override
    {
        return QStringLiteral("A backup doesn't bring back the password hint, the automatic backup, the cloud backup "
                              "or browser access settings: set them up again afterwards.");
    }
};

} // namespace zevrin
