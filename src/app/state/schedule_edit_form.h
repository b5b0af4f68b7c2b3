#pragma once

#include "core/util/lunar_util.h"
#include "data/models/event_date.h"
#include "data/models/password_entry.h"
#include "state/vault_change.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace zevrin {

// The form of the schedule editor, without its widgets: what it holds, how a change of kind or
// repetition treats the date, and the event date and memo that Save stores.
class ScheduleEditForm
{
public:
    // A date as stored: year, month and day exactly as the event date holds them. A lunar 30th or
    // a day the solar month lacks stays as it is until the user picks another date.
    struct RawDate
    {
        int year = 0;
        int month = 0;
        int day = 0;
        friend bool operator==(const RawDate &, const RawDate &) = default;
    };

    enum class Problem
    {
        none,
        titleOrNotesEmpty,
        noDate,
        lunarDayTooLate
    };

    // A new item (no memo) or the memo to edit; `today` is the local date now.
    ScheduleEditForm(const std::optional<PasswordEntry> &entry, QDate today);

    [[nodiscard]] bool editMode() const { return m_entry.has_value(); }
    [[nodiscard]] const std::optional<PasswordEntry> &entry() const { return m_entry; }
    // The memo holds more than a schedule: a password, attachments, a site, a user id or a category.
    [[nodiscard]] bool hasExtras() const;

    QString title;
    QString notes;

    [[nodiscard]] EventKind kind() const { return m_kind; }
    [[nodiscard]] CalendarType calendar() const { return m_calendar; }
    [[nodiscard]] bool repeatYearly() const { return m_repeat; }
    [[nodiscard]] const QList<PreAlarm> &alarms() const { return m_alarms; }
    [[nodiscard]] const std::optional<RawDate> &date() const { return m_date; }
    [[nodiscard]] bool isOneTime() const { return m_kind == EventKind::expiry && !m_repeat; }
    // The date is picked and shown on the lunar calendar: lunar chosen and not a one-time due date.
    [[nodiscard]] bool usesLunar() const { return m_calendar == CalendarType::lunar && !isOneTime(); }

    // Changing kind or repetition clears a date before today when the item becomes a one-time
    // due date.
    void setKind(EventKind kind);
    void setRepeatYearly(bool repeat);
    void setCalendar(CalendarType calendar) { m_calendar = calendar; }
    void setAlarm(PreAlarm alarm, bool on);
    void pickDate(QDate date);
    // A day picked on the lunar picker: a leap month is stored as its negative month number.
    void pickLunarDate(const LunarDate &date);

    // Whether anything differs from what the form opened with (a new item: anything entered).
    [[nodiscard]] bool isDirty() const;

    // The date picker's bounds and starting day.
    [[nodiscard]] QDate firstPickable() const;
    [[nodiscard]] static QDate lastPickable() { return {2200, 1, 1}; }
    [[nodiscard]] QDate initialPick() const;
    // The lunar picker's starting day: the date read as lunar numbers, or none (the picker then
    // starts on today).
    [[nodiscard]] std::optional<LunarDate> initialLunarPick() const;

    // What keeps Save from going ahead, checked in this order.
    [[nodiscard]] Problem problem() const;
    [[nodiscard]] EventDate buildEventDate() const;
    // What a save is based on: the memo as the editor read it, or the new memo's id.
    [[nodiscard]] ChangeBasis basis() const;
    // The memo to store: `stored` (the memo as the vault holds it when the save gets its turn) with
    // the new title, notes and event date and everything else as stored, stamped with `now`; or,
    // for a new item, a new memo with an empty password under the id made when the form opened.
    // Requires problem() == none.
    [[nodiscard]] PasswordEntry buildMemo(const std::optional<PasswordEntry> &stored, Timestamp now) const;

private:
    struct Values
    {
        QString title;
        QString notes;
        EventKind kind = EventKind::anniversary;
        CalendarType calendar = CalendarType::solar;
        bool repeat = false;
        QList<PreAlarm> alarms; // sorted: the order they were ticked in is no change
        std::optional<RawDate> date;
        friend bool operator==(const Values &, const Values &) = default;
    };
    [[nodiscard]] Values values() const;
    void dropPastDate();

    std::optional<PasswordEntry> m_entry;
    // A new item's id, made once: a retry after a failed save never makes a second memo.
    QString m_newId;
    QDate m_today;
    EventKind m_kind = EventKind::anniversary;
    CalendarType m_calendar = CalendarType::solar;
    bool m_repeat = false;
    QList<PreAlarm> m_alarms;
    std::optional<RawDate> m_date;
    Values m_opened;
};

} // namespace zevrin
