#include "platform/linux/fprintd_user_verifier.h"

#include <QDBusAbstractInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>

#include <QCoroAsyncGenerator>
#include <QCoroDBus>
#include <QCoroSignal>

namespace zevrin::platform {

namespace {

const QString kFprintService = QStringLiteral("net.reactivated.Fprint");
const QString kManagerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
const QString kManagerInterface = QStringLiteral("net.reactivated.Fprint.Manager");
const QString kDeviceInterface = QStringLiteral("net.reactivated.Fprint.Device");
// fprintd reads an empty user name as "the caller's own user".
const QString kCurrentUser;

// A proxy of one fingerprint reader. Declaring the D-Bus signal as a Qt signal lets
// QDBusAbstractInterface subscribe to it on the bus as soon as something connects.
class DeviceProxy final : public QDBusAbstractInterface
{
    Q_OBJECT
public:
    DeviceProxy(const QString &path, const QDBusConnection &bus)
        : QDBusAbstractInterface(kFprintService, path, kDeviceInterface.toLatin1().constData(), bus, nullptr)
    {}

Q_SIGNALS:
    // `result` is one of fprintd's "verify-…" names; `done` is false while the reader keeps
    // scanning (a retry after a poor swipe).
    void VerifyStatus(const QString &result, bool done);
};

bool succeeded(const QDBusMessage &reply)
{
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

FprintdUserVerifier::FprintdUserVerifier(QDBusConnection bus, std::chrono::milliseconds timeout)
    : m_bus(std::move(bus)), m_timeout(timeout)
{}

QCoro::Task<QString> FprintdUserVerifier::defaultDevice()
{
    if (!m_bus.isConnected())
        co_return QString();
    QDBusMessage call = QDBusMessage::createMethodCall(kFprintService, kManagerPath, kManagerInterface,
                                                       QStringLiteral("GetDefaultDevice"));
    const QDBusMessage reply =
        co_await qCoro(m_bus.asyncCall(call, static_cast<int>(m_timeout.count()))).waitForFinished();
    if (!succeeded(reply) || reply.arguments().size() != 1)
        co_return QString(); // no fprintd, or net.reactivated.Fprint.Error.NoSuchDevice
    co_return qdbus_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
}

QCoro::Task<bool> FprintdUserVerifier::isAvailable()
{
    const QString path = co_await defaultDevice();
    if (path.isEmpty())
        co_return false;
    DeviceProxy device(path, m_bus);
    device.setTimeout(static_cast<int>(m_timeout.count()));
    const QDBusMessage reply =
        co_await qCoro(device.asyncCall(QStringLiteral("ListEnrolledFingers"), kCurrentUser)).waitForFinished();
    // fprintd answers NoEnrolledPrints with an error rather than an empty list.
    co_return succeeded(reply) && !reply.arguments().isEmpty() &&
        !reply.arguments().constFirst().toStringList().isEmpty();
}

QCoro::Task<bool> FprintdUserVerifier::verify(QString /*reason*/)
{
    const QString path = co_await defaultDevice();
    if (path.isEmpty())
        co_return false;
    DeviceProxy device(path, m_bus);
    device.setTimeout(static_cast<int>(m_timeout.count()));

    if (!succeeded(co_await qCoro(device.asyncCall(QStringLiteral("Claim"), kCurrentUser)).waitForFinished()))
        co_return false; // in use by another program, or not permitted

    bool matched = false;
    {
        // Subscribed before the scan starts so no status can be missed; a reader that stays
        // silent for the whole timeout ends the wait as "not verified".
        auto statuses = qCoroSignalListener(&device, &DeviceProxy::VerifyStatus, m_timeout);
        const QDBusMessage started =
            co_await qCoro(device.asyncCall(QStringLiteral("VerifyStart"), QStringLiteral("any"))).waitForFinished();
        if (succeeded(started)) {
            QCORO_FOREACH(const auto &status, statuses)
            {
                const auto &[result, done] = status;
                if (done) {
                    matched = result == QLatin1String("verify-match");
                    break;
                }
            }
            // Stop and release even after a timeout so the reader is free for the next request.
            co_await qCoro(device.asyncCall(QStringLiteral("VerifyStop"))).waitForFinished();
        }
    }
    co_await qCoro(device.asyncCall(QStringLiteral("Release"))).waitForFinished();
    co_return matched;
}

} // namespace zevrin::platform

#include "fprintd_user_verifier.moc"
