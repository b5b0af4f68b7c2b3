#pragma once

#include "core/util/lunar_util.h"
#include "data/models/event_date.h"

#include <QDate>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zevrin {

class LocalizationContext;

// The memo editor's event panel: the kind, the day, one-time or yearly for due dates, the calendar
// and the advance reminders. A stored day is kept as the numbers it holds (also 30 February or a
// lunar day 30) until the user picks another day, so saving never turns it into a different day.
class MemoEventPanel : public QWidget
{
    Q_OBJECT
public:
    struct Day
    {
        int year = 0;
        int month = 1;
        int day = 1;
        friend bool operator==(const Day &, const Day &) = default;
        friend auto operator<=>(const Day &, const Day &) = default;
    };

    MemoEventPanel(LocalizationContext &l10n, QDate today, QWidget *parent = nullptr);

    // The memo's stored event date (none for a memo without one).
    void load(const std::optional<EventDate> &stored);
    // The event date to save; none until a day is chosen.
    [[nodiscard]] std::optional<EventDate> eventDate() const;

    [[nodiscard]] std::optional<Day> day() const { return m_day; }
    // A lunar month has 29 or 30 days: a 31st taken from the solar picker would never come.
    [[nodiscard]] bool lunarDayTooLate() const
    {
        return m_day && m_calendar == CalendarType::lunar && !oneTimeDue() && m_day->day > 30;
    }
    [[nodiscard]] EventKind kind() const { return m_kind; }
    void setKind(EventKind kind);
    void setRepeatYearly(bool repeat);
    void setCalendar(CalendarType calendar);
    void toggleAlarm(PreAlarm alarm, bool on);
    // A day picked by the user.
    void pickDay(QDate day);
    // A day picked on the lunar picker; a leap month is kept as its negative month number.
    void pickLunarDay(const LunarDate &day);
    // The date button: the date picker, then pickDay.
    [[nodiscard]] QCoro::Task<void> chooseDay();
    // Earliest day the picker offers: today for a one-time due date, else 1 January 1900.
    [[nodiscard]] QDate earliestDay() const;

    // What a test answers the solar date picker in advance (see ScriptedPrompts); none for Cancel.
    using ScriptedAnswer = std::optional<QDate>;

    void retranslate();

Q_SIGNALS:
    void changed();

private:
    void refresh();
    [[nodiscard]] bool oneTimeDue() const { return m_kind == EventKind::expiry && !m_repeatYearly; }
    // The day is picked and shown on the lunar calendar.
    [[nodiscard]] bool usesLunar() const { return m_calendar == CalendarType::lunar && !oneTimeDue(); }

    LocalizationContext &m_l10n;
    QDate m_today;
    EventKind m_kind = EventKind::anniversary;
    std::optional<Day> m_day;
    CalendarType m_calendar = CalendarType::solar;
    bool m_repeatYearly = false;
    QList<PreAlarm> m_alarms;

    QLabel *m_title;
    QList<QPushButton *> m_kindButtons;
    QPushButton *m_dateButton;
    QWidget *m_repeatRow;
    QPushButton *m_oneTime;
    QPushButton *m_repeats;
    QWidget *m_calendarRow;
    QLabel *m_calendarLabel;
    QRadioButton *m_solar;
    QRadioButton *m_lunar;
    QWidget *m_alarmBox;
    QLabel *m_alarmLabel;
    QList<QCheckBox *> m_alarmChecks;
};

} // namespace zevrin
