/*
 * Holds the texts that stay the same in every interface language, as static functions that need no
 * catalogue.
 */
#include "l10n/app_localizations.h"

using namespace Qt::StringLiterals;

namespace zevrin {

QString AppLocalizations::brandKoreanName()
{
    return u"제브린"_s;
}

QString AppLocalizations::brandWordmark()
{
    return u"ZEVRIN"_s;
}

QString AppLocalizations::brandBadgeCaption()
{
    return u"ZEVRIN?"_s;
}

QString AppLocalizations::requiredMark()
{
    return u" *"_s;
}

// Matches exact lower-case codes only: "ko" gives its name, while "ko_KR" comes back unchanged.
QString AppLocalizations::languageName(const QString &code)
{
    if (code == u"en")
        return u"English"_s;
    if (code == u"ko")
        return u"한국어"_s;
    if (code == u"vi")
        return u"Tiếng Việt"_s;
    if (code == u"ja")
        return u"日本語"_s;
    return code;
}

} // namespace zevrin
