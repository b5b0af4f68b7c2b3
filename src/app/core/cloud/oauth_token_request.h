#pragma once

#include "core/cloud/wire/oauth_token_reply.h"

#include <QNetworkAccessManager>
#include <QUrl>
#include <QUrlQuery>

#include <QCoroTask>

namespace zevrin {

// Posts `form` to the OAuth 2.0 token endpoint and reads the answer. Throws CloudError when the
// endpoint cannot be reached or refuses (the error code of its answer in the message), Error when
// the answer cannot be read.
QCoro::Task<OAuthTokenReply> requestToken(QNetworkAccessManager &network, QUrl tokenUrl, QUrlQuery form);

} // namespace zevrin
