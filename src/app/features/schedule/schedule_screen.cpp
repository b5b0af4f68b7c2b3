/*
 * Shows the vault's schedule items as a list, as a calendar with the selected day's items beside
 * it, or as a single day, and swaps in an editor page when an item is added or opened. The view,
 * the filter and the selected and focused days are kept as members; their setters end in
 * rebuild(), which reads the vault and the clock afresh and refills just the page about to be
 * shown. Vault, preference and language changes lead to the same rebuild(). The editor runs as a
 * coroutine that waits for its finished signal, so the code after a wait first checks that the
 * screen still exists.
 */
#include "features/schedule/schedule_screen.h"

#include "core/util/clock.h"
#include "features/schedule/calendar_grid.h"
#include "features/schedule/schedule_edit_screen.h"
#include "features/schedule/schedule_item_card.h"
#include "features/schedule/segmented_control.h"
#include "l10n/date_formats.h"
#include "l10n/localization_context.h"
#include "l10n/schedule/schedule_texts.h"
#include "shared_ui/brand_badge.h"
#include "shared_ui/icons.h"
#include "shared_ui/launch.h"
#include "shared_ui/screen_shortcut.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/theme.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"

#include <QBoxLayout>
#include <QCoroSignal>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// The values double as indices into m_body. The constructor inserts the pages in this same order,
// which matters because insertWidget() appends when the index lies past the end: dayPage (3) put
// into an empty stack would end up as page 0, and setCurrentIndex() would then show the wrong
// page.
enum BodyPage
{
    emptyPage,
    listPage,
    calendarPage,
    dayPage
};

QFrame *divider(Qt::Orientation orientation, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setStyleSheet(u"color: %1;"_s.arg(theme::outline.name()));
    return line;
}

// Wraps a content widget in a frameless scroll area. setWidget() takes ownership of the content,
// which is why the callers create their hosts without a parent.
QScrollArea *scrollOf(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    // Lets the content follow the width of the viewport; otherwise it would keep its own size and
    // the cards would not stretch with the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    content->setStyleSheet(u"background: transparent;"_s);
    return scroll;
}

QVBoxLayout *cardColumn(QWidget *host)
{
    auto *column = new QVBoxLayout(host);
    // The deep bottom margin keeps the last card clear of the floating add button: the button is
    // 56 high and sits 20 above the edge, which takes 76, so 88 leaves a gap of 12 when scrolled
    // to the end.
    column->setContentsMargins(16, 12, 16, 88);
    column->setSpacing(8);
    return column;
}

} // namespace

