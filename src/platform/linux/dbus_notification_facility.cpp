/*
 * Holds reminders until they are due, then shows them over D-Bus and reports clicks. schedule()
 * files a reminder in m_pending and rearm() sets the timer; when it fires, checkDue() takes out
 * what is due and passes it to notify(). The desktop's reply brings its own id, which m_shown
 * keeps for cancel() and m_memoOf for clicks. Timer, replies and signals all arrive through the
 * event loop, so nothing is shown unless it runs.
 */
#include "platform/linux/dbus_notification_facility.h"
#include "platform/linux/freedesktop_notifications.h"

#include "base/log_categories.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace zevrin::platform {

namespace {
using freedesktop::kDefaultAction;
using freedesktop::kInterface;
using freedesktop::kPath;
using freedesktop::kService;
} // namespace

DbusNotificationFacility::DbusNotificationFacility(QDBusConnection bus, std::function<QDateTime()> utcNow,
                                                   QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_utcNow(std::move(utcNow))
{
    // Calling an empty std::function throws, so a missing clock is replaced by the system's UTC
    // time.
    if (!m_utcNow)
        m_utcNow = [] { return QDateTime::currentDateTimeUtc(); };
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DbusNotificationFacility::checkDue);
    // The bus names its signals by text; there is no member-pointer form for them.
    if (!m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                       SLOT(onActionInvoked(uint, QString))))
        qCWarning(lcPlatform, "Cannot follow clicks on reminders");
    if (!m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                       SLOT(onClosed(uint, uint))))
        qCWarning(lcPlatform, "Cannot follow closed reminders");
}

void DbusNotificationFacility::onActionInvoked(uint id, const QString &actionKey)
{
    const auto found = m_memoOf.constFind(id);
    if (found == m_memoOf.constEnd() || actionKey != kDefaultAction)
        return; // another program's notification, or not a click on ours
    Q_EMIT opened(*found);
}

void DbusNotificationFacility::onClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    // The click target goes with the notification; a stale entry could open the wrong memo if the
    // server used the number again.
    m_memoOf.remove(id);
}

QCoro::Task<void> DbusNotificationFacility::initialize(NotificationAppInfo info)
{
    if (!info.displayName.isEmpty())
        m_appName = info.displayName;
    co_return;
}

QCoro::Task<void> DbusNotificationFacility::schedule(int id, QString title, QString body, QDateTime instant,
                                                     QString payload)
{
    m_pending.add({id, std::move(title), std::move(body), std::move(instant), std::move(payload)});
    // The new reminder may be due before the one the timer is waiting for. One already due is not
    // shown from here either, but by the timer through checkDue().
    rearm();
    co_return;
}

QCoro::Task<void> DbusNotificationFacility::cancel(int id)
{
    m_pending.remove(id);
    // take() gives 0 for a reminder without a server id. The notification service never hands out
    // 0, so it can stand for nothing to close.
    if (const auto shown = m_shown.take(id)) {
        m_bus.asyncCall(QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"))
                        << shown);
    }
    rearm();
    co_return;
}

QCoro::Task<void> DbusNotificationFacility::cancelAll()
{
    m_pending.clear();
    m_shown.clear();
    m_timer.stop();
    co_return;
}

void DbusNotificationFacility::checkDue()
{
    for (const PendingNotification &notification : m_pending.takeDue(m_utcNow()))
        notify(notification);
    rearm();
}

void DbusNotificationFacility::rearm()
{
    const auto wait = m_pending.msUntilNextCheck(m_utcNow(), kMaxWaitMs);
    if (!wait) {
        m_timer.stop();
        return;
    }
    // The cap of kMaxWaitMs keeps the value well inside int. A reminder three hours away is
    // reached in steps of 60000 ms, each measured against the clock anew.
    m_timer.start(static_cast<int>(*wait));
}

void DbusNotificationFacility::notify(const PendingNotification &notification)
{
    // The service checks the argument types, hence the explicit uint and int. The 0 replaces no
    // earlier notification, and -1 leaves the time on screen to the desktop.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The default action is what a click does (open the memo, as the agent's reminders do); its
    // label is not shown.
    call << m_appName << uint(0) << QString() << notification.title << notification.body
         << QStringList{kDefaultAction, m_appName}
         << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("zevrin")}} << int(-1);
    // Copied because the reply arrives after this call has returned, when the reference may no
    // longer be valid.
    const int id = notification.id;
    const QString memoId = notification.payload;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, id, memoId](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<uint> reply = *w;
        // No notification service (a bare session) is not an error worth more than a missed popup.
        if (reply.isValid()) {
            m_shown.insert(id, reply.value());
            // A reminder without a payload has no memo to open, so clicks on it find no entry and
            // are ignored.
            if (!memoId.isEmpty())
                m_memoOf.insert(reply.value(), memoId);
        }
        // The watcher is still emitting finished() here, so it must not be deleted directly.
        w->deleteLater();
    });
}

} // namespace zevrin::platform
