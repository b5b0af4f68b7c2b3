#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace zevrin {

struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const
    {
        if (!reply)
            return;
        // Nothing of the finished request runs any more: its handlers pointed into a coroutine.
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        reply->deleteLater();
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// Waits until `reply` has finished. A reply whose body grows past `maxBytes` (when not negative)
// is aborted as it arrives, so a hostile or broken server cannot fill the memory.
QCoro::Task<void> finishReply(QNetworkReply *reply, qint64 maxBytes = -1);

// The HTTP status of a finished reply, 0 when there was none (no connection).
[[nodiscard]] int httpStatus(const QNetworkReply &reply);

// Throws CloudError "<what> failed (HTTP <status>)" or "<what> failed: <network error>" unless the
// reply succeeded with a 2xx status. The answer's body is not repeated: it is the server's text.
void throwUnlessSucceeded(const QNetworkReply &reply, const QString &what);

} // namespace zevrin
