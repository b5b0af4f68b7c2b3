/*
 * Turns the memo list into scheduled desktop notifications and, on later runs, touches only the
 * memos whose signature changed. A synchronisation waits its turn in m_lane, initialises the
 * facility, applies the changes and then reports syncFinished. m_signatures carries the state from
 * one run to the next: while it is empty nothing is known about what the facility holds, so
 * everything is cancelled and built again. Each notification ends up in show(), which hands it
 * over under an id computed from the memo id and the slot, so it can be cancelled later without
 * storing ids.
 */
#include "core/notifications/notification_service.h"

#include "core/util/clock.h"
#include "core/util/event_occurrence.h"

#include <QSet>

#include <algorithm>
#include <exception>

namespace zevrin {

namespace {

const NotificationAppInfo kAppInfo{
    QStringLiteral("Zevrin"),
    QStringLiteral("Zevrin.Vault"),
    QStringLiteral("b383a9bd-d49c-4ab1-bc7f-8c90a2a3e4f2"),
};

// The names go only into the signature. Two kinds sharing a name would let a change from one to
// the other pass unnoticed.
QString kindName(EventKind kind)
{
    switch (kind) {
    case EventKind::birthday:
        return QStringLiteral("birthday");
    case EventKind::anniversary:
        return QStringLiteral("anniversary");
    case EventKind::expiry:
        return QStringLiteral("expiry");
    }
    return {};
}

QString alarmName(PreAlarm alarm)
{
    switch (alarm) {
    case PreAlarm::oneMonth:
        return QStringLiteral("oneMonth");
    case PreAlarm::oneWeek:
        return QStringLiteral("oneWeek");
    case PreAlarm::oneDay:
        return QStringLiteral("oneDay");
    }
    return {};
}

// FNV-1a over the UTF-16 code units: stable across runs and platforms, unlike a seeded hash.
quint32 stableHash(const QString &text)
{
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        // The product wraps modulo 2^32, which the hash relies on; a wider type would give other
        // ids.
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

std::optional<QString> SignatureMap::value(const QString &memoId) const
{
    const auto it = m_entries.constFind(memoId);
    if (it == m_entries.constEnd())
        return std::nullopt;
    return it->signature;
}

void SignatureMap::insert(const QString &memoId, const QString &signature)
{
    auto it = m_entries.find(memoId);
    if (it != m_entries.end()) {
        it->signature = signature;
        return;
    }
    // Sequence numbers are not reused after a removal. With a and b stored as 0 and 1, removing a
    // and storing it again gives it 2, so keys() returns b, a.
    m_entries.insert(memoId, Entry{signature, m_nextSequence++});
}

void SignatureMap::remove(const QString &memoId)
{
    m_entries.remove(memoId);
}

QStringList SignatureMap::keys() const
{
    // QHash has no stable order, so the entries are sorted by sequence. Sequences are unique, so
    // the key never decides the order.
    QList<std::pair<quint64, QString>> ordered;
    ordered.reserve(m_entries.size());
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it)
        ordered.append({it->sequence, it.key()});
    std::sort(ordered.begin(), ordered.end());
    QStringList keys;
    keys.reserve(ordered.size());
    for (const auto &[sequence, key] : ordered)
        keys.append(key);
    return keys;
}

// The facility and the clock are held by reference and must outlive the service. The zone name is
// only resolved in init().
NotificationService::NotificationService(NotificationFacility &facility, const Clock &clock, QString systemZoneName)
    : m_facility(facility), m_clock(clock), m_systemZoneName(std::move(systemZoneName))
{}

QCoro::Task<void> NotificationService::init()
{
    if (m_initialised)
        co_return;
    // The zone only changes how an instant is written down, never which instant it is; an unknown
    // name keeps the system zone.
    if (!m_systemZoneName.isEmpty()) {
        const QTimeZone zone(m_systemZoneName.toUtf8());
        if (zone.isValid())
            m_zone = zone;
    }
    co_await m_facility.initialize(kAppInfo);
    // Set only after the facility has answered, so an initialisation that threw is tried again by
    // the next call.
    m_initialised = true;
}

// Whatever scheduling reads from a memo has to be part of this text, otherwise an edit to it would
// leave the old notification in place. For example, a memo "Anna" with an empty note, a lunar
// birthday on 7/17 without a year, no yearly repeat and a one-week alarm gives
// "Anna||7/17/null|birthday|lunar|false|oneWeek".
std::optional<QString> NotificationService::signatureOf(const PasswordEntry &memo)
{
    if (!memo.eventDate)
        return std::nullopt;
    const EventDate &date = *memo.eventDate;
    QStringList alarms;
    alarms.reserve(date.preAlarms.size());
    // The list order is kept because an alarm's position decides its slot.
    for (const PreAlarm alarm : date.preAlarms)
        alarms.append(alarmName(alarm));
    const QString year = date.year ? QString::number(*date.year) : QStringLiteral("null");
    return QStringList{
        memo.title,
        memo.note,
        QString::number(date.month) + u'/' + QString::number(date.day) + u'/' + year,
        kindName(date.kind),
        date.calendar == CalendarType::lunar ? QStringLiteral("lunar") : QStringLiteral("solar"),
        date.repeatYearly ? QStringLiteral("true") : QStringLiteral("false"),
        alarms.join(u','),
    }
        .join(u'|');
}

NotificationService::Diff NotificationService::diff(const SignatureMap &signatures, const QList<PasswordEntry> &memos)
{
    Diff result;
    QSet<QString> seen;
    seen.reserve(memos.size());
    QSet<QString> cancelled;
    const auto cancel = [&](const QString &id) {
        if (!cancelled.contains(id)) {
            cancelled.insert(id);
            result.idsToCancel.append(id);
        }
    };
    for (const PasswordEntry &memo : memos) {
        seen.insert(memo.id);
        const std::optional<QString> signature = signatureOf(memo);
        const std::optional<QString> old = signatures.value(memo.id);
        if (signature) {
            // Without an old signature the two differ, so a new memo is scheduled with nothing to
            // cancel. A changed memo lands in both lists.
            if (signature == old)
                continue;
            if (old)
                cancel(memo.id);
            result.memosToSchedule.append(memo);
        } else if (old) {
            cancel(memo.id);
        }
    }
    // What is left in the map but not in the list belongs to deleted memos.
    for (const QString &id : signatures.keys()) {
        if (!seen.contains(id))
            cancel(id);
    }
    return result;
}

int NotificationService::id(const QString &memoId, int slot)
{
    // Multiplying by 8 leaves the low three bits for the slot: a low part of 5 with slot 2 gives
    // 42. For the slots used here the result stays below 2^26, so it is never negative as an int.
    const quint32 low23 = stableHash(memoId) & 0x7FFFFFu;
    return static_cast<int>((low23 * 8u + static_cast<quint32>(slot)) & 0x7FFFFFFFu);
}

QCoro::Task<void> NotificationService::syncAll(QList<PasswordEntry> memos)
{
    // Named before awaiting: g++ 12 destroys a lambda built inside a co_await expression twice.
    auto turn = m_lane.run<void>([this, memos = std::move(memos)]() mutable { return syncAllNow(std::move(memos)); });
    co_await std::move(turn);
}

QCoro::Task<void> NotificationService::syncAllNow(QList<PasswordEntry> memos)
{
    // Outside the try block: when initialisation fails, the run ends here without syncFinished.
    co_await init();
    // The facility hears that the sync ended also when it failed half-way: what is scheduled at
    // that point is still what it should hand on. The failure itself reaches the caller.
    std::exception_ptr failure;
    try {
        auto syncing = scheduleChanges(std::move(memos));
        co_await std::move(syncing);
    } catch (...) {
        // co_await is not allowed inside a catch handler, so the exception is kept and rethrown
        // after syncFinished.
        failure = std::current_exception();
    }
    co_await m_facility.syncFinished();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> NotificationService::scheduleChanges(QList<PasswordEntry> memos)
{
    // Also the case after forgetScheduled(). Memos without an event date get no signature, so a
    // vault without dates takes this path each time.
    if (m_signatures.isEmpty()) {
        co_await m_facility.cancelAll();
        for (const PasswordEntry &memo : memos) {
            co_await scheduleMemo(memo);
            if (const auto signature = signatureOf(memo))
                m_signatures.insert(memo.id, *signature);
        }
        co_return;
    }
    const Diff changes = diff(m_signatures, memos);
    // Cancelling comes first because a changed memo is scheduled again under the same ids; the
    // other order would cancel the new notifications. All slots are cancelled, as the signature
    // map does not tell which were in use.
    for (const QString &memoId : changes.idsToCancel) {
        for (int slot = 0; slot < kSlotsPerMemo; ++slot)
            co_await m_facility.cancel(id(memoId, slot));
        // Removed memo by memo, so if a later call throws, the map no longer lists what has
        // already been cancelled.
        m_signatures.remove(memoId);
    }
    for (const PasswordEntry &memo : changes.memosToSchedule) {
        co_await scheduleMemo(memo);
        // Stored only once scheduling succeeded, so a memo that failed is not taken for up to
        // date. The dereference holds because diff() lists only memos that have a signature.
        m_signatures.insert(memo.id, *signatureOf(memo));
    }
}

QCoro::Task<void> NotificationService::scheduleMemo(const PasswordEntry &memo)
{
    if (!memo.eventDate)
        co_return;
    const EventDate &date = *memo.eventDate;
    const QDateTime occurrence = baseOccurrence(date, m_clock.now());
    const bool solarYearly = recursYearly(date) && date.calendar == CalendarType::solar;
    if (!solarYearly) {
        // One-time dates and lunar yearly dates: a moment that has passed is dropped; the next
        // lunar year is scheduled by a later synchronisation.
        co_await oneShot(memo, 0, occurrence, occurrence);
        // Alarm i takes slot i + 1, since slot 0 is the day itself. Alarms beyond the third are
        // ignored, which keeps to the slots that cancelling covers.
        for (int i = 0; i < date.preAlarms.size() && i < kSlotsPerMemo - 1; ++i)
            co_await oneShot(memo, i + 1, PreAlarmDuration::before(date.preAlarms.at(i), occurrence), occurrence);
        co_return;
    }
    co_await yearly(memo, 0, occurrence, occurrence);
    for (int i = 0; i < date.preAlarms.size() && i < kSlotsPerMemo - 1; ++i) {
        QDateTime reminder = PreAlarmDuration::before(date.preAlarms.at(i), occurrence);
        QDateTime ahead = occurrence;
        // The reminder and the day move on separately, as they can lie in different years. On 28
        // December 2025, a reminder of 27 December 2025 for 3 January 2026 becomes 27 December
        // 2026 for 3 January 2027.
        if (reminder <= m_clock.now()) {
            // This cycle's advance reminder has passed: remind ahead of next year's occurrence.
            const QDate day =
                normalisedDate(reminder.date().year() + 1, reminder.date().month(), reminder.date().day());
            reminder = QDateTime(day, QTime(reminder.time().hour(), reminder.time().minute()));
            const QDate next = normalisedDate(occurrence.date().year() + 1, date.month, date.day);
            ahead = QDateTime(next, occurrence.time());
        }
        co_await yearly(memo, i + 1, reminder, ahead);
    }
}

// Unlike oneShot(), this does not compare the moment with the clock; scheduleMemo() has already
// moved a passed advance reminder on.
QCoro::Task<void> NotificationService::yearly(const PasswordEntry &memo, int slot, const QDateTime &moment,
                                              const QDateTime &occurrence)
{
    co_await show(memo, slot, moment, occurrence);
}

QCoro::Task<void> NotificationService::oneShot(const PasswordEntry &memo, int slot, const QDateTime &moment,
                                               const QDateTime &occurrence)
{
    // A moment equal to now counts as passed.
    if (moment > m_clock.now())
        co_await show(memo, slot, moment, occurrence);
}

QCoro::Task<void> NotificationService::show(const PasswordEntry &memo, int slot, const QDateTime &moment,
                                            const QDateTime &occurrence)
{
    QString title = memo.title;
    // The days are counted between calendar dates, before the conversion to m_zone: 10 July to 17
    // July gives 7 whatever the time of day.
    if (slot > 0 && m_advanceTitle)
        title = m_advanceTitle(memo.title, int(moment.date().daysTo(occurrence.date())), occurrence.date());
    co_await m_facility.schedule(id(memo.id, slot), title, memo.note, moment.toTimeZone(m_zone), memo.id);
}

} // namespace zevrin
