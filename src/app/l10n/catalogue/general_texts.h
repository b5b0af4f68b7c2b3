#pragma once

#include <QString>

namespace zevrin {

// Texts used all over the interface: the window, common buttons and prompts.
// Part of AppLocalizations; one implementation per language beside this file.
class GeneralTexts
{
public:
    virtual ~GeneralTexts() = default;

    [[nodiscard]] virtual QString appTitle() const = 0;    // window and task title
    [[nodiscard]] virtual QString productName() const = 0; // title of splash, unlock screen, rail
    [[nodiscard]] virtual QString cancel() const = 0;
    [[nodiscard]] virtual QString ok() const = 0;
    [[nodiscard]] virtual QString close() const = 0;
    [[nodiscard]] virtual QString language() const = 0;
    [[nodiscard]] virtual QString systemDefault() const = 0;
    [[nodiscard]] virtual QString showPassword() const = 0;
    [[nodiscard]] virtual QString hidePassword() const = 0;
    [[nodiscard]] virtual QString password() const = 0;
    [[nodiscard]] virtual QString enterAtLeastChars(int count) const = 0;
    [[nodiscard]] virtual QString importedMemos(int count) const = 0;
    [[nodiscard]] virtual QString afterMinutes(int minutes) const = 0;
};

} // namespace zevrin
