/*
 * Swaps in a new screen on each change of status and softens the change with a fading picture.
 * setStatus ends a fade still running, has the factory build the next screen and lays a grabbed
 * still of the old one over it, whose opacity an animation lowers from 1 to 0. The old screen is
 * hidden and released at once; just its picture stays for the fade.
 */
#include "root.h"

#include <QPainter>
#include <QVariantAnimation>

namespace zevrin {

namespace {

// A still picture of the screen that is going away, painted with falling opacity.
class FadingPicture : public QWidget
{
public:
    FadingPicture(QPixmap picture, QWidget *parent) : QWidget(parent), m_picture(std::move(picture))
    {
        // Clicks pass through to the new screen while the picture still covers it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    qreal m_opacity = 1.0;
};

} // namespace

Root::Root(ScreenFactory factory, QWidget *parent) : QWidget(parent), m_factory(std::move(factory))
{
    setObjectName(QStringLiteral("root"));
}

void Root::setStatus(AppStatus status)
{
    if (m_status == status)
        return;
    m_status = status;

    // Must come before m_fadingOut is set again: the finished handler of the old fade deletes
    // whatever picture that member holds.
    finishTransition();
    QWidget *previous = m_current;
    QWidget *next = m_factory(status, this);
    next->setGeometry(rect());
    m_current = next;

    if (previous) {
        // A screen that is hidden or has no area gives nothing to fade from, so the new one simply
        // appears.
        if (previous->isVisible() && !size().isEmpty()) {
            auto *picture = new FadingPicture(previous->grab(), this);
            picture->setGeometry(rect());
            m_fadingOut = picture;
            auto *fade = new QVariantAnimation(this);
            fade->setStartValue(1.0);
            fade->setEndValue(0.0);
            fade->setDuration(crossFadeMs);
            connect(fade, &QVariantAnimation::valueChanged, picture,
                    [picture](const QVariant &value) { picture->setOpacity(value.toReal()); });
            connect(fade, &QVariantAnimation::finished, this, [this] {
                if (m_fadingOut)
                    m_fadingOut->deleteLater();
                m_fadingOut = nullptr;
            });
            m_fade = fade;
            next->show();
            picture->show();
            picture->raise();
            fade->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            next->show();
        }
        previous->hide();
        // Deferred, as the change of status may come from a handler of this very screen.
        previous->deleteLater();
    } else {
        next->show();
    }
    Q_EMIT screenChanged(next);
}

bool Root::transitionRunning() const
{
    return m_fade && m_fade->state() == QAbstractAnimation::Running;
}

void Root::finishTransition()
{
    if (m_fade && m_fade->state() == QAbstractAnimation::Running) {
        // The finished handler runs within this call and clears m_fadingOut, so the delete below
        // meets just a picture left without a running fade.
        m_fade->setCurrentTime(m_fade->duration()); // emits finished and deletes itself
    }
    if (m_fadingOut) {
        delete m_fadingOut.data();
    }
}

void Root::resizeEvent(QResizeEvent *)
{
    if (m_current)
        m_current->setGeometry(rect());
    if (m_fadingOut)
        m_fadingOut->setGeometry(rect());
}

} // namespace zevrin
