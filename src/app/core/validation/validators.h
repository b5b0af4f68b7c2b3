#pragma once

#include <QStringView>

#include <optional>

namespace zevrin {

// The checks of a master password candidate. Each is reported on its own so the setup screen can
// show one line per rule while the user types.
struct PwRules
{
    bool longEnough = false;  // at least 8 UTF-16 code units
    bool mixedCase = false;   // an ASCII lower-case and an ASCII upper-case letter
    bool hasDigit = false;    // an ASCII digit
    bool hasSymbol = false;   // one of ! @ # $ % ^ & * ( )
    bool allowedOnly = false; // empty, or only ASCII letters, digits and those ten symbols

    [[nodiscard]] bool allHold() const { return longEnough && mixedCase && hasDigit && hasSymbol && allowedOnly; }
};

// The checks of a password hint candidate.
struct HintRules
{
    bool lettersOnly = false; // non-empty; only ASCII letters, Hangul and white space
    bool longEnough = false;  // 4+ characters with Hangul, else 6+ (white space not counted)
};

// Why a hint is refused; the screens map each value to a message of the catalogue.
enum class HintError
{
    empty,
    invalidChars,
    tooShortKo,
    tooShortEn
};

// Rules for the master password and its hint.
class Validators
{
public:
    // The text is taken as typed (not trimmed).
    [[nodiscard]] static PwRules pwRules(QStringView text);
    [[nodiscard]] static HintRules hintRules(QStringView text);
    // None when the hint is acceptable.
    [[nodiscard]] static std::optional<HintError> passwordHint(QStringView text);

    // The symbols a master password may (and should) contain.
    static constexpr char16_t kPasswordSymbols[] = u"!@#$%^&*()";
    // Hints shorter than these (white space not counted) are refused.
    static constexpr int kMinHintLengthKo = 4;
    static constexpr int kMinHintLengthEn = 6;
    static constexpr int kMinPasswordLength = 8;
};

} // namespace zevrin
