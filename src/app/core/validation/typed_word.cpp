#include "core/validation/typed_word.h"

#include <QString>

namespace zevrin {

namespace {

// The five Vietnamese tone marks in their combining form. The vowel marks (circumflex, breve,
// horn) are not among them: they belong to their letter, and moving them would change the word.
bool isToneMark(QChar c)
{
    switch (c.unicode()) {
    case 0x0300: // grave: huyền
    case 0x0301: // acute: sắc
    case 0x0303: // tilde: ngã
    case 0x0309: // hook above: hỏi
    case 0x0323: // dot below: nặng
        return true;
    default:
        return false;
    }
}

// The text in canonical decomposition with the tone marks of each word moved to the end of that
// word, so that every encoding and every tone placement of one word gives the same key.
QString comparisonKey(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    QString tones;
    for (const QChar c : decomposed) {
        if (isToneMark(c)) {
            tones += c;
            continue;
        }
        const bool inWord = c.isLetter() || c.category() == QChar::Mark_NonSpacing || c.isSurrogate();
        if (!inWord) {
            key += tones;
            tones.clear();
        }
        key += c;
    }
    key += tones;
    return key;
}

} // namespace

bool matchesTypedWord(QStringView typed, QStringView word)
{
    return comparisonKey(typed.trimmed()) == comparisonKey(word.trimmed());
}

} // namespace zevrin
