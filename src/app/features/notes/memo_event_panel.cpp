/*
 * Edits a memo's event date as a small state machine. The state is a kind, a day held as plain
 * numbers, a calendar, a yearly flag and a list of reminders. load() fills that state from a
 * stored date, the setters and pickers change it and emit changed(), and eventDate() turns it back
 * into a value to save. Widgets hold no state of their own: refresh() paints them from the members
 * after a change, and retranslate() sets the texts and then calls refresh(). Whether the day's
 * numbers are read as lunar or solar depends on usesLunar(), which picking, showing and saving all
 * consult.
 */
#include "features/notes/memo_event_panel.h"

#include "base/await_finished.h"
#include "features/notes/numeric_date.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "l10n/schedule/schedule_texts.h"
#include "shared_ui/launch.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/lunar_date_picker.h"
#include "shared_ui/scripted_prompts.h"
#include "shared_ui/theme.h"
#include "state/lunar_date_pick.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// Style for a row of buttons that look like one segmented control. It is set on the row widget, so
// it reaches the push buttons inside it. The @ names are placeholders that the chained replace
// calls swap for theme colours.
QString segmentStyle()
{
    return uR"(
QPushButton { background: white; border: 1px solid @outline; border-radius: 0; padding: 7px 10px; }
QPushButton:checked { background: @surface; color: @primary; border: 1px solid @primary; font-weight: 600; }
)"_s.replace(u"@outline"_s, theme::outline.name())
        .replace(u"@surface"_s, theme::primarySurface.name())
        .replace(u"@primary"_s, theme::primary.name());
}

// The order here is a contract: buttons and check boxes are created by walking these arrays, and
// refresh() and retranslate() match them to kinds, alarms and labels by index alone. A new or
// moved entry needs the same change in the label arrays of retranslate().
constexpr PreAlarm kAlarms[] = {PreAlarm::oneMonth, PreAlarm::oneWeek, PreAlarm::oneDay};
constexpr EventKind kKinds[] = {EventKind::birthday, EventKind::anniversary, EventKind::expiry};

} // namespace

