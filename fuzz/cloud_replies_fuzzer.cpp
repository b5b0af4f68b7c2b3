// Reads what the Google services, the browser redirect and the secure store hand the cloud backup:
// the Drive file list, a token endpoint answer, the stored credentials and the loopback request.
// The first byte chooses the reader. Only Error may come out, and what is accepted must hold.
#include "base/error.h"
#include "core/cloud/wire/drive_file_list.h"
#include "core/cloud/wire/google_credentials.h"
#include "core/cloud/wire/oauth_redirect.h"
#include "core/cloud/wire/oauth_token_reply.h"

#include <cstdint>
#include <cstdlib>

using namespace zevrin;

namespace {

void checkFileList(const QByteArray &input)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'765'000'000'000, Qt::UTC);
    try {
        for (const DriveFileList::Entry &entry : DriveFileList::parse(input, now)) {
            if (entry.id.isEmpty() || !entry.name.endsWith(QStringLiteral(".zevrin")) ||
                !entry.modifiedTime.isValid() || entry.modifiedTime.timeSpec() != Qt::UTC)
                std::abort();
        }
    } catch (const Error &) {
        return;
    }
}

void checkTokenReply(const QByteArray &input)
{
    try {
        const OAuthTokenReply reply = OAuthTokenReply::parse(input);
        if (reply.accessToken.isEmpty() || reply.expiresInSecs < 0)
            std::abort();
        // Credentials made from it survive their stored form.
        const GoogleCredentials credentials =
            GoogleCredentials::fromTokenReply(reply, QDateTime::fromMSecsSinceEpoch(1'765'000'000'000, Qt::UTC));
        const auto back = GoogleCredentials::fromJson(credentials.toJson());
        if (!back || back->accessToken != credentials.accessToken || back->refreshToken != credentials.refreshToken)
            std::abort();
    } catch (const Error &) {
        return;
    }
}

void checkCredentials(const QByteArray &input)
{
    const auto credentials = GoogleCredentials::fromJson(input);
    if (!credentials)
        return;
    if (!credentials->expiry.isValid())
        std::abort();
    const auto back = GoogleCredentials::fromJson(credentials->toJson());
    if (!back || back->accessToken != credentials->accessToken || back->refreshToken != credentials->refreshToken ||
        back->scopes != credentials->scopes)
        std::abort();
}

void checkRedirect(const QByteArray &input)
{
    const OAuthRedirect redirect = OAuthRedirect::parse(input, "/");
    if (redirect.kind != OAuthRedirect::Kind::redirect &&
        (!redirect.code.isEmpty() || !redirect.state.isEmpty() || !redirect.error.isEmpty()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0:
        checkFileList(input);
        break;
    case 1:
        checkTokenReply(input);
        break;
    case 2:
        checkCredentials(input);
        break;
    default:
        checkRedirect(input);
        break;
    }
    return 0;
}
