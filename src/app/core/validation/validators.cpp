#include "core/validation/validators.h"

#include <QChar>

namespace zevrin {

namespace {

bool isAsciiLower(char16_t c)
{
    return c >= u'a' && c <= u'z';
}
bool isAsciiUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}
bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isPasswordSymbol(char16_t c)
{
    for (const char16_t symbol : Validators::kPasswordSymbols) {
        if (symbol != 0 && symbol == c)
            return true;
    }
    return false;
}

// Compatibility jamo (what a Korean keyboard produces mid-syllable) and the precomposed syllables.
bool isHangul(char16_t c)
{
    return (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7A3);
}

bool isHintCharacter(char16_t c)
{
    return isAsciiLower(c) || isAsciiUpper(c) || isHangul(c) || QChar::isSpace(c);
}

struct HintFacts
{
    bool emptyWhenTrimmed = true;
    bool onlyHintCharacters = true;
    bool containsHangul = false;
    qsizetype lengthWithoutSpace = 0;
};

HintFacts hintFacts(QStringView text)
{
    HintFacts facts;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!isHintCharacter(c))
            facts.onlyHintCharacters = false;
        if (isHangul(c))
            facts.containsHangul = true;
        if (!QChar::isSpace(c)) {
            ++facts.lengthWithoutSpace;
            facts.emptyWhenTrimmed = false;
        }
    }
    return facts;
}

bool longEnough(const HintFacts &facts)
{
    // A hint that mixes Hangul and Latin letters is held to the Hangul limit: one syllable carries
    // about as much as two or three Latin letters.
    const int minimum = facts.containsHangul ? Validators::kMinHintLengthKo : Validators::kMinHintLengthEn;
    return facts.lengthWithoutSpace >= minimum;
}

} // namespace

PwRules Validators::pwRules(QStringView text)
{
    PwRules rules;
    rules.longEnough = text.size() >= kMinPasswordLength;
    bool hasLower = false;
    bool hasUpper = false;
    rules.allowedOnly = true;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        hasLower = hasLower || isAsciiLower(c);
        hasUpper = hasUpper || isAsciiUpper(c);
        rules.hasDigit = rules.hasDigit || isAsciiDigit(c);
        const bool symbol = isPasswordSymbol(c);
        rules.hasSymbol = rules.hasSymbol || symbol;
        if (!(isAsciiLower(c) || isAsciiUpper(c) || isAsciiDigit(c) || symbol))
            rules.allowedOnly = false;
    }
    rules.mixedCase = hasLower && hasUpper;
    return rules;
}

HintRules Validators::hintRules(QStringView text)
{
    const HintFacts facts = hintFacts(text);
    HintRules rules;
    rules.lettersOnly = !facts.emptyWhenTrimmed && facts.onlyHintCharacters;
    rules.longEnough = facts.lengthWithoutSpace > 0 && longEnough(facts);
    return rules;
}

std::optional<HintError> Validators::passwordHint(QStringView text)
{
    // Leading and trailing white space never counts, so the facts of the whole text are those of
    // the trimmed text.
    const HintFacts facts = hintFacts(text);
    if (facts.emptyWhenTrimmed)
        return HintError::empty;
    if (!facts.onlyHintCharacters)
        return HintError::invalidChars;
    if (!longEnough(facts))
        return facts.containsHangul ? HintError::tooShortKo : HintError::tooShortEn;
    return std::nullopt;
}

} // namespace zevrin
