#pragma once

#include <QStringView>

namespace zevrin {

// Whether what the user typed is the given word, as a person reading the screen would judge it:
// surrounding white space is ignored and letter case counts, but two texts that show the same
// letters are the same word however the input method encoded them. Input methods differ in three
// ways that matter here: a letter may arrive precomposed ("Ó") or as a base letter and a combining
// mark ("O" + U+0301); Hangul may arrive as syllables or as conjoining jamo; and Vietnamese input
// methods place the tone mark of "oa", "oe", "uy" on either vowel ("XÓA" and "XOÁ" are the same
// word, spelled in the old and the new style).
[[nodiscard]] bool matchesTypedWord(QStringView typed, QStringView word);

} // namespace zevrin