ScheduleScreen::ScheduleScreen(Services services, QWidget *parent)
    : QWidget(parent), m_s(std::move(services)), m_pages(new QStackedWidget(this)), m_main(new QWidget(m_pages))
{
    setObjectName(u"scheduleScreen"_s);
    // The date comes from the injected clock, as in rebuild(), so the first selection and the
    // calendar's "today" agree.
    const QDate today = m_s.clock.now().date();
    m_focused = today;
    m_selected = today;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_pages);
    // The schedule itself is the lasting page of m_pages; runEditor() adds the editor as another
    // page and removes it when it has finished.
    m_pages->addWidget(m_main);

    auto *column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(20, 14, 16, 0);
    m_title = new QLabel(m_main);
    m_title->setObjectName(u"title"_s);
    m_title->setFont(theme::font(18, QFont::Bold));
    bar->addWidget(m_title, 1);
    bar->addWidget(new BrandBadge(m_main));
    column->addLayout(bar);

    auto *controls = new QVBoxLayout;
    controls->setContentsMargins(16, 0, 16, 0);
    controls->setSpacing(8);
    m_views = new SegmentedControl(SegmentedControl::Look::segments, 4, m_main);
    m_views->setObjectName(u"views"_s);
    // The button index is cast straight to the enum, so the labels given in retranslate() must
    // stay in the order of the ScheduleView values. The filter chips below depend on TypeFilter in
    // the same way.
    connect(m_views, &SegmentedControl::chosen, this, [this](int index) { setView(static_cast<ScheduleView>(index)); });
    controls->addWidget(m_views);
    m_filters = new SegmentedControl(SegmentedControl::Look::chips, 3, m_main);
    m_filters->setObjectName(u"filters"_s);
    connect(m_filters, &SegmentedControl::chosen, this,
            [this](int index) { setFilter(static_cast<TypeFilter>(index)); });
    controls->addWidget(m_filters);
    column->addLayout(controls);

    m_body = new QStackedWidget(m_main);
    m_body->setObjectName(u"body"_s);

    // Empty state.
    auto *empty = new QWidget(m_body);
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto *emptyIcon = new QLabel(empty);
    emptyIcon->setPixmap(Icons::pixmap(Icons::Glyph::event, theme::secondaryText, 48));
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyIcon);
    m_emptyTitle = new QLabel(empty);
    m_emptyTitle->setObjectName(u"emptyTitle"_s);
    m_emptyTitle->setFont(theme::font(14, QFont::DemiBold));
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyTitle);
    m_emptyBody = new QLabel(empty);
    m_emptyBody->setObjectName(u"emptyBody"_s);
    m_emptyBody->setFont(theme::font(10));
    m_emptyBody->setStyleSheet(u"color: %1;"_s.arg(theme::secondaryText.name()));
    m_emptyBody->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyBody);
    emptyColumn->addStretch(2);
    m_body->insertWidget(emptyPage, empty);

    // List.
    auto *listHost = new QWidget;
    m_list = cardColumn(listHost);
    m_listScroll = scrollOf(listHost, m_body);
    m_body->insertWidget(listPage, m_listScroll);

    // Month and week: the calendar and the selected day's list, side by side from 720 px.
    m_calendarPage = new QWidget(m_body);
    m_calendarLayout = new QBoxLayout(QBoxLayout::TopToBottom, m_calendarPage);
    m_calendarLayout->setContentsMargins(0, 0, 0, 0);
    m_calendarLayout->setSpacing(0);
    auto *gridHost = new QWidget;
    auto *gridColumn = new QVBoxLayout(gridHost);
    gridColumn->setContentsMargins(12, 0, 12, 8);
    m_grid = new CalendarGrid(gridHost);
    gridColumn->addWidget(m_grid);
    gridColumn->addStretch(1);
    m_calendarLayout->addWidget(scrollOf(gridHost, m_calendarPage), 1);
    auto *dayHost = new QWidget;
    m_calendarDayItems = cardColumn(dayHost);
    m_calendarDayList = scrollOf(dayHost, m_calendarPage);
    m_calendarLayout->addWidget(m_calendarDayList, 1);
    connect(m_grid, &CalendarGrid::dayTapped, this, &ScheduleScreen::selectDay);
    // Paging only records where the calendar has moved to. There is no rebuild here; the next one
    // hands the date back to the grid through setFocusedDay(), so the grid does not jump back to
    // the old place.
    connect(m_grid, &CalendarGrid::paged, this, [this](QDate focused) { m_focused = focused; });
    connect(m_grid, &CalendarGrid::dayActivated, this, [this](QDate day) {
        // Both dates are set directly rather than through selectDay(), because setView() rebuilds
        // anyway and the body would otherwise be built twice.
        m_selected = day;
        m_focused = day;
        setView(ScheduleView::day);
        // Queued so that the focus moves only after the grid's own handler has returned and the
        // day page is in place.
        QMetaObject::invokeMethod(this, &ScheduleScreen::focusBody, Qt::QueuedConnection);
    });
    m_body->insertWidget(calendarPage, m_calendarPage);

    // Day.
    auto *day = new QWidget(m_body);
    auto *dayColumn = new QVBoxLayout(day);
    dayColumn->setContentsMargins(0, 0, 0, 0);
    auto *dayHeader = new QHBoxLayout;
    dayHeader->setContentsMargins(12, 0, 12, 0);
    auto *previous = new QToolButton(day);
    m_previousDay = previous;
    previous->setObjectName(u"previousDay"_s);
    previous->setIcon(Icons::icon(Icons::Glyph::chevronLeft, theme::text));
    previous->setAutoRaise(true);
    connect(previous, &QToolButton::clicked, this, [this] { stepDay(-1); });
    auto *next = new QToolButton(day);
    m_nextDay = next;
    next->setObjectName(u"nextDay"_s);
    next->setIcon(Icons::icon(Icons::Glyph::chevronRight, theme::text));
    next->setAutoRaise(true);
    connect(next, &QToolButton::clicked, this, [this] { stepDay(1); });
    m_dayTitle = new QLabel(day);
    m_dayTitle->setObjectName(u"dayTitle"_s);
    m_dayTitle->setAlignment(Qt::AlignCenter);
    m_dayTitle->setFont(theme::font(12, QFont::DemiBold));
    dayHeader->addWidget(previous);
    dayHeader->addWidget(m_dayTitle, 1);
    dayHeader->addWidget(next);
    dayColumn->addLayout(dayHeader);
    dayColumn->addWidget(divider(Qt::Horizontal, day));
    auto *dayItemsHost = new QWidget;
    m_dayItems = cardColumn(dayItemsHost);
    dayColumn->addWidget(scrollOf(dayItemsHost, day), 1);
    m_body->insertWidget(dayPage, day);

    column->addWidget(m_body, 1);

    // This button belongs to no layout. placeAddButton() positions it over the body on each
    // resize, so it floats above the cards instead of taking space from them.
    m_add = new QToolButton(m_main);
    m_add->setObjectName(u"addSchedule"_s);
    m_add->setIcon(Icons::icon(Icons::Glyph::add, Qt::white, 28));
    m_add->setIconSize(QSize(28, 28));
    m_add->setFixedSize(56, 56);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(
        u"QToolButton { background: %1; border-radius: 16px; border: none; }"_s.arg(theme::primary.name()));
    connect(m_add, &QToolButton::clicked, this, [this] { launch(this, addSchedule()); });

    connect(&m_s.vault, &VaultController::changed, this, &ScheduleScreen::rebuild);
    // The preferences are optional; without them the lunar settings take effect at the next
    // rebuild from another cause.
    if (m_s.prefs) {
        connect(m_s.prefs, &PrefsController::changed, this, &ScheduleScreen::rebuild);
        connect(m_s.prefs, &PrefsController::lunarCalendarKindChanged, this, &ScheduleScreen::rebuild);
    }
    connect(new ScreenShortcut(QKeySequence::New, this), &ScreenShortcut::activated, this, [this] {
        // With an editor open the shortcut does nothing. runEditor() would turn down a second
        // editor as well.
        if (!m_editor)
            launch(this, addSchedule());
    });
    connect(&m_s.l10n, &LocalizationContext::languageChanged, this, &ScheduleScreen::retranslate);
    // Must stay last: it writes to the labels, buttons and grid created above and then runs the
    // first rebuild().
    retranslate();
}

