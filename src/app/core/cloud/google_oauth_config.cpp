/*
 * Takes the client id and secret from the environment first and from the compiled-in values
 * otherwise; the other fields keep their defaults.
 */
#include "core/cloud/google_oauth_config.h"

#include <QtGlobal>

#ifndef ZEVRIN_GDRIVE_CLIENT_ID
#define ZEVRIN_GDRIVE_CLIENT_ID ""
#endif
#ifndef ZEVRIN_GDRIVE_CLIENT_SECRET
#define ZEVRIN_GDRIVE_CLIENT_SECRET ""
#endif

namespace zevrin {

namespace {

QString fromEnvironment(const char *name, const char *builtIn)
{
    // Trimmed first, so a variable holding only blanks counts as unset.
    const QString value = qEnvironmentVariable(name).trimmed();
    return value.isEmpty() ? QString::fromUtf8(builtIn) : value;
}

} // namespace

GoogleOAuthConfig GoogleOAuthConfig::fromBuildAndEnvironment()
{
    GoogleOAuthConfig config;
    config.clientId = fromEnvironment("ZEVRIN_GDRIVE_CLIENT_ID", ZEVRIN_GDRIVE_CLIENT_ID);
    config.clientSecret = fromEnvironment("ZEVRIN_GDRIVE_CLIENT_SECRET", ZEVRIN_GDRIVE_CLIENT_SECRET);
    return config;
}

} // namespace zevrin
