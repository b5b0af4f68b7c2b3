#pragma once

#include <QDate>
#include <QHash>
#include <QWidget>

#include <functional>

namespace zevrin {

// The schedule calendar: a month or one week, weeks from Sunday, between 1 January 2000 and
// 1 January 2100. Drawn by hand because the stock calendar widget has neither a week format nor a
// fixed row height. Each cell shows the solar day, the day's lunar label (when lunar labels are
// on) and a dot per event, up to three.
class CalendarGrid : public QWidget
{
    Q_OBJECT
public:
    enum class Format
    {
        month,
        week
    };
    static constexpr int kLunarRowHeight = 60;
    static constexpr int kPlainRowHeight = 52;

    // The lunar label of a day; empty when lunar labels are off.
    using LunarLabel = std::function<QString(QDate)>;

    explicit CalendarGrid(QWidget *parent = nullptr);

    void setFormat(Format format);
    void setLunarLabels(LunarLabel label); // empty function: labels off
    void setEventCounts(QHash<QDate, int> counts);
    void setSelectedDay(QDate day);
    void setFocusedDay(QDate day);
    void setToday(QDate today);
    void setMonthNames(std::function<QString(QDate)> monthTitle, QStringList weekdayNames);
    // What a screen reader says for a day with its number of events.
    void setDayNames(std::function<QString(QDate, int)> dayName);

    [[nodiscard]] QDate focusedDay() const { return m_focused; }
    [[nodiscard]] QDate selectedDay() const { return m_selected; }
    [[nodiscard]] int rowHeight() const;
    [[nodiscard]] QList<QDate> visibleDays() const;
    // The day under a point in the grid, if any.
    [[nodiscard]] QDate dayAt(QPoint point) const;
    // Pages back or forth by a month (month format) or a week (week format), within the span.
    void page(int step);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user tapped a day: both the selected and the focused day become it.
    void dayTapped(QDate day);
    void paged(QDate focused);
    // Enter on the selected day: the day's events are wanted.
    void dayActivated(QDate day);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    [[nodiscard]] QRect cellRect(int index) const;
    [[nodiscard]] int headerHeight() const;
    void chooseByKey(QDate day);
    void updateAccessibleName();

    Format m_format = Format::month;
    LunarLabel m_lunarLabel;
    QHash<QDate, int> m_events;
    QDate m_selected;
    QDate m_focused;
    QDate m_today;
    std::function<QString(QDate)> m_monthTitle;
    QStringList m_weekdays;
    std::function<QString(QDate, int)> m_dayName;
};

} // namespace zevrin