// Null before the first edit and again once a finished editor has been deleted, since the QPointer
// clears itself. Deletion is deferred, so the pointer can stay set for a moment after the editor
// has left the screen.
ScheduleEditScreen *ScheduleScreen::editor() const
{
    return m_editor.data();
}

// Sets the texts that live as long as the screen, then rebuilds, because the cards and the day
// title take their language when they are made.
void ScheduleScreen::retranslate()
{
    const ScheduleTexts &t = ScheduleTexts::of(m_s.l10n.tr());
    m_title->setText(t.title());
    m_add->setToolTip(t.addSchedule());
    m_add->setAccessibleName(t.addSchedule());
    m_previousDay->setToolTip(t.previousDay());
    m_previousDay->setAccessibleName(t.previousDay());
    m_nextDay->setToolTip(t.nextDay());
    m_nextDay->setAccessibleName(t.nextDay());
    m_emptyTitle->setText(t.emptyTitle());
    m_emptyBody->setText(t.emptyBody());
    m_views->setLabels({t.viewList(), t.viewMonth(), t.viewWeek(), t.viewDay()});
    m_filters->setLabels({t.filterAll(), t.kindAnniversary(), t.kindExpiry()});
    const QString language = m_s.l10n.languageCode();
    // The callbacks hold their own copy of the language code, so they remain valid after this
    // method returns, and a language change has to install new ones. Noon is used as the time
    // because some zones skip midnight when the clocks go forward.
    m_grid->setMonthNames(
        [language](QDate day) { return DateFormats::format(QDateTime(day, QTime(12, 0)), u"yMMMM"_s, language); },
        [&] {
            // Sunday comes first: i = 0 formats 3 January and i = 6 formats 9 January, a Saturday.
            QStringList names;
            // 3 January 2021 was a Sunday.
            for (int i = 0; i < 7; ++i)
                names << DateFormats::format(QDateTime(QDate(2021, 1, 3 + i), QTime(12, 0)), u"EEE"_s, language);
            return names;
        }());
    m_grid->setDayNames([this, language](QDate day, int events) {
        const QString written = DateFormats::format(QDateTime(day, QTime(12, 0)), u"yMMMMEEEEd"_s, language);
        // The texts are looked up on each call instead of capturing the reference t, so the
        // callback does not depend on a local of this method.
        return ScheduleTexts::of(m_s.l10n.tr()).calendarDay(written, events);
    });
    rebuild();
}

