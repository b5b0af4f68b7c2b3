/*
 * Paints a memo as a card, in a list or a grid, and reports clicks on its hashtags. chipsFor turns
 * the bottom row into rectangles with text: category label, tag chips and the "+N" counter.
 * paintBottomRow draws that result and editorEvent tests clicks against it, so what can be clicked
 * is what was painted. The rectangles are not kept but computed again for each paint and each
 * release of the mouse, and both paths must therefore start from cardRect.
 */
#include "features/notes/memo_card_delegate.h"

#include "core/util/hashtag.h"
#include "features/notes/memo_list_model.h"
#include "features/notes/numeric_date.h"
#include "l10n/localization_context.h"
#include "shared_ui/entry_tag_chips.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

constexpr int kPadX = 14;
constexpr int kPadY = 12;
constexpr int kRowHeight = 22;
constexpr int kChipHeight = 20;

// A text without a line break is returned whole; "a", a break and "b" give "a".
QString firstLine(const QString &text)
{
    const qsizetype end = text.indexOf(u'\n');
    return end < 0 ? text : text.left(end);
}

Icons::Glyph glyphOf(MemoCardDelegate::Badge badge)
{
    switch (badge) {
    case MemoCardDelegate::Badge::site:
        return glyphs::globe;
    case MemoCardDelegate::Badge::event:
        return glyphs::calendar;
    case MemoCardDelegate::Badge::image:
        return glyphs::image;
    case MemoCardDelegate::Badge::file:
        return glyphs::attachFile;
    }
    // Reached only by a value outside the enum; it gives the function a result on every path.
    return glyphs::globe;
}

} // namespace

// The order of the checks is the order of the icons on the card. Attachments add at most one badge
// per kind: three pictures and one document give one image badge and one file badge.
QList<MemoCardDelegate::Badge> MemoCardDelegate::badgesOf(const PasswordEntry &memo)
{
    QList<Badge> badges;
    if (!memo.url.isEmpty())
        badges << Badge::site;
    if (memo.eventDate)
        badges << Badge::event;
    const bool anyImage = std::any_of(memo.attachments.begin(), memo.attachments.end(),
                                      [](const Attachment &a) { return a.kind == AttachmentKind::image; });
    const bool anyFile = std::any_of(memo.attachments.begin(), memo.attachments.end(),
                                     [](const Attachment &a) { return a.kind != AttachmentKind::image; });
    if (anyImage)
        badges << Badge::image;
    if (anyFile)
        badges << Badge::file;
    return badges;
}

MemoCardDelegate::MemoCardDelegate(const MemoListModel &model, LocalizationContext &l10n, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_l10n(l10n)
{}

QSize MemoCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The gap between cards is part of the item's size, and cardRect takes it off again before
    // painting.
    if (m_mode == Mode::grid)
        return {m_gridWidth + kGap, kGridCardHeight + kGap};
    const bool hasNote = index.isValid() && !m_model.memoAt(index.row()).note.isEmpty();
    // Without a note this is 12 + 20 + 8 + 22 + 12 = 74 pixels, and the note line adds 4 + 18 to
    // make 96. The title and note positions in paintListCard rely on the same numbers.
    const int height = kPadY + 20 + (hasNote ? 4 + 18 : 0) + 8 + kRowHeight + kPadY;
    return {option.rect.width(), height + kGap};
}

QRect MemoCardDelegate::cardRect(const QRect &rowRect) const
{
    if (m_mode == Mode::grid)
        return rowRect.adjusted(0, 0, -kGap, -kGap);
    return rowRect.adjusted(0, 0, -1, -kGap);
}

QString MemoCardDelegate::dateOf(const PasswordEntry &memo) const
{
    const QDate day = memo.updatedAt.date();
    return NumericDate::format(day.year(), day.month(), day.day(), m_l10n.languageCode());
}

// Measured from the card's bottom edge, so the row keeps its distance from it with or without a
// note line.
QRect MemoCardDelegate::bottomRowRect(const QRect &card) const
{
    if (m_mode == Mode::grid)
        return QRect(card.left() + 12, card.bottom() - 10 - kRowHeight, card.width() - 24, kRowHeight);
    return QRect(card.left() + kPadX, card.bottom() - kPadY - kRowHeight, card.width() - 2 * kPadX, kRowHeight);
}

