#pragma once

#include "data/models/password_entry.h"
#include "data/models/password_rule.h"

#include <QString>

#include <optional>

namespace zevrin {

class Clock;

// What a suggestion takes from the memo: a short word for the site, and the year and month whose
// digits the rule uses.
struct SuggestContext
{
    QString siteToken; // never empty
    int year = 0;
    int month = 1; // 1 to 12

    // The token comes from the site address, or from the title when the address is blank. A memo
    // that has had a suggestion applied keeps its year and month, so it keeps producing the same
    // digits in later months; otherwise the clock's current year and month are used.
    [[nodiscard]] static SuggestContext fromEntry(const QString &title, const QString &url, std::optional<int> ruleYear,
                                                  std::optional<int> ruleMonth, const Clock &clock);
    [[nodiscard]] static SuggestContext fromEntry(const PasswordEntry &memo, const Clock &clock);

    // The first run of a-z in the lower-cased site (after any scheme and "www."), else "x".
    [[nodiscard]] static QString deriveToken(const QString &url, const QString &title);

    friend bool operator==(const SuggestContext &, const SuggestContext &) = default;
};

struct SuggestResult
{
    QString password;
    bool adjusted = false; // the policy had to change the composed text

    friend bool operator==(const SuggestResult &, const SuggestResult &) = default;
};

// Renders the user's password rule for one memo. Deterministic: the same rule, base word, site and
// month always give the same suggestion. Lengths and positions are UTF-16 code units.
class PasswordSuggester
{
public:
    // `baseWord` is what the user typed, used only while the rule does not store its base word.
    // Throws std::invalid_argument when the rule does not store the base word and none is given.
    [[nodiscard]] static SuggestResult generate(const PasswordRule &rule, const SuggestContext &context,
                                                const std::optional<QString> &baseWord);

    // The word with the letter at the chosen position in upper case.
    [[nodiscard]] static QString applyUpper(const QString &word, CasePos position);
    [[nodiscard]] static QString renderDigits(const RuleSegment &segment, const SuggestContext &context);
    [[nodiscard]] static QString renderSite(const RuleSegment &segment, const QString &siteToken);
    // Adds what is missing of digit, symbol, upper- and lower-case letter, then pads to minLength.
    [[nodiscard]] static SuggestResult applyPolicy(const QString &text, const PasswordRule &rule,
                                                   const SuggestContext &context);
    // The symbol of the first special segment that has one, else "@".
    [[nodiscard]] static QString defaultSymbol(const PasswordRule &rule);

    // Message of the error thrown when the base word is missing.
    static constexpr char kBaseWordRequired[] = "BASE word required when storeBase is off";
};

} // namespace zevrin
