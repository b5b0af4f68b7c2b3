/*
 * Shows the password hint in a box that opens and closes by animating its maximum height. open()
 * and close() record the wanted state in m_open before they start the animation, and the finished
 * handler reads it to decide how the box is left.
 */
#include "features/unlock/hint_box.h"

#include "l10n/app_localizations.h"
#include "shared_ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace zevrin {

HintBox::HintBox(QWidget *parent)
    : QFrame(parent), m_hint(new QLabel(this)), m_nudge(new QLabel(this)), m_animation(new QVariantAnimation(this))
{
    setObjectName(u"hintBox"_s);
    setProperty("box", u"highlight"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    m_hint->setObjectName(u"hintText"_s);
    m_hint->setWordWrap(true);
    m_hint->setFont(theme::font(15, QFont::DemiBold));
    m_hint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_nudge->setObjectName(u"hintNudge"_s);
    m_nudge->setProperty("role", u"secondary"_s);
    m_nudge->setFont(theme::font(12.5));
    column->addWidget(m_hint);
    column->addWidget(m_nudge);
    m_animation->setDuration(animationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setMaximumHeight(value.toInt()); });
    // Stopping an animation midway does not emit finished, so a box reversed while moving is
    // settled only by the last run. Once open, the height limit is lifted so that a longer text
    // after a language change still fits.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (!m_open)
            hide();
        else
            setMaximumHeight(QWIDGETSIZE_MAX);
    });
    setMaximumHeight(0);
    hide();
}

void HintBox::setHint(const AppLocalizations &l10n, const std::optional<QString> &hint)
{
    m_value = hint;
    retranslate(l10n);
}

void HintBox::retranslate(const AppLocalizations &l10n)
{
    // A missing hint and an empty one are treated alike: both show the "no hint" text, without
    // quotation marks.
    m_hint->setText(m_value && !m_value->isEmpty() ? u"\""_s + *m_value + u"\""_s : l10n.noHintSaved());
    m_nudge->setText(l10n.stillCantRemember());
}

QString HintBox::hintText() const
{
    return m_hint->text();
}

void HintBox::open()
{
    m_open = true;
    show();
    m_animation->stop();
    // A box caught while closing at a limit of 40 grows on from 40. The unlimited value left by a
    // finished opening is no usable start, so that case begins at 0.
    m_animation->setStartValue(maximumHeight() == QWIDGETSIZE_MAX ? 0 : maximumHeight());
    m_animation->setEndValue(sizeHint().height());
    m_animation->start();
}

void HintBox::close()
{
    m_open = false;
    m_animation->stop();
    // Starts from the real height, because the maximum of a fully open box is unlimited and the
    // shrinking would not be seen for most of the run.
    m_animation->setStartValue(height());
    m_animation->setEndValue(0);
    m_animation->start();
}

void HintBox::finishAnimation()
{
    // Jumping to the end time delivers the last value and finished, so the handlers settle the box
    // as after a normal run. A plain stop() would leave it half open.
    if (m_animation->state() == QAbstractAnimation::Running)
        m_animation->setCurrentTime(m_animation->duration());
}

} // namespace zevrin
