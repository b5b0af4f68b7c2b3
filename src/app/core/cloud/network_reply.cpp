#include "core/cloud/network_reply.h"

#include "core/cloud/cloud_error.h"

#include <QCoroSignal>

namespace zevrin {

QCoro::Task<void> finishReply(QNetworkReply *reply, qint64 maxBytes)
{
    if (maxBytes >= 0) {
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes] {
            if (reply->bytesAvailable() > maxBytes)
                reply->abort();
        });
    }
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
}

int httpStatus(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void throwUnlessSucceeded(const QNetworkReply &reply, const QString &what)
{
    const int status = httpStatus(reply);
    if (status >= 200 && status < 300 && reply.error() == QNetworkReply::NoError)
        return;
    // A status outside 2xx says what went wrong; otherwise the transfer itself broke off (no
    // connection, stalled, or an answer over its size limit).
    if (status != 0 && (status < 200 || status >= 300))
        throw CloudError(QStringLiteral("%1 failed (HTTP %2)").arg(what).arg(status));
    throw CloudError(QStringLiteral("%1 failed: %2").arg(what, reply.errorString()));
}

} // namespace zevrin
