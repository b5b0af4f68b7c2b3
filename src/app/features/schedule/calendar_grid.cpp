/*
 * Shows a page of days and turns mouse and key input into selection and paging. Two dates drive
 * it: m_focused decides which page is shown, m_selected which day is highlighted, and they can lie
 * on different pages. visibleDays() derives the page from the focused day and the format, and
 * sizing, hit testing and painting all build on that list. The setters emit nothing; signals come
 * from user input and from page().
 */
#include "features/schedule/calendar_grid.h"

#include "shared_ui/icons.h"
#include "shared_ui/theme.h"
#include "state/schedule_rules.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zevrin {

namespace {

constexpr int kTitleHeight = 40;
constexpr int kWeekdayHeight = 24;
constexpr int kArrowWidth = 40;
constexpr int kCellMargin = 3;
constexpr qreal kCellRadius = 10;

// Scales the alpha the colour already has: 0.5 with an opacity of 0.4 becomes 0.2.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

} // namespace

CalendarGrid::CalendarGrid(QWidget *parent)
    : QWidget(parent), m_selected(firstCalendarDay()), m_focused(firstCalendarDay())
{
    setObjectName(QStringLiteral("calendarGrid"));
    setMouseTracking(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The arrow keys walk the days, Page Up and Page Down turn the page, Enter opens the day.
    setFocusPolicy(Qt::StrongFocus);
}

void CalendarGrid::setFormat(Format format)
{
    // A week has fewer rows than a month, so the layout must ask for the height again.
    m_format = format;
    updateGeometry();
    update();
}

void CalendarGrid::setLunarLabels(LunarLabel label)
{
    // Rows are 60 pixels high with labels and 52 without, so this too changes the height.
    m_lunarLabel = std::move(label);
    updateGeometry();
    update();
}

void CalendarGrid::setEventCounts(QHash<QDate, int> counts)
{
    m_events = std::move(counts);
    // The spoken name includes the selected day's event count, which may just have changed.
    updateAccessibleName();
    update();
}

void CalendarGrid::setSelectedDay(QDate day)
{
    // The page shown stays where it is; setFocusedDay() is what turns it.
    m_selected = clampToCalendar(day);
    updateAccessibleName();
    update();
}

void CalendarGrid::setDayNames(std::function<QString(QDate, int)> dayName)
{
    m_dayName = std::move(dayName);
    updateAccessibleName();
}

void CalendarGrid::updateAccessibleName()
{
    // A day without an entry in m_events counts as 0 events.
    if (m_dayName)
        setAccessibleName(m_dayName(m_selected, m_events.value(m_selected)));
}

// Keys start from the selected day, not from the page on view. With 10 March selected and the page
// turned to May, Left selects 9 March and brings March back. At the end of the calendar span the
// clamped day equals the selected one, and no signal is sent.
void CalendarGrid::chooseByKey(QDate day)
{
    const QDate clamped = clampToCalendar(day);
    if (clamped == m_selected)
        return;
    // Must be worked out before m_focused changes, because visibleDays() depends on it.
    const bool turned = !visibleDays().contains(clamped);
    m_selected = clamped;
    m_focused = clamped;
    updateAccessibleName();
    if (turned)
        updateGeometry();
    update();
    Q_EMIT dayTapped(clamped);
}

void CalendarGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        chooseByKey(m_selected.addDays(-1));
        return;
    case Qt::Key_Right:
        chooseByKey(m_selected.addDays(1));
        return;
    case Qt::Key_Up:
        chooseByKey(m_selected.addDays(-7));
        return;
    case Qt::Key_Down:
        chooseByKey(m_selected.addDays(7));
        return;
    case Qt::Key_PageUp:
        // addMonths() falls back to the last day of a shorter month: from 31 March this gives 28
        // or 29 February.
        chooseByKey(m_format == Format::month ? m_selected.addMonths(-1) : m_selected.addDays(-7));
        return;
    case Qt::Key_PageDown:
        chooseByKey(m_format == Format::month ? m_selected.addMonths(1) : m_selected.addDays(7));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT dayActivated(m_selected);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CalendarGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update(); // the focus ring around the selected day
}

void CalendarGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void CalendarGrid::setFocusedDay(QDate day)
{
    // Turns the page without touching the selection and without sending paged().
    m_focused = clampToCalendar(day);
    updateGeometry();
    update();
}

