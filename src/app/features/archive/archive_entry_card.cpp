/*
 * Lays out one archive entry as a grid card or a list row and turns clicks and keys into signals.
 * The constructor does the whole layout once from the given Shown and keeps only the entry id as a
 * member, so a changed entry, selection or language needs a new card. Tag chips report through a
 * callback that emits tagClicked(), while the mouse and key handlers emit clicked() with the kept
 * id.
 */
#include "features/archive/archive_entry_card.h"

#include "core/util/archive_list.h"
#include "core/util/hashtag.h"
#include "l10n/archive/archive_texts.h"
#include "shared_ui/entry_category_label.h"
#include "shared_ui/entry_tag_chips.h"
#include "shared_ui/icons.h"
#include "shared_ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zevrin {

namespace {

// `all` has no glyph of its own and leaves the switch for the generic file glyph. With no default
// label, a compiler that checks enum switches can point out a newly added type.
Icons::Glyph typeGlyph(ArchiveCat type)
{
    switch (type) {
    case ArchiveCat::image:
        return Icons::Glyph(0xe3f4); // image
    case ArchiveCat::doc:
        return Icons::Glyph(0xe873); // description
    case ArchiveCat::archive:
        return Icons::Glyph(0xeb2c); // folder_zip
    case ArchiveCat::all:
        break;
    }
    return Icons::Glyph(0xe24d); // insert_drive_file
}

// One line that ends in an ellipsis when the card is too narrow for it.
class ElidingLabel final : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = contentsRect();
        // Eliding happens at paint time, so the cut follows the current width after each resize
        // while text() keeps the full string.
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

QLabel *elided(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new ElidingLabel(parent);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    // Ignored makes the layout disregard the text's natural width, so a long title is cut instead
    // of widening the card.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(20);
    label->setText(text);
    // The painted text may be shortened; the tooltip holds all of it.
    label->setToolTip(text);
    return label;
}

} // namespace

ArchiveEntryCard::ArchiveEntryCard(const Shown &shown, const ArchiveTexts &texts, QWidget *parent)
    : QFrame(parent), m_id(shown.entry.id)
{
    // The style rules below select by this name. The labels inside are QFrames as well, so a rule
    // for plain QFrame would draw a border around them too.
    setObjectName(QStringLiteral("archiveEntry"));
    setProperty("entryId", m_id);
    setCursor(Qt::PointingHandCursor);
    // Without a focus policy the card would get no key events, and the :focus border would not
    // show.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(shown.entry.title);
    setStyleSheet(
        QStringLiteral("QFrame#archiveEntry { background: white; border: %1px solid %2; border-radius: 12px; }"
                       "QFrame#archiveEntry:focus { border: 2px solid %3; }")
            .arg(shown.selected ? QStringLiteral("1.6") : QStringLiteral("1"),
                 shown.selected ? theme::primary.name() : theme::outline.name(), theme::text.name()));
    const ArchiveCat type = ArchiveList::typeOf(shown.entry);
    // Tags are not a field of the entry here; they are read out of the description text.
    const QStringList tags = parseHashtags(shown.entry.description);
    // How many tags fit: one on a grid card, three on a list row.
    const int maxTags = shown.grid ? 1 : 3;
    auto *title = elided(shown.entry.title, theme::font(14, QFont::Bold), theme::text, this);
    title->setObjectName(QStringLiteral("entryTitle"));

    // Has no parent yet: whichever branch runs below adds it to its body layout, which then owns
    // it.
    auto *meta = new QHBoxLayout;
    meta->setSpacing(4);
    meta->setContentsMargins(0, 0, 0, 0);
    if (!shown.categoryName.isEmpty())
        meta->addWidget(new EntryCategoryLabel(shown.categoryName, this), 0, Qt::AlignTop);
    if (!tags.isEmpty()) {
        auto *chips = new EntryTagChips(this);
        chips->setTags(tags, maxTags, [this](const QString &tag) { Q_EMIT tagClicked(tag); });
        meta->addWidget(chips, 1);
    }
    // A grid card shows this count at the bottom; a row shows it only when it has neither category
    // nor tags.
    const QString attachments = texts.attachmentsCount(int(shown.entry.attachments.size()));

    if (shown.grid) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 10);
        column->setSpacing(6);
        auto *top = new QLabel(this);
        top->setObjectName(QStringLiteral("entryIcon"));
        top->setAlignment(Qt::AlignCenter);
        top->setPixmap(Icons::pixmap(typeGlyph(type), theme::primary, 36, devicePixelRatioF()));
        top->setMinimumHeight(64);
        top->setStyleSheet(
            QStringLiteral("background: %1; border-top-left-radius: 12px; border-top-right-radius: 12px;")
                .arg(theme::primarySurface.name()));
        column->addWidget(top, 1);
        auto *body = new QVBoxLayout;
        body->setContentsMargins(12, 0, 12, 0);
        body->setSpacing(4);
        body->addWidget(title);
        // The line keeps its height when empty, so the titles of neighbouring cards line up.
        meta->addSpacerItem(new QSpacerItem(0, 22, QSizePolicy::Minimum, QSizePolicy::Fixed));
        meta->addStretch();
        body->addLayout(meta);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(elided(attachments, theme::font(11), theme::secondaryText, this), 1);
        bottom->addWidget(new QLabel(shown.date, this));
        body->addLayout(bottom);
        column->addLayout(body);
    } else {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("entryIcon"));
        icon->setPixmap(Icons::pixmap(typeGlyph(type), theme::primary, 28, devicePixelRatioF()));
        icon->setFixedSize(40, 40);
        icon->setAlignment(Qt::AlignCenter);
        icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(theme::primarySurface.name()));
        row->addWidget(icon);
        auto *body = new QVBoxLayout;
        body->setSpacing(4);
        body->addWidget(title);
        // The count fills the line that category and tags would use. A row with two files and no
        // category or tags shows the count; with one tag it shows the chip instead.
        if (shown.categoryName.isEmpty() && tags.isEmpty())
            meta->addWidget(elided(attachments, theme::font(11), theme::secondaryText, this), 1);
        else
            meta->addStretch();
        body->addLayout(meta);
        row->addLayout(body, 1);
        auto *date = new QLabel(shown.date, this);
        date->setStyleSheet(QStringLiteral("color: %1;").arg(theme::secondaryText.name()));
        row->addWidget(date);
    }
}

// Return, Enter and Space act like a click and stop here; other keys go to the base class, so the
// parent can still handle them.
void ArchiveEntryCard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT clicked(m_id);
        return;
    }
    QFrame::keyPressEvent(event);
}

void ArchiveEntryCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must happen inside the card, so pressing and then dragging off it cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(m_id);
}

} // namespace zevrin
