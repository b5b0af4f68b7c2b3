#include "core/util/site_url.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace zevrin {

std::optional<QUrl> normalizeSiteUrl(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    static const QRegularExpression scheme(u"^([a-zA-Z][a-zA-Z0-9+.\\-]*):(.*)$"_s,
                                           QRegularExpression::DotMatchesEverythingOption);
    QString address;
    const QRegularExpressionMatch match = scheme.match(trimmed);
    if (!match.hasMatch()) {
        address = u"https://"_s + trimmed;
    } else {
        const QString rest = match.captured(2);
        const QString name = match.captured(1).toLower();
        // The pattern also matches a host with a port: "localhost:8080" gives the name "localhost"
        // and the rest "8080". The leading ASCII digit tells it from a real scheme such as
        // "mailto:".
        if (!rest.isEmpty() && rest.at(0).isDigit() && rest.at(0).unicode() < 128)
            address = u"https://"_s + trimmed; // a host name followed by a port
        else if (name == u"http" || name == u"https")
            address = trimmed;
        else
            return std::nullopt;
    }
    const QUrl url(address, QUrl::StrictMode);
    const QString urlScheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || (urlScheme != u"http" && urlScheme != u"https"))
        return std::nullopt;
    return url;
}

} // namespace zevrin
