#include "l10n/app_localizations_delegate.h"

#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_ja.h"
#include "l10n/app_localizations_ko.h"
#include "l10n/app_localizations_vi.h"

#include <QRegularExpression>

#include <stdexcept>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace zevrin {

// A language whose catalogue lacks a text of some area stays abstract; say which one.
static_assert(!std::is_abstract_v<AppLocalizationsEn>, "the English catalogue lacks a text");
static_assert(!std::is_abstract_v<AppLocalizationsKo>, "the Korean catalogue lacks a text");
static_assert(!std::is_abstract_v<AppLocalizationsJa>, "the Japanese catalogue lacks a text");
static_assert(!std::is_abstract_v<AppLocalizationsVi>, "the Vietnamese catalogue lacks a text");

QStringList AppLocalizationsDelegate::supportedLanguages()
{
    return {u"en"_s, u"ko"_s, u"vi"_s, u"ja"_s};
}

QString AppLocalizationsDelegate::languageCodeOf(const QString &localeName)
{
    const qsizetype end = localeName.indexOf(QRegularExpression(u"[-_.@]"_s));
    QString code = (end < 0 ? localeName : localeName.left(end)).trimmed().toLower();
    // Codes that ISO 639 replaced, still reported by some systems.
    if (code == u"iw")
        return u"he"_s;
    if (code == u"in")
        return u"id"_s;
    if (code == u"ji")
        return u"yi"_s;
    if (code == u"jw")
        return u"jv"_s;
    if (code == u"mo")
        return u"ro"_s;
    return code;
}

bool AppLocalizationsDelegate::isSupported(const QString &localeName)
{
    return supportedLanguages().contains(languageCodeOf(localeName));
}

const AppLocalizations &AppLocalizationsDelegate::load(const QString &localeName)
{
    static const AppLocalizationsEn en;
    static const AppLocalizationsKo ko;
    static const AppLocalizationsJa ja;
    static const AppLocalizationsVi vi;
    const QString code = languageCodeOf(localeName);
    if (code == u"en")
        return en;
    if (code == u"ko")
        return ko;
    if (code == u"ja")
        return ja;
    if (code == u"vi")
        return vi;
    throw std::invalid_argument("no message catalogue for locale " + localeName.toStdString());
}

QString AppLocalizationsDelegate::resolve(const std::optional<QString> &chosen, const QString &systemLocaleName)
{
    // A stored choice we cannot show (edited by hand, or from a newer version) must not stop the
    // program from starting: it is treated like no choice.
    if (chosen && isSupported(*chosen))
        return languageCodeOf(*chosen);
    const QString system = languageCodeOf(systemLocaleName);
    if (system.isEmpty() || system == u"c")
        return u"en"_s;
    return supportedLanguages().contains(system) ? system : u"en"_s;
}

} // namespace zevrin
