/*
 * Lays out a settings row and turns clicks and keys on it into one activated() signal.
 * setActionable() decides whether the row reacts at all: it drives the focus policy, the cursor
 * and the highlight, and both input handlers test the same flag. The colours depend on the
 * actionable and the enabled state, so a change of either runs applyStyle() again.
 */
#include "features/settings/settings_tile.h"

#include "shared_ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

SettingsTile::SettingsTile(const QString &objectName, QWidget *parent)
    : QFrame(parent), m_row(new QHBoxLayout(this)), m_title(new QLabel(this)), m_subtitle(new QLabel(this))
{
    // Has to come before applyStyle() below, which builds its selectors from the object name.
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    m_row->setContentsMargins(16, 10, 12, 10);
    m_row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title->setObjectName(u"title"_s);
    m_title->setWordWrap(true);
    m_title->setFont(theme::font(11, QFont::Medium));
    m_subtitle->setObjectName(u"subtitle"_s);
    m_subtitle->setWordWrap(true);
    m_subtitle->setFont(theme::font(9.5));
    m_subtitle->hide();
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    // The stretch of 1 gives the texts all spare width, so trailing controls, added with 0, stay
    // at the right edge.
    m_row->addLayout(texts, 1);
    setMinimumHeight(52);
    setFocusPolicy(Qt::NoFocus);
    applyStyle();
}

void SettingsTile::setTitle(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

void SettingsTile::setSubtitle(const QString &subtitle, bool error)
{
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
    m_subtitle->setStyleSheet(u"color: %1;"_s.arg(error ? theme::error.name() : theme::secondaryText.name()));
    setAccessibleDescription(subtitle);
}

QString SettingsTile::title() const
{
    return m_title->text();
}

QString SettingsTile::subtitle() const
{
    return m_subtitle->text();
}

void SettingsTile::setActionable(bool actionable)
{
    m_actionable = actionable;
    setFocusPolicy(actionable ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(actionable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    applyStyle();
}

void SettingsTile::addTrailing(QWidget *control)
{
    control->setParent(this);
    m_row->addWidget(control, 0, Qt::AlignVCenter);
}

void SettingsTile::setLeading(QWidget *icon)
{
    icon->setParent(this);
    m_row->insertWidget(0, icon, 0, Qt::AlignVCenter);
}

void SettingsTile::mouseReleaseEvent(QMouseEvent *event)
{
    // The release has to happen inside the row, so a user can still back out of a press by
    // dragging away before letting go.
    if (m_actionable && isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        Q_EMIT activated();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void SettingsTile::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_actionable && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        Q_EMIT activated();
        return;
    }
    QFrame::keyPressEvent(event);
}

void SettingsTile::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // Reacts to the enabled state only. applyStyle() sets style sheets, which raise change events
    // of their own, and answering those too would make it call itself again.
    if (event->type() == QEvent::EnabledChange)
        applyStyle();
}

void SettingsTile::applyStyle()
{
    const QString name = objectName();
    m_title->setStyleSheet(u"color: %1;"_s.arg(isEnabled() ? theme::text.name() : theme::secondaryText.name()));
    // The selectors name this tile, so frames placed inside it keep their own look. A tile without
    // an action gets white for hover and focus as well, which leaves it without a highlight.
    setStyleSheet(
        u"QFrame#%1 { background: white; border: none; }"
        "QFrame#%1:hover { background: %2; }"
        "QFrame#%1:focus { background: %2; }"_s.arg(name, m_actionable ? theme::primarySurface.name() : u"white"_s));
}

} // namespace zevrin