void CalendarGrid::setToday(QDate today)
{
    m_today = today;
    update();
}

void CalendarGrid::setMonthNames(std::function<QString(QDate)> monthTitle, QStringList weekdayNames)
{
    m_monthTitle = std::move(monthTitle);
    m_weekdays = std::move(weekdayNames);
    update();
}

int CalendarGrid::rowHeight() const
{
    return m_lunarLabel ? kLunarRowHeight : kPlainRowHeight;
}

QList<QDate> CalendarGrid::visibleDays() const
{
    return m_format == Format::month ? monthPageDays(m_focused) : weekPageDays(m_focused);
}

int CalendarGrid::headerHeight() const
{
    return kTitleHeight + kWeekdayHeight;
}

QSize CalendarGrid::sizeHint() const
{
    // A month page of 35 days with lunar labels is 64 + 5 * 60 + 4 = 368 pixels high; a week
    // without them is 64 + 52 + 4 = 120.
    const auto rows = static_cast<int>(visibleDays().size() / 7);
    return {7 * 48, headerHeight() + rows * rowHeight() + 4};
}

QSize CalendarGrid::minimumSizeHint() const
{
    // Only the width may shrink; the height stays that of the full page, so no row is cut off.
    return {7 * 36, sizeHint().height()};
}

QRect CalendarGrid::cellRect(int index) const
{
    const int column = index % 7;
    const int row = index / 7;
    // Both edges are computed from the full width, so rounding leaves no gaps between columns. At
    // a width of 100 the edges are 0, 14, 28, 42, 57, 71, 85 and 100.
    const int left = width() * column / 7;
    const int right = width() * (column + 1) / 7;
    return {left, headerHeight() + row * rowHeight(), right - left, rowHeight()};
}

QDate CalendarGrid::dayAt(QPoint point) const
{
    const QList<QDate> days = visibleDays();
    for (int i = 0; i < days.size(); ++i) {
        if (cellRect(i).contains(point))
            return days.at(i);
    }
    // An invalid date marks a point outside the cells, such as the weekday row; callers check
    // isValid().
    return {};
}

void CalendarGrid::page(int step)
{
    // The focused day may shift for good: from 31 January, a step forward gives the last day of
    // February, and a step back then gives that same day number in January.
    const QDate next = m_format == Format::month ? m_focused.addMonths(step) : m_focused.addDays(7 * step);
    const QDate clamped = clampToCalendar(next);
    if (clamped == m_focused)
        return;
    m_focused = clamped;
    updateGeometry();
    update();
    Q_EMIT paged(m_focused);
}

void CalendarGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // The title row handles its own clicks: the outer 40 pixels on each side turn the page, and
    // the month name between them does nothing.
    if (point.y() < kTitleHeight) {
        if (point.x() < kArrowWidth)
            page(-1);
        else if (point.x() > width() - kArrowWidth)
            page(1);
        return;
    }
    const QDate day = dayAt(point);
    // Days outside the calendar span are refused here, not clamped as they are for keys.
    if (!day.isValid() || day < firstCalendarDay() || day > lastCalendarDay())
        return;
    m_selected = day;
    // Moving the focus as well means that a tap on a neighbouring month's day turns to that month.
    m_focused = day;
    updateAccessibleName();
    update();
    Q_EMIT dayTapped(day);
}

void CalendarGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Title row: arrows and the month.
    const QRect title(0, 0, width(), kTitleHeight);
    painter.setFont(theme::font(13, QFont::DemiBold));
    painter.setPen(theme::text);
    painter.drawText(title, Qt::AlignCenter, m_monthTitle ? m_monthTitle(m_focused) : m_focused.toString());
    const int arrow = 22;
    painter.drawPixmap(QRect((kArrowWidth - arrow) / 2, (kTitleHeight - arrow) / 2, arrow, arrow),
                       Icons::pixmap(Icons::Glyph::chevronLeft, theme::text, arrow));
    painter.drawPixmap(
        QRect(width() - kArrowWidth + (kArrowWidth - arrow) / 2, (kTitleHeight - arrow) / 2, arrow, arrow),
        Icons::pixmap(Icons::Glyph::chevronRight, theme::text, arrow));

    // Weekday names, Sunday first.
    painter.setFont(theme::font(9));
    painter.setPen(theme::secondaryText);
    // A missing or short name list leaves the remaining columns blank.
    for (int column = 0; column < 7 && column < m_weekdays.size(); ++column) {
        const QRect cell(width() * column / 7, kTitleHeight, width() / 7, kWeekdayHeight);
        painter.drawText(cell, Qt::AlignCenter, m_weekdays.at(column));
    }

    const QList<QDate> days = visibleDays();
    const QFont dayFont = theme::font(11, QFont::Medium);
    QFont lunarFont = theme::font(9);
    const int focusedMonth = m_focused.month();
    for (int i = 0; i < days.size(); ++i) {
        const QDate day = days.at(i);
        const QRect cell = cellRect(i).adjusted(kCellMargin, kCellMargin, -kCellMargin, -kCellMargin);
        // In week format a change of month within the row is not dimmed; only days outside the
        // span are.
        const bool outside = (m_format == Format::month && day.month() != focusedMonth) || day < firstCalendarDay() ||
                             day > lastCalendarDay();
        const bool selected = day == m_selected;
        const bool today = day == m_today;

        QColor background(Qt::transparent);
        QColor text = theme::text;
        bool hasColour = false;
        // Selection is tested first, so today looks like any other selected day while it is
        // selected.
        if (selected) {
            background = theme::primary;
            text = Qt::white;
            hasColour = true;
        } else if (today) {
            background = theme::primarySurface;
            text = theme::primary;
            hasColour = true;
        }
        if (outside && !selected)
            text = withOpacity(text, 0.4);
        if (background.alpha() > 0) {
            QPainterPath path;
            path.addRoundedRect(QRectF(cell), kCellRadius, kCellRadius);
            painter.fillPath(path, background);
        }
        // The ring is drawn one pixel outside the cell. With its 2 pixel pen it reaches 2 pixels
        // out, which fits in the 3 pixel margin.
        if (selected && hasFocus()) {
            painter.setPen(QPen(theme::text, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(cell).adjusted(-1, -1, 1, 1), kCellRadius + 1, kCellRadius + 1);
        }

        const int events = m_events.value(day);
        if (m_lunarLabel) {
            // In a 60 pixel row the cell is 54 high, so numberHeight is 29: the number ends there
            // and the lunar label starts directly below.
            const int numberHeight = cell.height() * 55 / 100;
            painter.setFont(dayFont);
            painter.setPen(text);
            painter.drawText(QRect(cell.left(), cell.top() + 4, cell.width(), numberHeight - 4),
                             Qt::AlignHCenter | Qt::AlignBottom, QString::number(day.day()));
            const QColor base = hasColour ? text : theme::secondaryText;
            QColor lunar = base;
            lunar.setAlphaF((hasColour ? 1.0 : 1.0) * (outside ? 0.4 : 0.7));
            painter.setFont(lunarFont);
            painter.setPen(lunar);
            const QFontMetrics metrics(lunarFont);
            painter.drawText(
                QRect(cell.left(), cell.top() + numberHeight, cell.width(), static_cast<int>(metrics.height() * 1.1)),
                Qt::AlignHCenter | Qt::AlignTop, m_lunarLabel(day));
        } else {
            painter.setFont(dayFont);
            painter.setPen(text);
            // Leaving out the bottom 12 pixels keeps the number clear of the dots, which take up
            // the lowest 8.
            painter.drawText(cell.adjusted(0, 0, 0, -12), Qt::AlignCenter, QString::number(day.day()));
        }
        // Event dots along the bottom edge of the cell.
        const int dots = std::min(events, 3);
        const qreal dot = 5;
        const qreal gap = 3;
        // Three dots take 3 * 5 + 2 * 3 = 21 pixels, centred in the cell. With no events the width
        // is meaningless, but the loop below then draws nothing.
        const qreal rowWidth = dots * dot + (dots - 1) * gap;
        qreal x = cell.center().x() - rowWidth / 2;
        painter.setPen(Qt::NoPen);
        // White dots stand out on the filled background of the selected day.
        painter.setBrush(selected ? QColor(Qt::white) : withOpacity(theme::primary, outside ? 0.4 : 1.0));
        for (int d = 0; d < dots; ++d, x += dot + gap)
            painter.drawEllipse(QRectF(x, cell.bottom() - dot - 3, dot, dot));
    }
}

} // namespace zevrin
