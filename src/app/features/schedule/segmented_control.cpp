/*
 * Builds a row of checkable buttons, joined together or as separate chips, in an exclusive group
 * whose ids are the positions from 0 to count - 1. A click leaves as chosen(index), while
 * setSelected() checks a button without that signal, so an owner can mirror its own state here
 * without a loop. Labels are set after construction and can be replaced when the language changes.
 */
#include "features/schedule/segmented_control.h"

#include "shared_ui/theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zevrin {

SegmentedControl::SegmentedControl(Look look, int count, QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look == Look::chips ? 8 : 0);
    const QString radius = look == Look::chips ? u"16px"_s : u"0px"_s;
    for (int i = 0; i < count; ++i) {
        auto *button = new QPushButton(this);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(look == Look::chips ? 32 : 36);
        QString corners = radius;
        if (look == Look::segments) {
            const bool first = i == 0;
            const bool last = i == count - 1;
            // The corners run from top left clockwise, so %1 rounds the left side and %2 the
            // right. Of four segments the first gets "10px 0px 0px 10px", the last "0px 10px 10px
            // 0px" and the middle ones stay square.
            corners = u"%1 %2 %2 %1"_s.arg(first ? u"10px"_s : u"0px"_s, last ? u"10px"_s : u"0px"_s);
        }
        button->setStyleSheet(
            u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4; padding: 0 14px; }"
            "QPushButton:checked { background: %5; color: %6; border-color: %5; }"_s.arg(
                theme::surface.name(), theme::text.name(), theme::outline.name(), corners,
                look == Look::chips ? theme::primary.name() : theme::primarySurface.name(),
                look == Look::chips ? u"white"_s : theme::primary.name()));
        // The explicit id makes the index usable in button() and chosen; the group would otherwise
        // hand out negative ids.
        m_group->addButton(button, i);
        row->addWidget(button, look == Look::segments ? 1 : 0);
    }
    if (look == Look::chips)
        row->addStretch(1);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedControl::chosen);
}

void SegmentedControl::setLabels(const QStringList &labels)
{
    for (int i = 0; i < labels.size(); ++i) {
        // Surplus labels have no button and are skipped; with too few, the remaining buttons keep
        // their text.
        if (QAbstractButton *b = m_group->button(i))
            b->setText(labels.at(i));
    }
}

void SegmentedControl::setSelected(int index)
{
    if (QAbstractButton *b = m_group->button(index))
        b->setChecked(true);
}

int SegmentedControl::selected() const
{
    // Gives -1 as long as nothing has been selected.
    return m_group->checkedId();
}

QPushButton *SegmentedControl::button(int index) const
{
    return qobject_cast<QPushButton *>(m_group->button(index));
}

} // namespace zevrin