void ScheduleScreen::setView(ScheduleView view)
{
    m_view = view;
    rebuild();
}

void ScheduleScreen::setFilter(TypeFilter filter)
{
    m_filter = filter;
    rebuild();
}

void ScheduleScreen::stepDay(int days)
{
    // Whole calendar days: adding 86,400 seconds lands on the same day (or skips one) across a
    // daylight-saving change.
    selectDay(m_selected.addDays(days));
}

// Moves selection and focus together, so the calendar follows when days are stepped through in the
// day view: one step on from 31 January makes both 1 February. An invalid date changes nothing.
void ScheduleScreen::selectDay(QDate day)
{
    if (!day.isValid())
        return;
    m_selected = day;
    m_focused = day;
    rebuild();
}

void ScheduleScreen::clearLayout(QVBoxLayout *layout)
{
    // takeAt() returns null once the layout is empty, which ends the loop. The trailing stretch is
    // an item without a widget, hence the inner check.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Out of sight at once; a card may be the sender of the tap being handled.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() passes ownership of the item to the caller. Deleting it does not delete the
        // widget it held, which goes separately through deleteLater().
        delete item;
    }
}

// Replaces the contents of a day list with the cards of one day. The items arrive already filtered
// by rebuild(), so a day can be empty here just because its items are of another kind.
void ScheduleScreen::fillDayList(QVBoxLayout *list, QDate day, const QList<ScheduleItem> &items, const QDateTime &now)
{
    clearLayout(list);
    const ScheduleTexts &t = ScheduleTexts::of(m_s.l10n.tr());
    const QList<ScheduleItem> onDay = itemsOnDay(items, day);
    if (onDay.isEmpty()) {
        // Seen when this day has nothing but the filter still matches items on other days; with no
        // match at all, rebuild() shows the empty page and never gets here.
        auto *dash = new QLabel(u"—"_s);
        dash->setObjectName(u"noItems"_s);
        dash->setAlignment(Qt::AlignCenter);
        dash->setStyleSheet(u"color: %1;"_s.arg(theme::secondaryText.name()));
        list->addWidget(dash);
    }
    for (const ScheduleItem &item : onDay) {
        auto *card = new ScheduleItemCard(item, now, t, m_s.l10n.languageCode());
        connect(card, &ScheduleItemCard::tapped, this, &ScheduleScreen::openItem);
        // The card is created without a parent; adding it to the layout makes the list's host its
        // parent and owner.
        list->addWidget(card);
    }
    // Takes up the spare height so that a few cards stay at the top instead of spreading out.
    list->addStretch(1);
}

