/*
 * Shows tags as chips in a flow layout, rebuilt from scratch by each setTags() call. Tags up to
 * the limit become buttons or plain labels, depending on whether a callback was given, and
 * overflowText() supplies the count of those left out.
 */
#include "shared_ui/entry_tag_chips.h"

#include "shared_ui/flow_layout.h"
#include "shared_ui/theme.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zevrin {

EntryTagChips::EntryTagChips(QWidget *parent) : QWidget(parent), m_flow(new FlowLayout(this, 4))
{
    setObjectName(u"entryTagChips"_s);
}

QString EntryTagChips::overflowText(qsizetype tagCount, int maxCount)
{
    if (tagCount <= maxCount)
        return {};
    // Five tags with a limit of 3 give "+2". A negative limit counts as 0, as no chip is shown
    // then either.
    return u"+"_s + QString::number(tagCount - std::max(0, maxCount));
}

void EntryTagChips::setTags(const QStringList &tags, int maxCount, std::function<void(const QString &)> onTag)
{
    m_flow->clear();
    m_tags = tags;
    // Without tags the whole widget hides.
    setVisible(!tags.isEmpty());
    const QString chipStyle =
        u"background: %1; color: %2; border: none; border-radius: 8px; padding: 2px 8px;"
        u" font-size: 12px; font-weight: 500;"_s.arg(theme::primarySurface.name(), theme::primary.name());
    for (qsizetype i = 0; i < tags.size() && i < maxCount; ++i) {
        const QString tag = tags.at(i);
        QWidget *chip = nullptr;
        if (onTag) {
            auto *button = new QPushButton(u"#"_s + tag, this);
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(u"QPushButton { %1 }"_s.arg(chipStyle));
            // The callback and tag are captured by value, because the click comes long after
            // setTags() has returned.
            connect(button, &QPushButton::clicked, this, [onTag, tag] { onTag(tag); });
            chip = button;
        } else {
            auto *label = new QLabel(u"#"_s + tag, this);
            label->setStyleSheet(chipStyle);
            chip = label;
        }
        chip->setObjectName(u"tagChip"_s);
        chip->setAccessibleName(u"#"_s + tag);
        m_flow->addWidget(chip);
    }
    const QString more = overflowText(tags.size(), maxCount);
    if (!more.isEmpty()) {
        auto *label = new QLabel(more, this);
        label->setObjectName(u"tagOverflow"_s);
        label->setStyleSheet(u"color: %1; font-size: 12px;"_s.arg(theme::secondaryText.name()));
        m_flow->addWidget(label);
    }
    // The new chips can change the size needed, so the parent layout is told to ask again.
    updateGeometry();
}

} // namespace zevrin