// Some child widgets take their row as parent in the initializer list, which works only because
// the header declares m_repeatRow, m_calendarRow and m_alarmBox ahead of the widgets placed in
// them.
MemoEventPanel::MemoEventPanel(LocalizationContext &l10n, QDate today, QWidget *parent)
    : QWidget(parent), m_l10n(l10n), m_today(today), m_title(new QLabel(this)), m_dateButton(new QPushButton(this)),
      m_repeatRow(new QWidget(this)), m_oneTime(new QPushButton(m_repeatRow)), m_repeats(new QPushButton(m_repeatRow)),
      m_calendarRow(new QWidget(this)), m_calendarLabel(new QLabel(m_calendarRow)),
      m_solar(new QRadioButton(m_calendarRow)), m_lunar(new QRadioButton(m_calendarRow)), m_alarmBox(new QWidget(this)),
      m_alarmLabel(new QLabel(m_alarmBox))
{
    setObjectName(u"eventPanel"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_title->setProperty("role", u"fieldLabel"_s);
    column->addWidget(m_title);

    auto *kinds = new QWidget(this);
    kinds->setStyleSheet(segmentStyle());
    auto *kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(0, 0, 0, 0);
    kindRow->setSpacing(0);
    for (const EventKind kind : kKinds) {
        auto *button = new QPushButton(kinds);
        // The object name carries the enum's numeric value, not the position in the row, so
        // reordering kKinds leaves the names as they are.
        button->setObjectName(u"eventKind_%1"_s.arg(static_cast<int>(kind)));
        button->setCheckable(true);
        // Connected to clicked, which setChecked() doesn't emit, so refresh() can set the checked
        // state without calling setKind() again.
        connect(button, &QPushButton::clicked, this, [this, kind] { setKind(kind); });
        kindRow->addWidget(button, 1);
        m_kindButtons << button;
    }
    column->addWidget(kinds);

    m_dateButton->setObjectName(u"eventDateButton"_s);
    m_dateButton->setIcon(Icons::icon(Icons::Glyph::calendarToday, theme::primary, 18));
    connect(m_dateButton, &QPushButton::clicked, this, [this] { launch(this, chooseDay()); });
    column->addWidget(m_dateButton);

    m_repeatRow->setStyleSheet(segmentStyle());
    auto *repeatRow = new QHBoxLayout(m_repeatRow);
    repeatRow->setContentsMargins(0, 0, 0, 0);
    repeatRow->setSpacing(0);
    for (QPushButton *button : {m_oneTime, m_repeats}) {
        button->setCheckable(true);
        repeatRow->addWidget(button, 1);
    }
    m_oneTime->setObjectName(u"eventOneTime"_s);
    m_repeats->setObjectName(u"eventRepeats"_s);
    connect(m_oneTime, &QPushButton::clicked, this, [this] { setRepeatYearly(false); });
    connect(m_repeats, &QPushButton::clicked, this, [this] { setRepeatYearly(true); });
    column->addWidget(m_repeatRow);

    auto *calendarRow = new QHBoxLayout(m_calendarRow);
    calendarRow->setContentsMargins(0, 0, 0, 0);
    calendarRow->addWidget(m_calendarLabel);
    calendarRow->addStretch(1);
    m_solar->setObjectName(u"eventSolar"_s);
    m_lunar->setObjectName(u"eventLunar"_s);
    calendarRow->addWidget(m_solar);
    calendarRow->addWidget(m_lunar);
    // The group makes the two radio buttons exclusive, so checking one unchecks the other.
    auto *calendarGroup = new QButtonGroup(this);
    calendarGroup->addButton(m_solar);
    calendarGroup->addButton(m_lunar);
    connect(m_solar, &QRadioButton::clicked, this, [this] { setCalendar(CalendarType::solar); });
    connect(m_lunar, &QRadioButton::clicked, this, [this] { setCalendar(CalendarType::lunar); });
    column->addWidget(m_calendarRow);

    auto *alarms = new QVBoxLayout(m_alarmBox);
    alarms->setContentsMargins(0, 0, 0, 0);
    m_alarmLabel->setProperty("role", u"fieldLabel"_s);
    alarms->addWidget(m_alarmLabel);
    for (const PreAlarm alarm : kAlarms) {
        auto *check = new QCheckBox(m_alarmBox);
        check->setObjectName(u"alarm_%1"_s.arg(static_cast<int>(alarm)));
        // Unlike the buttons above, this listens to toggled, which also fires when code changes
        // the check state. That is why refresh() blocks the signals of these boxes.
        connect(check, &QCheckBox::toggled, this, [this, alarm](bool on) { toggleAlarm(alarm, on); });
        alarms->addWidget(check);
        m_alarmChecks << check;
    }
    column->addWidget(m_alarmBox);

    connect(&m_l10n, &LocalizationContext::languageChanged, this, &MemoEventPanel::retranslate);
    // Sets the first texts and, through refresh(), the first checked and visible states; the
    // widgets are created without either.
    retranslate();
}

// Replaces the whole state and repaints without emitting changed(), so loading a memo doesn't
// count as an edit.
void MemoEventPanel::load(const std::optional<EventDate> &stored)
{
    if (stored) {
        m_kind = stored->kind;
        // A stored date may lack a year; the current one then fills the gap. The numbers go into
        // Day rather than QDate, because QDate would reject a day such as 30 February.
        m_day = Day{stored->year.value_or(m_today.year()), stored->month, stored->day};
        m_calendar = stored->calendar;
        m_repeatYearly = stored->repeatYearly;
        m_alarms = stored->preAlarms;
    } else {
        m_kind = EventKind::anniversary;
        m_day.reset();
        m_calendar = CalendarType::solar;
        m_repeatYearly = false;
        m_alarms.clear();
    }
    refresh();
}

std::optional<EventDate> MemoEventPanel::eventDate() const
{
    // Without a day there is nothing to save, whatever kind or reminders are set.
    if (!m_day)
        return std::nullopt;
    // Only a lunar date has leap months; on the solar calendar the month is its ordinary number.
    const int month = usesLunar() ? m_day->month : qAbs(m_day->month);
    // Only a due date keeps the yearly flag and the reminders. A one-time due date is also saved
    // as solar even while m_calendar is lunar: a day held as month -4 is then saved as month 4.
    if (m_kind == EventKind::expiry) {
        return EventDate(month, m_day->day, m_day->year, m_kind, m_repeatYearly ? m_calendar : CalendarType::solar,
                         m_repeatYearly, m_alarms);
    }
    // Other kinds are saved with the yearly flag off and no reminders. The members keep their
    // values, so switching back to a due date before saving brings them back.
    return EventDate(month, m_day->day, m_day->year, m_kind, m_calendar, false, {});
}

void MemoEventPanel::setKind(EventKind kind)
{
    m_kind = kind;
    refresh();
    Q_EMIT changed();
}

void MemoEventPanel::setRepeatYearly(bool repeat)
{
    m_repeatYearly = repeat;
    // Day compares year, then month, then day. With today at 10 March 2025, switching to one-time
    // drops 20 February 2025 but keeps 10 March, matching the earliest day the picker offers.
    const Day today{m_today.year(), m_today.month(), m_today.day()};
    // A leap month picked while the date was lunar counts as its ordinary month.
    if (!repeat && m_day && Day{m_day->year, qAbs(m_day->month), m_day->day} < today)
        m_day.reset();
    refresh();
    Q_EMIT changed();
}

void MemoEventPanel::setCalendar(CalendarType calendar)
{
    // The numbers of the day are not converted: day 5 of month 5 stays 5 and 5, and is from now on
    // read in the other calendar.
    m_calendar = calendar;
    refresh();
    Q_EMIT changed();
}

void MemoEventPanel::toggleAlarm(PreAlarm alarm, bool on)
{
    // The contains check keeps an alarm from being listed twice. No refresh() is needed, because
    // the check box that was clicked already shows its new state.
    if (on && !m_alarms.contains(alarm))
        m_alarms.append(alarm);
    else if (!on)
        m_alarms.removeAll(alarm);
    Q_EMIT changed();
}

void MemoEventPanel::pickDay(QDate day)
{
    // An invalid date leaves the chosen day untouched and emits nothing.
    if (!day.isValid())
        return;
    m_day = Day{day.year(), day.month(), day.day()};
    refresh();
    Q_EMIT changed();
}

void MemoEventPanel::pickLunarDay(const LunarDate &day)
{
    m_day = Day{day.year, LunarDatePick::storedMonth(day), day.day};
    refresh();
    Q_EMIT changed();
}

// Today is the date passed to the constructor, so the limit doesn't move while the panel stays
// open.
QDate MemoEventPanel::earliestDay() const
{
    return oneTimeDue() ? m_today : QDate(1900, 1, 1);
}

QCoro::Task<void> MemoEventPanel::chooseDay()
{
    const QDate earliest = earliestDay();
    const QDate latest(2200, 1, 1);
    // The start day must be a real date within the picker's range. A stored 30 February gives an
    // invalid QDate and falls back to today, and a day before the earliest one is raised to it.
    QDate start = m_day ? QDate(m_day->year, qAbs(m_day->month), m_day->day) : m_today;
    if (!start.isValid())
        start = m_today;
    if (start < earliest)
        start = earliest;
    // The outer optional says whether an answer was scripted, the inner one whether that answer is
    // a day or Cancel. An answer outside the range is ignored, and no picker opens in either case.
    if (std::optional<std::optional<QDate>> scripted = ScriptedPrompts::take<MemoEventPanel>(this)) {
        const std::optional<QDate> answer = *scripted;
        if (answer && *answer >= earliest && *answer <= latest)
            pickDay(*answer);
        co_return;
    }
    // The panel can be destroyed while a picker is open, so members may be touched after a
    // co_await only once this pointer is checked.
    QPointer<MemoEventPanel> self(this);
    if (usesLunar()) {
        // A lunar date is picked in lunar terms, on the same picker as the schedule editor's.
        const std::optional<LunarDate> initial =
            m_day ? LunarDatePick::fromStored(m_day->year, m_day->month, m_day->day) : std::nullopt;
        QCoro::Task<std::optional<LunarDate>> choosing = LunarDatePicker::choose(this, m_l10n, initial, m_today);
        const std::optional<LunarDate> picked = co_await std::move(choosing);
        if (self && picked)
            pickLunarDay(*picked);
        co_return;
    }
    // The dialog is a child of the panel and goes away with it, hence the guarded pointer.
    QPointer<QDialog> dialog = new QDialog(this);
    dialog->setObjectName(u"datePicker"_s);
    dialog->setWindowTitle(NotesTexts::of(m_l10n.tr()).selectDate());
    auto *column = new QVBoxLayout(dialog);
    auto *calendar = new QCalendarWidget(dialog);
    calendar->setMinimumDate(earliest);
    calendar->setMaximumDate(latest);
    calendar->setSelectedDate(start);
    calendar->setGridVisible(false);
    column->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(m_l10n.tr().cancel());
    buttons->button(QDialogButtonBox::Ok)->setText(m_l10n.tr().ok());
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Activating a day in the calendar, such as by double click, accepts the dialog just as OK
    // does.
    connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    dialog->open();
    // The coroutine suspends here until the dialog finishes; open() itself returns at once.
    const std::optional<int> code = co_await awaitFinished<QDialog>(dialog.data(), &QDialog::finished);
    if (!dialog || !code)
        co_return;
    const bool accepted = *code == QDialog::Accepted;
    // The calendar belongs to the dialog, so the date is read before the dialog is released and
    // only after the check that it still exists.
    const QDate picked = calendar->selectedDate();
    dialog->deleteLater();
    if (self && accepted)
        pickDay(picked);
}

void MemoEventPanel::refresh()
{
    // Clicking a checked button unchecks it, and these buttons have no exclusive group. Setting
    // every one of them from m_kind puts the mark back when the user clicks the current kind
    // again.
    for (int i = 0; i < m_kindButtons.size(); ++i)
        m_kindButtons[i]->setChecked(kKinds[i] == m_kind);
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    QString dateText = t.selectDate();
    if (m_day && usesLunar()) {
        // The numbers are a lunar month and day: written as such, never as a solar date.
        const ScheduleTexts &schedule = ScheduleTexts::of(m_l10n.tr());
        dateText = m_day->month < 0 ? schedule.lunarLeapDate(-m_day->month, m_day->day)
                                    : schedule.lunarDate(m_day->month, m_day->day);
    } else if (m_day) {
        dateText = NumericDate::format(m_day->year, qAbs(m_day->month), m_day->day, m_l10n.languageCode());
    }
    m_dateButton->setText(dateText);
    const bool expiry = m_kind == EventKind::expiry;
    m_repeatRow->setVisible(expiry);
    m_oneTime->setChecked(!m_repeatYearly);
    m_repeats->setChecked(m_repeatYearly);
    // The calendar choice is hidden only for a one-time due date, the same case in which
    // usesLunar() ignores it.
    m_calendarRow->setVisible(!expiry || m_repeatYearly);
    // An exclusive group refuses to uncheck its current button, so in a change to lunar it is the
    // second call that moves the mark.
    m_solar->setChecked(m_calendar == CalendarType::solar);
    m_lunar->setChecked(m_calendar == CalendarType::lunar);
    m_alarmBox->setVisible(expiry);
    for (int i = 0; i < m_alarmChecks.size(); ++i) {
        // Without the blocker, loading a memo with reminders would run toggleAlarm() and emit
        // changed() as if the user had ticked them.
        QSignalBlocker block(m_alarmChecks[i]);
        m_alarmChecks[i]->setChecked(m_alarms.contains(kAlarms[i]));
    }
}

void MemoEventPanel::retranslate()
{
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    const AppLocalizations &tr = m_l10n.tr();
    m_title->setText(t.eventType());
    // Same order as kKinds.
    const QString kindLabels[] = {tr.eventBirthday(), t.anniversaryYearly(), tr.eventDueDate()};
    for (int i = 0; i < m_kindButtons.size(); ++i) {
        m_kindButtons[i]->setText(kindLabels[i]);
        m_kindButtons[i]->setAccessibleName(kindLabels[i]);
    }
    m_dateButton->setAccessibleName(t.selectDate());
    m_oneTime->setText(t.oneTime());
    m_repeats->setText(t.repeatsYearly());
    m_calendarLabel->setText(t.repeatsYearly());
    m_solar->setText(t.solar());
    m_lunar->setText(t.lunar());
    m_alarmLabel->setText(t.alarmsMultiple());
    // Same order as kAlarms.
    const QString alarmLabels[] = {t.oneMonthBefore(), t.oneWeekBefore(), t.oneDayBefore()};
    for (int i = 0; i < m_alarmChecks.size(); ++i)
        m_alarmChecks[i]->setText(alarmLabels[i]);
    // The date text depends on the language too, and refresh() is where it is written.
    refresh();
}

} // namespace zevrin
