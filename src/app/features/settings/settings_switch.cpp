/*
 * Paints a checkable button as a pill with a knob. QAbstractButton keeps the checked state and
 * does the toggling by mouse and keyboard; paintEvent() only reads that state, the enabled state
 * and the focus.
 */
#include "features/settings/settings_switch.h"

#include "shared_ui/theme.h"

#include <QPainter>
#include <QSignalBlocker>

namespace zevrin {

SettingsSwitch::SettingsSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void SettingsSwitch::showValue(bool on)
{
    // setChecked() emits toggled when the value changes. With signals blocked, a refresh from code
    // does not run the handlers meant for the user's own toggle.
    const QSignalBlocker quiet(this);
    setChecked(on);
}

QSize SettingsSwitch::sizeHint() const
{
    return {46, 28};
}

void SettingsSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    QColor fill = isChecked() ? theme::primary : theme::outline.darker(115);
    if (!isEnabled())
        fill = theme::outline;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = track.height() - 4;
    // At the hinted size of 46 × 28 the track is 42 wide and 20 high from x = 2, so the knob is 16
    // wide and starts at x = 4 when off and x = 26 when on.
    const qreal x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    if (hasFocus()) {
        painter.setPen(QPen(theme::primary, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 2.75, -0.75, -2.75), track.height() / 2 + 2,
                                track.height() / 2 + 2);
    }
}

} // namespace zevrin
