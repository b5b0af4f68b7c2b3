#include "shared_ui/brand_logo.h"

#include "shared_ui/theme.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace zevrin {

BrandLogo::BrandLogo(int size, QColor bubble, QColor glyph, QWidget *parent)
    : QWidget(parent), m_size(size), m_bubble(std::move(bubble)), m_glyph(std::move(glyph))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void BrandLogo::paint(QPainter &painter, const QRectF &target, const QColor &bubble, const QColor &glyph)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    const qreal size = target.width();
    const qreal unit = size / 48.0; // the mark is designed on a 48 x 48 grid

    QPainterPath bubblePath;
    bubblePath.addRoundedRect(QRectF(4, 4, 40, 30), 8, 8);
    QPainterPath tail;
    tail.moveTo(27, 34 - 0.5); // overlap the body by half a unit so no seam shows
    tail.lineTo(24, 41);
    tail.lineTo(21, 34 - 0.5);
    tail.closeSubpath();
    bubblePath = bubblePath.united(tail);

    painter.save();
    painter.scale(unit, unit);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bubble);
    painter.drawPath(bubblePath);
    painter.restore();

    QFont font(QString::fromLatin1(theme::fontFamily));
    font.setWeight(QFont::ExtraBold);
    font.setPixelSize(qMax(1, qRound(size * 0.46)));
    painter.setFont(font);
    painter.setPen(glyph);
    // Alignment -0.28 on a -1..1 axis: the glyph's box centre sits 14 % of the free height above
    // the middle, which puts the question mark in the optical centre of the bubble's body.
    const QFontMetricsF metrics(font);
    const qreal glyphHeight = metrics.height();
    const qreal top = (size - glyphHeight) / 2.0 * (1.0 - 0.28);
    painter.drawText(QRectF(0, top, size, glyphHeight), Qt::AlignHCenter | Qt::AlignVCenter, u"?"_s);
    painter.restore();
}

QPixmap BrandLogo::render(int size, const QColor &bubble, const QColor &glyph, qreal dpr)
{
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    paint(painter, QRectF(0, 0, size, size), bubble, glyph);
    return pm;
}

void BrandLogo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(0, 0, m_size, m_size), m_bubble, m_glyph);
}

} // namespace zevrin
