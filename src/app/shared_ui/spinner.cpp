/*
 * Draws a three-quarter arc that turns while the widget is shown. A looping animation runs from 0
 * to 360 in 900 ms; each change requests a repaint, and paintEvent reads the angle from the
 * animation. Hiding the widget stops the animation and with it these repaints.
 */
#include "shared_ui/spinner.h"

#include <QPainter>
#include <QVariantAnimation>

namespace zevrin {

Spinner::Spinner(int size, QColor color, QWidget *parent)
    : QWidget(parent), m_size(size), m_color(std::move(color)), m_rotation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(size, size);
    m_rotation->setStartValue(0);
    m_rotation->setEndValue(360);
    m_rotation->setDuration(900);
    m_rotation->setLoopCount(-1);
    connect(m_rotation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = qMax(2.0, m_size / 9.0);
    QPen arc(m_color, pen, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arc);
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    // QPainter counts sixteenths of a degree, counter-clockwise when positive, so the minus sign
    // turns the arc clockwise: 90 degrees gives -1440.
    const int start = -m_rotation->currentValue().toInt() * 16;
    painter.drawArc(box, start, 270 * 16);
}

void Spinner::showEvent(QShowEvent *)
{
    m_rotation->start();
}

void Spinner::hideEvent(QHideEvent *)
{
    m_rotation->stop();
}

} // namespace zevrin
