/*
 * Shows a reminder on the desktop at once and reports which memo a click on it asks for. show()
 * sends the call without waiting; the reply carries the server's id, under which m_memoOf
 * remembers the memo. onActionInvoked() looks that id up and emits opened(), and onClosed() drops
 * it. The event loop has to run for replies and clicks to arrive.
 */
#include "platform/linux/dbus_reminder_notifier.h"
#include "platform/linux/freedesktop_notifications.h"

#include "base/log_categories.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace zevrin::platform {

namespace {
using freedesktop::kDefaultAction;
using freedesktop::kInterface;
using freedesktop::kPath;
using freedesktop::kService;
} // namespace

DbusReminderNotifier::DbusReminderNotifier(QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus))
{
    if (!m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                       SLOT(onActionInvoked(uint, QString))))
        qCWarning(lcPlatform, "Cannot follow clicks on notifications");
    if (!m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                       SLOT(onClosed(uint, uint))))
        qCWarning(lcPlatform, "Cannot follow closed notifications");
}

void DbusReminderNotifier::show(const PendingNotification &reminder)
{
    // The 0 means that no earlier notification is replaced, and -1 lets the desktop decide how
    // long this one stays.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The default action is what a click on the notification does; its label is not shown.
    call << QStringLiteral("Zevrin") << uint(0) << QString() << reminder.title << reminder.body
         << QStringList{kDefaultAction, QStringLiteral("Zevrin")}
         << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("zevrin")}} << int(-1);
    // The lambda keeps its own copy, since the reminder is only borrowed for the length of this
    // call.
    const QString memoId = reminder.payload;
    // As a child of this object, a watcher still waiting is deleted with it, and its lambda then
    // never runs.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, memoId](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isValid())
            m_memoOf.insert(reply.value(), memoId);
        else
            qCWarning(lcPlatform, "The desktop did not show a reminder: %s", qPrintable(reply.error().message()));
        w->deleteLater();
    });
}

void DbusReminderNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    // The entry is left in place after a click; only the closing of the notification removes it.
    const auto found = m_memoOf.constFind(id);
    if (found == m_memoOf.constEnd() || actionKey != kDefaultAction)
        return; // another program's notification, or not a click on ours
    Q_EMIT opened(*found);
}

void DbusReminderNotifier::onClosed(uint id, uint reason)
{
    (void)reason;
    m_memoOf.remove(id);
}

} // namespace zevrin::platform