// Fills the row from left to right, where x is the next free position. An entry with a tag is a
// clickable chip; the category label and the counter leave the tag empty.
QList<MemoCardDelegate::Chip> MemoCardDelegate::chipsFor(const PasswordEntry &memo, const QRect &card) const
{
    QList<Chip> chips;
    const QRect row = bottomRowRect(card);
    // These fonts have to stay the same as those paintBottomRow uses for chips, label and date. If
    // one side changes alone, texts no longer fit their rectangles.
    const QFontMetrics chipMetrics(theme::font(12, QFont::Medium));
    const QFontMetrics labelMetrics(theme::font(11));
    const QFontMetrics dateMetrics(theme::font(m_mode == Mode::grid ? 11 : 12));
    // Chips must end 8 pixels before the date. With the row's right edge at 300 and a date 70
    // wide, the limit is 222.
    const int limit = row.right() - dateMetrics.horizontalAdvance(dateOf(memo)) - 8;
    int x = row.left();
    // Grid cards show the category on their second line, so it takes no room here.
    if (m_mode == Mode::list) {
        if (const auto name = m_model.categoryNameOf(memo)) {
            // A long name is cut to the room that is left, and never to a negative width;
            // paintBottomRow then shortens the text to match.
            const int width = std::min(labelMetrics.horizontalAdvance(*name) + 14, std::max(0, limit - x));
            chips.append({QRect(x, row.center().y() - kChipHeight / 2, width, kChipHeight), QString(), *name});
            x += width + 6;
        }
    }
    const QStringList tags = parseHashtags(memo.note);
    const int maxCount = m_mode == Mode::grid ? kGridTags : kListTags;
    QList<int> starts; // where each tag chip begins, to give its room back to the "+N"
    for (qsizetype i = 0; i < tags.size() && i < maxCount; ++i) {
        const QString text = u"#"_s + tags.at(i);
        const int width = chipMetrics.horizontalAdvance(text) + 16;
        // The first tag that does not fit ends the loop, even if a shorter one follows, so the
        // shown tags are always the first ones in order.
        if (x + width > limit)
            break;
        starts.append(x);
        chips.append({QRect(x, row.center().y() - kChipHeight / 2, width, kChipHeight), tags.at(i), text});
        x += width + 4;
    }
    // "+N" counts every tag not shown, also those that did not fit; a tag chip makes way for it
    // when it would not fit either.
    auto shown = static_cast<int>(starts.size());
    // With five tags and three chips placed, "+2" is tried first. If it does not fit, the third
    // chip is removed and "+3" is tried from where that chip began. When every tag is shown the
    // loop does not run.
    while (shown < tags.size()) {
        const QString more = EntryTagChips::overflowText(tags.size(), shown);
        const int width = chipMetrics.horizontalAdvance(more) + 2;
        if (x + width <= limit) {
            // The counter takes the full row height of 22, while the other entries are 20 high.
            // paintBottomRow uses this to recognize it.
            chips.append({QRect(x, row.top(), width, row.height()), QString(), more});
            break;
        }
        // With no tag chip left to give up, the counter is dropped. The category label stays,
        // because starts holds tag chips only.
        if (shown == 0)
            break;
        chips.removeLast();
        x = starts.takeLast();
        --shown;
    }
    return chips;
}

void MemoCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    const PasswordEntry &memo = m_model.memoAt(index.row());
    // The painter is shared with the other rows of the view, so its pen, brush, font and hints are
    // restored at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    // Only the list card is told about the selection; a grid card looks the same whether or not
    // its memo is selected.
    if (m_mode == Mode::grid)
        paintGridCard(painter, card, memo);
    else
        paintListCard(painter, card, memo, m_model.isSelected(memo));
    // The dashed focus frame lies 2.5 pixels inside the card, so it does not cover the border that
    // shows the selection.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(theme::primary, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(2.5, 2.5, -2.5, -2.5), 10, 10);
    }
    painter->restore();
}

void MemoCardDelegate::paintListCard(QPainter *painter, const QRect &card, const PasswordEntry &memo,
                                     bool selected) const
{
    painter->setPen(QPen(selected ? theme::primary : theme::outline, selected ? 1.5 : 1));
    painter->setBrush(selected ? theme::primarySurface : theme::surface);
    // The half pixel inset centres a one pixel line on whole pixels, which keeps it sharp under
    // antialiasing and inside the card.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    const QRect inner = card.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    // Title with its badges after it.
    const QList<Badge> badges = badgesOf(memo);
    // Each badge takes 14 pixels for the icon and 4 for the space after it. Three badges reserve
    // 54, so in an inner width of 300 the title is shortened at 300 - 54 - 4 = 242.
    const int badgeWidth = static_cast<int>(badges.size()) * 18;
    const QFont titleFont = theme::font(15, QFont::Bold);
    painter->setFont(titleFont);
    painter->setPen(theme::text);
    const QFontMetrics titleMetrics(titleFont);
    const QString title = titleMetrics.elidedText(memo.title, Qt::ElideRight, inner.width() - badgeWidth - 4);
    const QRect titleRect(inner.left(), inner.top(), titleMetrics.horizontalAdvance(title) + 1, 20);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);
    // The badges follow the end of the shortened title, not the right edge of the card.
    int x = titleRect.right() + 6;
    for (const Badge badge : badges) {
        painter->drawPixmap(x, inner.top() + 3, Icons::pixmap(glyphOf(badge), theme::secondaryText, 14));
        x += 18;
    }
    // The same test decides the card's height in sizeHint; the two must agree, or the note would
    // run into the bottom row.
    if (!memo.note.isEmpty()) {
        const QFont noteFont = theme::font(13);
        painter->setFont(noteFont);
        painter->setPen(theme::secondaryText);
        const QString line = QFontMetrics(noteFont).elidedText(firstLine(memo.note), Qt::ElideRight, inner.width());
        painter->drawText(QRect(inner.left(), inner.top() + 24, inner.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                          line);
    }
    paintBottomRow(painter, card, memo);
}

