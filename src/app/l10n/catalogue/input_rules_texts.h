#pragma once

#include <QString>

namespace zevrin {

// Messages of the input rules: the password hint and attachment files.
// Part of AppLocalizations; one implementation per language beside this file.
class InputRuleTexts
{
public:
    virtual ~InputRuleTexts() = default;

    [[nodiscard]] virtual QString exceedsLimitMb(int megabytes) const = 0;
    [[nodiscard]] virtual QString hintErrorEmpty() const = 0;
    [[nodiscard]] virtual QString hintErrorInvalidChars() const = 0;
    [[nodiscard]] virtual QString hintErrorTooShortKo() const = 0;
    [[nodiscard]] virtual QString hintErrorTooShortEn() const = 0;
    [[nodiscard]] virtual QString imagesMustBeJpgOrPng() const = 0;
    [[nodiscard]] virtual QString unsupportedFileFormat() const = 0;
};

} // namespace zevrin
