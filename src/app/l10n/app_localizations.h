#pragma once

#include "l10n/catalogue/general_texts.h"
#include "l10n/catalogue/home_texts.h"
#include "l10n/catalogue/input_rules_texts.h"
#include "l10n/catalogue/record_labels_texts.h"
#include "l10n/catalogue/splash_texts.h"
#include "l10n/catalogue/unlock_texts.h"

#include <QString>

namespace zevrin {

// The texts of the interface in one language. The texts are grouped by area, one abstract class per
// area in l10n/catalogue/ with one implementation per language beside it, so that people adding
// texts to different areas do not edit the same file. Every message is a pure virtual member, so a
// language variant that lacks a translation does not compile. Messages with a value in them are
// functions of that value, because languages place numbers and names differently.
//
// The areas are virtual bases: a language variant (AppLocalizationsKo, ...) derives from this class
// and from the area implementations of its language, which then provide the one final overrider of
// each text. Screens keep reading every text through one object: `l10n.tr().unlock()`.
//
// When you add a message to an area, add it to all four of its language files and to the message
// table of tests/ui/test_app_localizations.cpp, which checks that no variant leaves it empty or
// English. Texts of one feature only belong in that feature's own catalogue (feature_catalogue.h).
class AppLocalizations : public virtual GeneralTexts,
                         public virtual SplashTexts,
                         public virtual HomeTexts,
                         public virtual UnlockTexts,
                         public virtual InputRuleTexts,
                         public virtual RecordLabelTexts
{
public:
    ~AppLocalizations() override = default;

    [[nodiscard]] virtual QString localeName() const = 0; // "en", "ko", "ja", "vi"

    // --- brand; the same in every language ---
    [[nodiscard]] static QString brandKoreanName();
    [[nodiscard]] static QString brandWordmark();     // "ZEVRIN"
    [[nodiscard]] static QString brandBadgeCaption(); // "ZEVRIN?"
    [[nodiscard]] static QString requiredMark();      // " *" after a mandatory field's label
    // Each language is offered under its own name, whatever the interface language is.
    [[nodiscard]] static QString languageName(const QString &code);
};

} // namespace zevrin