void MemoCardDelegate::paintGridCard(QPainter *painter, const QRect &card, const PasswordEntry &memo) const
{
    painter->setPen(QPen(theme::outline, 1));
    painter->setBrush(theme::surface);
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QRect inner = card.adjusted(12, 10, -12, -10);
    const QFont titleFont = theme::font(14, QFont::Bold);
    painter->setFont(titleFont);
    painter->setPen(theme::text);
    painter->drawText(QRect(inner.left(), inner.top(), inner.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(memo.title, Qt::ElideRight, inner.width()));
    const QRect second(inner.left(), inner.top() + 26, inner.width(), 20);
    // The second line has room for one thing: the category if there is one, otherwise the first
    // line of the note.
    if (const auto name = m_model.categoryNameOf(memo)) {
        const QFont labelFont = theme::font(11);
        painter->setFont(labelFont);
        const QFontMetrics metrics(labelFont);
        // The 14 pixels taken off here are added back to the box as padding, 7 on each side, so
        // the box never grows wider than the card's inner width.
        const QString text = metrics.elidedText(*name, Qt::ElideRight, inner.width() - 14);
        const QRect box(second.left(), second.top(), metrics.horizontalAdvance(text) + 14, 20);
        painter->setPen(QPen(theme::outline, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter->setPen(theme::secondaryText);
        painter->drawText(box, Qt::AlignCenter, text);
    } else if (!memo.note.isEmpty()) {
        const QFont noteFont = theme::font(12);
        painter->setFont(noteFont);
        painter->setPen(theme::secondaryText);
        painter->drawText(second, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(noteFont).elidedText(firstLine(memo.note), Qt::ElideRight, inner.width()));
    }
    paintBottomRow(painter, card, memo);
}

void MemoCardDelegate::paintBottomRow(QPainter *painter, const QRect &card, const PasswordEntry &memo) const
{
    const QRect row = bottomRowRect(card);
    const QList<Chip> chips = chipsFor(memo, card);
    // Entries are told apart by their content. A tag marks a chip, a leading plus together with
    // the full row height marks the counter, and the rest is the category label. The height keeps
    // a category whose name begins with a plus from being drawn as the counter.
    for (const Chip &chip : chips) {
        if (!chip.tag.isEmpty()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(theme::primarySurface);
            painter->drawRoundedRect(chip.rect, 8, 8);
            painter->setFont(theme::font(12, QFont::Medium));
            painter->setPen(theme::primary);
            painter->drawText(chip.rect, Qt::AlignCenter, chip.text);
        } else if (chip.text.startsWith(u'+') && chip.rect.height() == row.height()) {
            painter->setFont(theme::font(12));
            painter->setPen(theme::secondaryText);
            painter->drawText(chip.rect, Qt::AlignLeft | Qt::AlignVCenter, chip.text);
        } else {
            // The category label.
            const QFont labelFont = theme::font(11);
            painter->setPen(QPen(theme::outline, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(chip.rect).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            painter->setFont(labelFont);
            painter->setPen(theme::secondaryText);
            painter->drawText(chip.rect, Qt::AlignCenter,
                              QFontMetrics(labelFont).elidedText(chip.text, Qt::ElideRight, chip.rect.width() - 10));
        }
    }
    // Neither category nor tags: the bullets say that a password is kept.
    if (m_mode == Mode::list && !m_model.categoryNameOf(memo) && hashtagMatches(memo.note).isEmpty() &&
        !memo.password.isEmpty()) {
        // The bullets are a fixed text of eight, so they give away neither the password nor its
        // length.
        painter->setFont(theme::font(13));
        painter->setPen(theme::secondaryText);
        painter->drawText(row, Qt::AlignLeft | Qt::AlignVCenter, u"••••••••"_s);
    }
    const QFont dateFont = theme::font(m_mode == Mode::grid ? 11 : 12);
    painter->setFont(dateFont);
    painter->setPen(theme::secondaryText);
    // The date shares the row with the chips and is aligned right, in the space that chipsFor left
    // free.
    painter->drawText(row, Qt::AlignRight | Qt::AlignVCenter, dateOf(memo));
}

bool MemoCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease && index.isValid()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const PasswordEntry &memo = m_model.memoAt(index.row());
        // The chips are laid out again from the same rectangle that paint receives, so the click
        // is compared with the positions on screen.
        for (const Chip &chip : chipsFor(memo, cardRect(option.rect))) {
            if (!chip.tag.isEmpty() && chip.rect.contains(mouse->position().toPoint())) {
                Q_EMIT tagClicked(chip.tag);
                // Returning true marks the click as handled and skips the base class. Nothing
                // reads memo after the signal, whose receiver may change the model.
                return true;
            }
        }
    }
    // Clicks beside the tags, and all other events, get the standard treatment.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace zevrin
