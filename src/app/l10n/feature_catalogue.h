#pragma once

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"

#include <QString>

#include <stdexcept>
#include <type_traits>

namespace zevrin {

// Each feature keeps its texts in a catalogue of its own (l10n/<feature>/), so that features add
// texts without touching one shared file. AppLocalizations keeps only the texts several screens
// share (in its per-area parts, l10n/catalogue/); docs/l10n-glossary.md gives the terms both use.
//
//   class NotesTexts {                      // notes_texts.h: one pure virtual per text
//   public:
//       virtual ~NotesTexts() = default;
//       [[nodiscard]] virtual QString emptyList() const = 0;
//       [[nodiscard]] static const NotesTexts &of(const AppLocalizations &l10n);
//   };
//   class NotesTextsEn : public NotesTexts { ... };   // notes_texts_en.h, _ko.h, _ja.h, _vi.h
//
//   // notes_texts.cpp
//   const NotesTexts &NotesTexts::of(const AppLocalizations &l10n)
//   {
//       return pickCatalogue<NotesTexts, NotesTextsEn, NotesTextsKo, NotesTextsJa, NotesTextsVi>(l10n);
//   }
//
// A language variant that lacks a text stays abstract and pickCatalogue cannot create it, so the
// build fails until every language has every text. Screens read `NotesTexts::of(m_l10n.tr()).emptyList()`.
template <typename Base, typename En, typename Ko, typename Ja, typename Vi>
[[nodiscard]] const Base &pickCatalogue(const AppLocalizations &l10n)
{
    static_assert(std::is_base_of_v<Base, En> && std::is_base_of_v<Base, Ko> && std::is_base_of_v<Base, Ja> &&
                  std::is_base_of_v<Base, Vi>);
    static const En en;
    static const Ko ko;
    static const Ja ja;
    static const Vi vi;
    const QString code = l10n.localeName();
    if (code == u"en")
        return en;
    if (code == u"ko")
        return ko;
    if (code == u"ja")
        return ja;
    if (code == u"vi")
        return vi;
    throw std::invalid_argument("no message catalogue for locale " + code.toStdString());
}

} // namespace zevrin
