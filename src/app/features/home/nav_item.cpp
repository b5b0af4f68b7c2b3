/*
 * Paints a navigation button as icon, label, selection highlight and optional badge, in one of
 * three shapes. The setters only store state and request a repaint; paintEvent works out the whole
 * geometry from the shape and the current size. Selection has two parts: m_selected switches icon,
 * colour and font weight at once, while m_highlight runs between 0 and 1 to fade the background.
 */
#include "features/home/nav_item.h"

#include "shared_ui/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace zevrin {

namespace {
constexpr int kIconSize = 24;
}

NavItem::NavItem(Icons::Glyph outlined, Icons::Glyph filled, Shape shape, QWidget *parent)
    : QAbstractButton(parent), m_outlined(outlined), m_filled(filled), m_shape(shape),
      m_fade(new QVariantAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the item but a click does not focus it, so clicking leaves the keyboard to the
    // section that HomeScreen focuses.
    setFocusPolicy(Qt::TabFocus);
    m_fade->setDuration(selectionFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_highlight = value.toReal();
        update();
    });
}

void NavItem::setShape(Shape shape)
{
    m_shape = shape;
    // sizeHint depends on the shape, so the surrounding layout has to ask for it again.
    updateGeometry();
    update();
}

void NavItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_fade->stop();
    // Starting from the current strength avoids a jump when the selection flips in mid-fade:
    // deselected at 0.4, the item fades from 0.4 to 0.
    m_fade->setStartValue(m_highlight);
    m_fade->setEndValue(selected ? 1.0 : 0.0);
    // A hidden item skips the fade and takes its final strength at once, so it is right when it
    // next appears.
    if (isVisible())
        m_fade->start();
    else
        m_highlight = selected ? 1.0 : 0.0;
    update();
}

void NavItem::setBadge(const QString &text)
{
    m_badge = text;
    update();
}

QSize NavItem::sizeHint() const
{
    const QFontMetrics metrics(theme::font(13, QFont::DemiBold));
    switch (m_shape) {
    case Shape::railExpanded:
        return {180, 52};
    case Shape::railCompact:
        // The height follows the font: a line height of 20 gives 68, one of 16 gives 64.
        return {88, 64 + (metrics.height() - 16)};
    case Shape::bar:
        return {72, 60};
    }
    return {};
}

void NavItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = m_selected ? theme::primary : theme::secondaryText;
    const QPixmap icon = Icons::pixmap(m_selected ? m_filled : m_outlined, ink, kIconSize, devicePixelRatioF());

    QRect iconRect;
    QRect labelRect;
    QRectF highlight;
    int labelFlags = Qt::AlignCenter;
    QFont labelFont = theme::font(m_shape == Shape::railExpanded ? 14 : 12, m_selected ? QFont::Bold : QFont::Medium);
    if (m_shape == Shape::railExpanded) {
        highlight = QRectF(rect()).adjusted(0, 2, 0, -2);
        iconRect = QRect(14, (height() - kIconSize) / 2, kIconSize, kIconSize);
        // QRect::right() is the last pixel inside, here 14 + 24 - 1 = 37. At the hinted width of
        // 180 the label starts at 51 and is 123 wide, which leaves 6 px free at the right edge.
        labelRect = QRect(iconRect.right() + 14, 0, width() - iconRect.right() - 20, height());
        labelFlags = Qt::AlignVCenter | Qt::AlignLeft;
    } else {
        const int pillWidth = m_shape == Shape::bar ? 56 : 60;
        iconRect = QRect((width() - kIconSize) / 2, 10, kIconSize, kIconSize);
        highlight = QRectF((width() - pillWidth) / 2.0, 5, pillWidth, kIconSize + 10);
        // In a bar item 60 high the icon ends at 33, so the label starts at 41 and gets 17 px,
        // just below the highlight that spans 5 to 39.
        labelRect = QRect(0, iconRect.bottom() + 8, width(), height() - iconRect.bottom() - 10);
        labelFlags = Qt::AlignHCenter | Qt::AlignTop;
    }

    if (m_highlight > 0.0) {
        QColor surface = theme::primarySurface;
        surface.setAlphaF(m_highlight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(surface);
        painter.drawRoundedRect(highlight, 14, 14);
    }
    painter.drawPixmap(iconRect, icon);

    painter.setFont(labelFont);
    painter.setPen(ink);
    // A label too long for its rectangle is cut with an ellipsis instead of running into the
    // neighbouring item.
    const QString label = QFontMetrics(labelFont).elidedText(text(), Qt::ElideRight, labelRect.width());
    painter.drawText(labelRect, labelFlags, label);

    if (!m_badge.isEmpty()) {
        QFont badgeFont = theme::font(9, QFont::ExtraBold);
        const QFontMetrics metrics(badgeFont);
        // The 8 px are 4 of padding on each side of the text. The badge is drawn last because it
        // overlaps the upper right corner of the icon.
        const int w = metrics.horizontalAdvance(m_badge) + 8;
        // Beside a label on the same line the badge sits higher, clear of the text.
        const bool besideLabel = m_shape == Shape::railExpanded;
        const QRectF pill(iconRect.right() - (besideLabel ? 10 : 6), iconRect.top() - (besideLabel ? 10 : 5), w, 14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme::error);
        painter.drawRoundedRect(pill, 7, 7);
        painter.setFont(badgeFont);
        painter.setPen(Qt::white);
        painter.drawText(pill, Qt::AlignCenter, m_badge);
    }
}

} // namespace zevrin