// Brings the body in line with the members, the vault and the clock. Pages other than the current
// one keep their old cards, which is fine because a view is switched through setView(), and that
// refills its page before showing it.
void ScheduleScreen::rebuild()
{
    // Read once, so the countdowns of all cards and the calendar's "today" refer to the same
    // moment.
    const QDateTime now = m_s.clock.now();
    const QList<ScheduleItem> items = filterItems(m_s.vault.scheduleItems(), m_filter);
    const ScheduleTexts &t = ScheduleTexts::of(m_s.l10n.tr());
    // Needed because the view can also change from code, as on a day's activation. It cannot loop
    // back into setView(), since the control emits chosen for clicks and not for setSelected().
    m_views->setSelected(static_cast<int>(m_view));
    m_filters->setSelected(static_cast<int>(m_filter));

    // Tests the filtered list, so a filter without matches shows the empty page too, whichever
    // view is selected.
    if (items.isEmpty()) {
        m_body->setCurrentIndex(emptyPage);
        return;
    }
    switch (m_view) {
    case ScheduleView::list: {
        clearLayout(m_list);
        for (const ScheduleItem &item : items) {
            auto *card = new ScheduleItemCard(item, now, t, m_s.l10n.languageCode());
            connect(card, &ScheduleItemCard::tapped, this, &ScheduleScreen::openItem);
            m_list->addWidget(card);
        }
        m_list->addStretch(1);
        m_body->setCurrentIndex(listPage);
        break;
    }
    case ScheduleView::month:
    case ScheduleView::week: {
        // Counts items per calendar date, ignoring the time of day. A missing key starts at 0, so
        // two items on one date leave 2 there, and days without items have no entry.
        QHash<QDate, int> counts;
        for (const ScheduleItem &item : items)
            ++counts[item.date.date()];
        m_grid->setFormat(m_view == ScheduleView::month ? CalendarGrid::Format::month : CalendarGrid::Format::week);
        // An unset callback counts as yes; labels are dropped only when the callback exists and
        // returns false.
        if (!m_s.lunarLabels || m_s.lunarLabels()) {
            const QString language = m_s.l10n.languageCode();
            const QString prefix = t.leapPrefix();
            m_grid->setLunarLabels(
                [this, language, prefix](QDate day) { return m_lunarLabels.label(day, language, prefix); });
        } else {
            m_grid->setLunarLabels({});
        }
        m_grid->setToday(now.date());
        m_grid->setFocusedDay(m_focused);
        m_grid->setSelectedDay(m_selected);
        m_grid->setEventCounts(std::move(counts));
        fillDayList(m_calendarDayItems, m_selected, items, now);
        applyCalendarLayout();
        m_body->setCurrentIndex(calendarPage);
        break;
    }
    case ScheduleView::day:
        m_dayTitle->setText(
            DateFormats::format(QDateTime(m_selected, QTime(12, 0)), u"yMMMMEEEEd"_s, m_s.l10n.languageCode()));
        fillDayList(m_dayItems, m_selected, items, now);
        m_body->setCurrentIndex(dayPage);
        break;
    }
}

