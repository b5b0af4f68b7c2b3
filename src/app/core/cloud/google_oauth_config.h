#pragma once

#include <QString>
#include <QUrl>

namespace zevrin {

// The OAuth 2.0 registration of this application with Google and the service addresses. The
// client id and secret are empty unless the build or the environment supplies them (then cloud
// backup is not available); the addresses are Google's unless a test points them elsewhere.
struct GoogleOAuthConfig
{
    QString clientId;
    // An installed application's secret is not confidential (it ships in every copy); Google
    // still asks for it on the token endpoint.
    QString clientSecret;
    QUrl authorizationUrl = QUrl(QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth"));
    QUrl tokenUrl = QUrl(QStringLiteral("https://oauth2.googleapis.com/token"));
    // Ends in '/': request paths are resolved against it.
    QUrl driveApiUrl = QUrl(QStringLiteral("https://www.googleapis.com/drive/v3/"));
    QUrl driveUploadUrl = QUrl(QStringLiteral("https://www.googleapis.com/upload/drive/v3/"));
    // Only the application-data folder, which no other application sees.
    QString scope = QStringLiteral("https://www.googleapis.com/auth/drive.appdata");
    // How long the browser sign-in may take before it is given up.
    int signInTimeoutMs = 5 * 60 * 1000;

    // The build's client id and secret (CMake options ZEVRIN_GDRIVE_CLIENT_ID and
    // ZEVRIN_GDRIVE_CLIENT_SECRET), each replaced by the environment variable of the same name
    // when that is set and not empty.
    [[nodiscard]] static GoogleOAuthConfig fromBuildAndEnvironment();
};

} // namespace zevrin
