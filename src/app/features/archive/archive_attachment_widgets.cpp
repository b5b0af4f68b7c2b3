/*
 * Draws a picture tile and a file row for attachments and turns mouse and key input into signals;
 * opening, exporting and removing are left to whoever connects to them. The tile paints itself in
 * one pass from m_addTile, m_image and the focus state, so a new image or a focus change has to
 * ask for a repaint. The row paints nothing by hand: its constructor builds a badge, a name button
 * and two icon buttons and forwards their clicks.
 */
#include "features/archive/archive_attachment_widgets.h"

#include "core/validation/file_rules.h"
#include "shared_ui/icons.h"
#include "shared_ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace zevrin {

namespace {

constexpr auto kAddPhoto = Icons::Glyph(0xe43e);
constexpr auto kShare = Icons::Glyph(0xe80d);

} // namespace

ArchiveImageTile::ArchiveImageTile(bool addTile, QWidget *parent) : QWidget(parent), m_addTile(addTile)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumSize(96, 96);
    // Tab reaches every tile; Enter opens it (or adds a picture), Delete removes it.
    setFocusPolicy(Qt::StrongFocus);
    // The add tile has nothing to remove, so m_remove stays null there and resizeEvent has to test
    // it.
    if (!addTile) {
        m_remove = new QToolButton(this);
        m_remove->setObjectName(QStringLiteral("tileRemove"));
        m_remove->setIcon(Icons::icon(Icons::Glyph::close, Qt::white, 14));
        m_remove->setIconSize(QSize(14, 14));
        m_remove->setFixedSize(24, 24);
        // The 12 px radius is half of the fixed 24 px size, which makes the button a circle;
        // change the two together.
        m_remove->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0,0,0,170); border: none; "
                                               "border-radius: 12px; }"));
        connect(m_remove, &QToolButton::clicked, this, &ArchiveImageTile::removeClicked);
    }
}

// A null image is allowed and turns the tile back to its blank look.
void ArchiveImageTile::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ArchiveImageTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half a pixel in on each side, so the 1 px border is centred on whole pixels and is not cut
    // at the edge: a 160 px tile gives an area 159 wide.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(area, 10, 10);
    painter.setClipPath(clip);
    if (m_addTile) {
        painter.fillRect(area, theme::primarySurface);
        const QPixmap mark = Icons::pixmap(kAddPhoto, theme::primary, 32, devicePixelRatioF());
        painter.drawPixmap(QPointF(width() / 2.0 - 16, height() / 2.0 - 16), mark);
    } else if (m_image.isNull()) {
        painter.fillRect(area, theme::outline);
    } else {
        // Cropped to fill the square.
        const QSizeF image = m_image.size();
        // The larger ratio wins, so the picture covers both directions and only the excess is cut.
        // For a 400x200 image in a 159x159 area the ratios are 0.3975 and 0.795; 0.795 shows
        // 200x200 image pixels, starting at x 100, y 0. A null image has size 0 and must be caught
        // by the branch above, before this division.
        const qreal scale = qMax(area.width() / image.width(), area.height() / image.height());
        const QSizeF shown(area.width() / scale, area.height() / scale);
        const QRectF source((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2, shown.width(),
                            shown.height());
        painter.drawImage(area, m_image, source);
    }
    // The clip runs along the middle of the border line, so leaving it on would cut off the outer
    // half of the stroke.
    painter.setClipping(false);
    painter.setPen(hasFocus() ? QPen(theme::primary, 2.5) : QPen(theme::outline, 1));
    // The 2.5 px focus ring reaches 1.25 px to either side of its path; one more pixel inward
    // keeps it inside the widget.
    painter.drawRoundedRect(hasFocus() ? area.adjusted(1, 1, -1, -1) : area, 10, 10);
}

// On the add tile Delete falls through to the base class, which ignores the key and so lets the
// parent widget have it.
void ArchiveImageTile::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT clicked();
        return;
    case Qt::Key_Delete:
        if (!m_addTile) {
            Q_EMIT removeClicked();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// paintEvent picks the border from hasFocus(), so gaining or losing focus needs a repaint.
void ArchiveImageTile::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void ArchiveImageTile::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

// Releasing outside the tile emits nothing, so a press can be called off by dragging away.
void ArchiveImageTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ArchiveImageTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the button 6 px from the top right corner: at width 160 it sits at x 130.
    if (m_remove)
        m_remove->move(width() - m_remove->width() - 6, 6);
}

ArchiveFileRow::ArchiveFileRow(const QString &fileName, const QString &exportTip, const QString &removeTip,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fileRow"));
    // A plain QWidget subclass draws its style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#fileRow { background: white; border: 1px solid %1; border-radius: 10px; }")
                      .arg(theme::outline.name()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 6, 6);
    row->setSpacing(8);
    const QString ext = FileRules::extOf(fileName).toUpper();
    // Four letters at most fit the fixed badge: JSONL shows as JSON, and a name without an
    // extension shows FILE.
    auto *badge = new QLabel(ext.isEmpty() ? QStringLiteral("FILE") : ext.left(4), this);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(44, 28);
    badge->setFont(theme::font(10, QFont::Bold));
    badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; }")
                             .arg(theme::primarySurface.name(), theme::primary.name()));
    row->addWidget(badge);
    auto *name = new QPushButton(this);
    name->setObjectName(QStringLiteral("fileName"));
    name->setFlat(true);
    name->setCursor(Qt::PointingHandCursor);
    name->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; color: %1; padding: 4px; }")
                            .arg(theme::text.name()));
    name->setFont(theme::font(14));
    name->setToolTip(fileName);
    name->setMinimumWidth(40);
    // Ignored drops the text width as a size hint, so a long name cannot push the export and
    // remove buttons out of the row.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Shortened once, to 360 px, and not again on resize; the tooltip keeps the full name. The
    // font must be set before this, because its metrics do the measuring.
    name->setText(name->fontMetrics().elidedText(fileName, Qt::ElideMiddle, 360));
    connect(name, &QPushButton::clicked, this, &ArchiveFileRow::opened);
    row->addWidget(name, 1);
    const auto iconButton = [this](Icons::Glyph glyph, const QString &tip, const QString &objectName) {
        auto *button = new QToolButton(this);
        button->setObjectName(objectName);
        button->setIcon(Icons::icon(glyph, theme::secondaryText, 20));
        button->setIconSize(QSize(20, 20));
        button->setToolTip(tip);
        // The button has no text, so the tip doubles as its name for screen readers.
        button->setAccessibleName(tip);
        button->setAutoRaise(true);
        return button;
    };
    QToolButton *exportButton = iconButton(kShare, exportTip, QStringLiteral("fileExport"));
    connect(exportButton, &QToolButton::clicked, this, &ArchiveFileRow::exportClicked);
    row->addWidget(exportButton);
    QToolButton *remove = iconButton(Icons::Glyph::close, removeTip, QStringLiteral("fileRemove"));
    connect(remove, &QToolButton::clicked, this, &ArchiveFileRow::removeClicked);
    row->addWidget(remove);
}

} // namespace zevrin