void ScheduleScreen::focusBody()
{
    // A hidden schedule must not pull the keyboard away from whatever is on screen now.
    if (!isVisible())
        return;
    // The screen itself is the fallback, for the empty page and for a list without a visible card.
    QWidget *target = this;
    if (m_body->currentIndex() == calendarPage) {
        target = m_grid;
    } else if (m_body->currentIndex() == listPage || m_body->currentIndex() == dayPage) {
        const QVBoxLayout *cards = m_body->currentIndex() == listPage ? m_list : m_dayItems;
        for (int i = 0; i < cards->count(); ++i) {
            // The trailing stretch has no widget and the dash label is not a card; both come out
            // of the cast as null and are passed over.
            if (auto *card = qobject_cast<ScheduleItemCard *>(cards->itemAt(i)->widget()); card && card->isVisible()) {
                target = card;
                break;
            }
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

void ScheduleScreen::applyCalendarLayout()
{
    // Wide means 720 or more. At 1000 the day list takes its fixed 340 and the calendar gets the
    // remaining 660; at 719 the two are stacked.
    const bool wide = width() >= kSideBySideMinWidth;
    m_calendarLayout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (wide) {
        m_calendarDayList->setFixedWidth(kDayListWidth);
        m_calendarDayList->setMaximumHeight(QWIDGETSIZE_MAX);
        m_calendarDayList->setStyleSheet(u"QScrollArea { border-left: 1px solid %1; }"_s.arg(theme::outline.name()));
    } else {
        // setFixedWidth() set both the minimum and the maximum, so both must be released here, or
        // the list would stay 340 wide after the window is narrowed.
        m_calendarDayList->setMinimumWidth(0);
        m_calendarDayList->setMaximumWidth(QWIDGETSIZE_MAX);
        m_calendarDayList->setStyleSheet(u"QScrollArea { border-top: 1px solid %1; }"_s.arg(theme::outline.name()));
    }
    // Stacked, the calendar gets no stretch and the day list takes the spare height. Side by side,
    // the list's width is fixed and the calendar takes the rest.
    m_calendarLayout->setStretch(0, wide ? 1 : 0);
    m_calendarLayout->setStretch(1, 1);
}

void ScheduleScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyCalendarLayout();
    placeAddButton();
}

void ScheduleScreen::placeAddButton()
{
    // The schedule page fills the screen, whose own size is already final here.
    m_add->move(width() - m_add->width() - 20, height() - m_add->height() - 20);
    m_add->raise();
}

// Shows the editor in place of the schedule, waits for it to finish and returns its result. No
// entry means a new item. A call while an editor is still there returns false at once.
QCoro::Task<bool> ScheduleScreen::runEditor(std::optional<PasswordEntry> entry)
{
    if (m_editor)
        co_return false;
    // The screen can be destroyed while the coroutine is suspended; this pointer then turns null,
    // and no member may be touched.
    QPointer<ScheduleScreen> self(this);
    auto *editor = new ScheduleEditScreen(
        ScheduleEditScreen::Services{
            .vault = m_s.vault, .l10n = m_s.l10n, .clock = m_s.clock, .openMemoEditor = m_s.openMemoEditor},
        std::move(entry), m_pages);
    m_editor = editor;
    m_pages->addWidget(editor);
    m_pages->setCurrentWidget(editor);
    if (isVisible())
        editor->setFocus(Qt::OtherFocusReason);
    QPointer<ScheduleEditScreen> guard(editor);
    // Suspends here without blocking the event loop; the value carried by the signal becomes the
    // result.
    const bool changed = co_await qCoro(editor, &ScheduleEditScreen::finished);
    if (!self)
        co_return false;
    if (guard) {
        m_pages->removeWidget(guard);
        // Deferred, so the editor outlives any of its own code still on the stack when it signals
        // that it has finished.
        guard->deleteLater();
    }
    m_pages->setCurrentWidget(m_main);
    // After the cards made by the save's rebuild are shown (the layout shows them a moment later).
    QMetaObject::invokeMethod(this, &ScheduleScreen::focusBody, Qt::QueuedConnection);
    co_return changed;
}

QCoro::Task<void> ScheduleScreen::addSchedule()
{
    QPointer<ScheduleScreen> self(this);
    const bool added = co_await runEditor(std::nullopt);
    // False covers a cancelled editor as well as one that could not be opened, and neither may
    // change the filter or show a message.
    if (!self || !added)
        co_return;
    // Without this the new item could be invisible: one of the anniversary kind would not appear
    // while the expiry filter is on.
    setFilter(TypeFilter::all);
    if (Snackbar *bar = Snackbar::of(this))
        bar->showMessage(ScheduleTexts::of(m_s.l10n.tr()).scheduleAdded());
}

void ScheduleScreen::openItem(const QString &id)
{
    // The card holds only an id, and the memo may have gone since the card was built, so it is
    // fetched again at the time of the tap.
    const std::optional<PasswordEntry> memo = m_s.vault.passwordById(id);
    if (!memo)
        return;
    launch(this, runEditor(memo));
}

} // namespace zevrin
