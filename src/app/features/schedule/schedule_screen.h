#pragma once

#include "data/models/password_entry.h"
#include "state/lunar_label_cache.h"
#include "state/schedule_rules.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace zevrin {

class CalendarGrid;
class Clock;
class LocalizationContext;
class PrefsController;
class ScheduleEditScreen;
class SegmentedControl;
class VaultController;

// The Schedule section: the list, month, week and day views over the vault's schedule items, the
// kind filter, and the schedule editor, which it shows in place of itself while it is open.
class ScheduleScreen : public QWidget
{
    Q_OBJECT
public:
    struct Services
    {
        VaultController &vault;
        LocalizationContext &l10n;
        const Clock &clock;
        // Whether the calendar shows lunar labels (the "Lunar dates on calendar" setting).
        std::function<bool()> lunarLabels;
        // Hands a memo over to the memo editor ("Full editor"); the schedule editor closes after.
        std::function<QCoro::Task<void>(PasswordEntry)> openMemoEditor;
        // Announces changes of the lunar settings; the calendar redraws its labels at once.
        PrefsController *prefs = nullptr;
    };
    static constexpr int kSideBySideMinWidth = 720;
    static constexpr int kDayListWidth = 340;

    explicit ScheduleScreen(Services services, QWidget *parent = nullptr);

    [[nodiscard]] ScheduleView view() const { return m_view; }
    [[nodiscard]] TypeFilter filter() const { return m_filter; }
    [[nodiscard]] QDate selectedDay() const { return m_selected; }
    [[nodiscard]] QDate focusedDay() const { return m_focused; }
    [[nodiscard]] CalendarGrid *calendar() const { return m_grid; }
    [[nodiscard]] ScheduleEditScreen *editor() const;
    [[nodiscard]] const LunarLabelCache &lunarLabelCache() const { return m_lunarLabels; }

    void setView(ScheduleView view);
    void setFilter(TypeFilter filter);
    // The day view's arrows: one calendar day back or forth.
    void stepDay(int days);
    void selectDay(QDate day);

    // Opens the editor for a new item and, when it saved one, shows all kinds and "Schedule added".
    [[nodiscard]] QCoro::Task<void> addSchedule();
    // Opens the editor on the memo of a card, if it still exists.
    void openItem(const QString &id);

    // Rebuilds the body from the vault and the current time.
    void rebuild();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QCoro::Task<bool> runEditor(std::optional<PasswordEntry> entry);
    void retranslate();
    void placeAddButton();
    void applyCalendarLayout();
    void fillDayList(QVBoxLayout *list, QDate day, const QList<ScheduleItem> &items, const QDateTime &now);
    void clearLayout(QVBoxLayout *layout);
    // The keyboard back in the schedule after the editor closed, not on the side bar.
    void focusBody();

    Services m_s;
    ScheduleView m_view = ScheduleView::list;
    TypeFilter m_filter = TypeFilter::all;
    QDate m_focused;
    QDate m_selected;
    LunarLabelCache m_lunarLabels;

    QStackedWidget *m_pages; // the schedule, or the editor over it
    QWidget *m_main;
    QLabel *m_title;
    SegmentedControl *m_views;
    SegmentedControl *m_filters;
    QStackedWidget *m_body; // empty state, list, calendar, day
    QLabel *m_emptyTitle;
    QLabel *m_emptyBody;
    QScrollArea *m_listScroll;
    QVBoxLayout *m_list;
    QWidget *m_calendarPage;
    QBoxLayout *m_calendarLayout;
    CalendarGrid *m_grid;
    QWidget *m_calendarDayList;
    QVBoxLayout *m_calendarDayItems;
    QLabel *m_dayTitle;
    QToolButton *m_previousDay;
    QToolButton *m_nextDay;
    QVBoxLayout *m_dayItems;
    QToolButton *m_add;
    QPointer<ScheduleEditScreen> m_editor;
};

} // namespace zevrin
