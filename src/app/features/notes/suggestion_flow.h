#pragma once

#include "data/models/password_rule.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;

namespace zevrin {

class ClipboardGuard;
class Clock;
class LocalizationContext;

// The editor's "Suggest": reads the user's rule (asking to define one when there is none), asks for
// the base word when the rule does not keep it, renders the suggestion for the memo and shows it in
// a sheet from which it is copied or applied.
class SuggestionFlow
{
public:
    enum class SheetAnswer
    {
        dismissed,
        copy,
        apply
    };

    struct Inputs
    {
        LocalizationContext &l10n;
        ClipboardGuard &clipboard;
        const Clock &clock;
        std::optional<PasswordRule> rule;
        QString title;
        QString site; // empty unless the site panel is open
        std::optional<int> ruleYear;
        std::optional<int> ruleMonth;
        std::function<void()> openRuleScreen;
        std::function<void(const QString &)> showMessage;
    };

    struct Applied
    {
        QString password;
        int year = 0;
        int month = 1;
    };

    // Gives the suggestion when the user applied it; none in every other case.
    [[nodiscard]] static QCoro::Task<std::optional<Applied>> run(QWidget *parent, Inputs inputs);

    // What a test answers the suggestion sheet in advance (see ScriptedPrompts).
    using ScriptedAnswer = SheetAnswer;
};

} // namespace zevrin
