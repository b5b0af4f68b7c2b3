/*
 * Draws each rule segment as a card with a drag handle and a label, and puts a RuleSegmentOptions
 * editor on its right-hand part. The editor gets its segment from the model, and its change
 * requests go straight back to RuleSegmentModel::updateSegment. A request for fixed digits is
 * passed on as the delegate's own signal, with the row added, for the owner to ask the user.
 */
#include "features/password_rules/rule_segment_delegate.h"

#include "features/password_rules/rule_segment_model.h"
#include "features/password_rules/rule_segment_options.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/theme.h"

#include <QPainter>

namespace zevrin {

RuleSegmentDelegate::RuleSegmentDelegate(RuleSegmentModel &model, LocalizationContext &l10n, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_l10n(l10n)
{}

QSize RuleSegmentDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The gap below a card is part of its row; paint() and updateEditorGeometry() both take it off
    // again and must keep using the same rectangle.
    return {option.rect.width(), kCardHeight + kGap};
}

void RuleSegmentDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(0, 0, -1, -kGap);
    const bool focused = option.state & QStyle::State_HasFocus;
    painter->setPen(QPen(focused ? theme::primary : theme::outline, 1));
    painter->setBrush(theme::surface);
    // The half-pixel inset centres the 1-pixel outline on whole pixels, which keeps its straight
    // edges sharp.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter->drawPixmap(card.left() + 10, card.center().y() - 11,
                        Icons::pixmap(glyphs::dragHandle, theme::secondaryText, 22));
    painter->setFont(theme::font(14, QFont::DemiBold));
    painter->setPen(theme::text);
    const SegmentType type = m_model.segmentAt(index.row()).type;
    painter->drawText(QRect(card.left() + 40, card.top(), card.width() / 2, card.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, RuleSegmentModel::labelOf(type, NotesTexts::of(m_l10n.tr())));
    painter->restore();
}

QWidget *RuleSegmentDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    // The connections below keep this number for the editor's lifetime, so editors must be made
    // anew when rows change places. PasswordRuleScreen does that on a model reset.
    const int row = index.row();
    // Editors are made by the view through a const interface; the signal belongs to the delegate.
    auto *self = const_cast<RuleSegmentDelegate *>(this);
    auto *editor = new RuleSegmentOptions(m_l10n, m_model.segmentAt(row), parent);
    connect(editor, &RuleSegmentOptions::changeRequested, this,
            [this, row](const RuleSegmentChanges &changes) { m_model.updateSegment(row, changes); });
    connect(editor, &RuleSegmentOptions::fixedDigitsRequested, this,
            [self, row] { Q_EMIT self->fixedDigitsRequested(row); });
    return editor;
}

void RuleSegmentDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Any other kind of widget gives null here and is left alone.
    if (auto *options = qobject_cast<RuleSegmentOptions *>(editor))
        options->setSegment(m_model.segmentAt(index.row()));
}

void RuleSegmentDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                               const QModelIndex &) const
{
    const QRect card = option.rect.adjusted(0, 0, -1, -kGap);
    // The 40 matches the label's left edge in paint(). For a card at 0 that is 360 wide, the
    // editor starts at 40 + 120 = 160 and is 359 - 12 - 160 = 187 wide.
    const int left = card.left() + 40 + card.width() / 3;
    editor->setGeometry(QRect(left, card.top() + 10, card.right() - 12 - left, card.height() - 20));
}

} // namespace zevrin
