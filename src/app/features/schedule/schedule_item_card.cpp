/*
 * Shows one schedule item as a card that can be clicked or used from the keyboard. The constructor
 * works out date line, countdown and accessible name once from the item and `now`; nothing here
 * updates them later, so a new day or a changed item needs a new card. Only the title is fitted
 * again, in resizeEvent(). Mouse and keyboard both end in tapped() with the item's id.
 */
#include "features/schedule/schedule_item_card.h"

#include "l10n/date_formats.h"
#include "l10n/schedule/schedule_texts.h"
#include "shared_ui/icons.h"
#include "shared_ui/theme.h"
#include "state/schedule_rules.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// There is no default case, so a compiler can warn about a kind added later. Anniversary leaves
// the switch and shares the last return with values outside the enum.
Icons::Glyph glyphOf(EventKind kind)
{
    switch (kind) {
    case EventKind::birthday:
        return Icons::Glyph::cake;
    case EventKind::expiry:
        return Icons::Glyph::alarm;
    case EventKind::anniversary:
        break;
    }
    return Icons::Glyph::favoriteBorder;
}

} // namespace

// Falls back to anniversary in the same way as glyphOf(), so icon and label agree.
QString ScheduleItemCard::kindLabel(EventKind kind, const ScheduleTexts &texts)
{
    switch (kind) {
    case EventKind::birthday:
        return texts.kindBirthday();
    case EventKind::expiry:
        return texts.kindExpiry();
    case EventKind::anniversary:
        break;
    }
    return texts.kindAnniversary();
}

ScheduleItemCard::ScheduleItemCard(const ScheduleItem &item, const QDateTime &now, const ScheduleTexts &texts,
                                   const QString &languageCode, QWidget *parent)
    : QFrame(parent), m_id(item.id)
{
    setObjectName(u"scheduleCard"_s);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    // Lets the card take focus by Tab as well as by click; keyPressEvent() and the focus border
    // depend on it.
    setFocusPolicy(Qt::StrongFocus);
    // QLabel is itself a QFrame, so without the object name in the selectors the labels inside
    // would get the border too.
    setStyleSheet(u"QFrame#scheduleCard { background: %1; border: 1px solid %2; border-radius: 14px; }"
                  "QFrame#scheduleCard:focus { border: 2px solid %3; }"_s.arg(
                      theme::surface.name(), theme::outline.name(), theme::primary.name()));

    // Two or three parts: the date, with its year only when showsYear() says so, the kind, and a
    // mark for lunar items.
    QStringList parts;
    parts << DateFormats::format(item.date, showsYear(item) ? u"yMMMd"_s : u"MMMd"_s, languageCode);
    parts << kindLabel(item.kind, texts);
    if (item.isLunar)
        parts << texts.lunarMark();
    m_subtitle = parts.join(u" · "_s);
    m_countdown = countdownText(daysUntil(now, item.date));
    setAccessibleName(texts.cardName(item.title, m_subtitle, m_countdown));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 16, 12);
    row->setSpacing(12);
    auto *badge = new QLabel(this);
    // A radius of 20 on a 40 by 40 square makes the badge a circle.
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(u"background: %1; border-radius: 20px;"_s.arg(theme::primarySurface.name()));
    badge->setPixmap(Icons::pixmap(glyphOf(item.kind), theme::primary, 22));
    row->addWidget(badge);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *title = new QLabel(this);
    m_title = title;
    // Kept apart from the label, whose own text is replaced by a shortened one on resize.
    m_fullTitle = item.title;
    title->setObjectName(u"cardTitle"_s);
    title->setFont(theme::font(12, QFont::DemiBold));
    title->setStyleSheet(u"color: %1; background: transparent;"_s.arg(theme::text.name()));
    // Elided to the room it gets, never wider than that room: a long title must not push the
    // countdown out of a narrow column.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setMinimumWidth(0);
    title->setText(item.title);
    title->setToolTip(item.title);
    column->addWidget(title);
    auto *subtitle = new QLabel(m_subtitle, this);
    subtitle->setObjectName(u"cardSubtitle"_s);
    subtitle->setFont(theme::font(10));
    subtitle->setStyleSheet(u"color: %1; background: transparent;"_s.arg(theme::secondaryText.name()));
    column->addWidget(subtitle);
    // Only this column stretches, so spare width goes to the texts and not to the badge or
    // countdown.
    row->addLayout(column, 1);

    auto *countdown = new QLabel(m_countdown, this);
    countdown->setObjectName(u"cardCountdown"_s);
    countdown->setFont(theme::font(12, QFont::Bold));
    // The muted colour hangs on the text itself: it applies only when countdownText() returns
    // exactly this word.
    const bool past = m_countdown == u"Past"_s;
    countdown->setStyleSheet(
        u"color: %1; background: transparent;"_s.arg(past ? theme::secondaryText.name() : theme::primary.name()));
    row->addWidget(countdown);
}

QString ScheduleItemCard::subtitle() const
{
    return m_subtitle;
}

QString ScheduleItemCard::countdown() const
{
    return m_countdown;
}

// Cuts from m_fullTitle, not from the text on display, so a card that grows again gets its letters
// back. The label's Ignored width policy keeps the new text from changing the layout in turn.
void ScheduleItemCard::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    m_title->setText(m_title->fontMetrics().elidedText(m_fullTitle, Qt::ElideRight, std::max(0, m_title->width())));
}

// Handled keys stop here. Others go to the base class, which ignores them, so that a parent widget
// can still act on them.
void ScheduleItemCard::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT tapped(m_id);
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

// The widget that was pressed also gets the release, even outside its area. Testing the position
// lets the user take a press back by moving off the card.
void ScheduleItemCard::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped(m_id);
}

} // namespace zevrin
