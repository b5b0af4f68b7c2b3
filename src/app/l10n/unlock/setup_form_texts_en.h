#pragma once

#include "l10n/unlock/setup_form_texts.h"

namespace zevrin {

class SetupFormTextsEn : public SetupFormTexts
{
public:
    QString passwordCharsNotAllowed() const override
    {
        return QStringLiteral("The password can only contain English letters, numbers and the symbols !@#$%^&*(). "
                              "Remove any other character, such as a space or a hyphen (-).");
    }
};

} // namespace zevrin
