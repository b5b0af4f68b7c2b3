#include "core/cloud/oauth_token_request.h"

#include "core/cloud/cloud_error.h"
#include "core/cloud/network_reply.h"

#include <QNetworkRequest>

namespace zevrin {

QCoro::Task<OAuthTokenReply> requestToken(QNetworkAccessManager &network, QUrl tokenUrl, QUrlQuery form)
{
    QNetworkRequest request(tokenUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Encoded by hand: QUrlQuery leaves '+' alone, which a form reader takes for a space.
    QByteArray body;
    for (const auto &[name, value] : form.queryItems(QUrl::FullyDecoded)) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    const ReplyPtr reply(network.post(request, body));
    co_await finishReply(reply.get(), OAuthTokenReply::kMaxReplyBytes);
    const int status = httpStatus(*reply);
    const QByteArray answer = reply->readAll();
    if (status == 400 || status == 401) {
        // The endpoint says why in its JSON: parse() throws with its error code.
        const OAuthTokenReply refused = OAuthTokenReply::parse(answer);
        Q_UNUSED(refused);
        throw CloudError(QStringLiteral("The sign-in service refused the request"));
    }
    throwUnlessSucceeded(*reply, QStringLiteral("The sign-in request"));
    co_return OAuthTokenReply::parse(answer);
}

} // namespace zevrin
