#pragma once

#include "base/operation_lock.h"
#include "core/notifications/reminder_hooks.h"
#include "data/models/password_entry.h"
#include "ports/notification_facility.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <functional>

#include <optional>

namespace zevrin {

class Clock;

// Memo id -> signature of the reminders scheduled for it, iterated in insertion order. Updating an
// id keeps its place; removing and storing again moves it to the end.
class SignatureMap
{
public:
    [[nodiscard]] std::optional<QString> value(const QString &memoId) const;
    void insert(const QString &memoId, const QString &signature);
    void remove(const QString &memoId);
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }
    [[nodiscard]] QStringList keys() const; // insertion order

private:
    struct Entry
    {
        QString signature;
        quint64 sequence = 0;
    };
    QHash<QString, Entry> m_entries;
    quint64 m_nextSequence = 0;
};

// Keeps the desktop notifications of the memos' event dates in step with the vault: after every
// change it is handed the whole memo list and cancels or schedules only what changed since the
// last synchronisation. Each memo gets up to four notifications: the occurrence (slot 0) and one per
// advance reminder (slots 1-3), each firing once.
class NotificationService final : public ReminderHooks
{
public:
    static constexpr int kSlotsPerMemo = 4;

    NotificationService(NotificationFacility &facility, const Clock &clock, QString systemZoneName = {});

    // The title of an advance reminder: the memo's title with when the day comes ("tomorrow",
    // "in 7 days" and the date), in the interface language. Without it an advance reminder would
    // read exactly like the day itself. `days` counts calendar days from the reminder to `day`.
    using AdvanceTitle = std::function<QString(const QString &title, int days, QDate day)>;
    void setAdvanceTitle(AdvanceTitle title) { m_advanceTitle = std::move(title); }

    QCoro::Task<void> init() override;
    // Not re-entrant by nature (it reads and changes the signature map across its waits), so calls
    // queue up and run one after another.
    QCoro::Task<void> syncAll(QList<PasswordEntry> memos) override;
    void forgetScheduled() override { m_signatures = SignatureMap(); }

    // "title|note|month/day/year|kind|calendar|repeatYearly|alarm,alarm", or none without an event date.
    [[nodiscard]] static std::optional<QString> signatureOf(const PasswordEntry &memo);

    struct Diff
    {
        QStringList idsToCancel;
        QList<PasswordEntry> memosToSchedule;
    };
    [[nodiscard]] static Diff diff(const SignatureMap &signatures, const QList<PasswordEntry> &memos);

    // Notification id of a memo's slot: (low 23 bits of the id's hash) * 8 + slot, in 31 bits.
    [[nodiscard]] static int id(const QString &memoId, int slot);

    [[nodiscard]] const SignatureMap &signatures() const { return m_signatures; }
    [[nodiscard]] bool isInitialised() const { return m_initialised; }

private:
    QCoro::Task<void> syncAllNow(QList<PasswordEntry> memos);
    QCoro::Task<void> scheduleChanges(QList<PasswordEntry> memos);
    QCoro::Task<void> scheduleMemo(const PasswordEntry &memo);
    QCoro::Task<void> yearly(const PasswordEntry &memo, int slot, const QDateTime &moment, const QDateTime &occurrence);
    QCoro::Task<void> oneShot(const PasswordEntry &memo, int slot, const QDateTime &moment,
                              const QDateTime &occurrence);
    QCoro::Task<void> show(const PasswordEntry &memo, int slot, const QDateTime &moment, const QDateTime &occurrence);

    NotificationFacility &m_facility;
    const Clock &m_clock;
    QString m_systemZoneName;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    bool m_initialised = false;
    SignatureMap m_signatures;
    OperationLock m_lane;
    AdvanceTitle m_advanceTitle;
};

} // namespace zevrin
