/*
 * Shows one pixmap in a graphics scene and zooms by scaling the view, leaving the pixmap
 * untouched. Each zoom goes through applyZoom(), which limits it and clears m_fitted;
 * fitToWindow() sets the flag again, and while it is set a resize fits the picture anew.
 */
#include "shared_ui/zoomable_image_view.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QWheelEvent>

namespace zevrin {

ZoomableImageView::ZoomableImageView(QWidget *parent) : QGraphicsView(parent), m_item(new QGraphicsPixmapItem)
{
    setObjectName(QStringLiteral("zoomableImage"));
    // setScene() does not take ownership, so the view is made the scene's parent; the scene in
    // turn owns the item.
    auto *scene = new QGraphicsScene(this);
    scene->addItem(m_item);
    setScene(scene);
    m_item->setTransformationMode(Qt::SmoothTransformation);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::black);
    setAlignment(Qt::AlignCenter);
}

void ZoomableImageView::setImage(const QImage &image)
{
    m_item->setPixmap(QPixmap::fromImage(image));
    scene()->setSceneRect(m_item->boundingRect());
    fitToWindow();
}

void ZoomableImageView::fitToWindow()
{
    // Set before the early return, so a view without a picture or size yet is fitted at a later
    // resize.
    m_fitted = true;
    const QRectF bounds = m_item->boundingRect();
    if (bounds.isEmpty() || viewport()->width() <= 0)
        return;
    // A small picture is shown at its own size rather than blown up.
    const qreal byWidth = viewport()->width() / bounds.width();
    // For a 1000x10000 picture in a 500x500 viewport byWidth is 0.5 and whole 0.05. At full width
    // it is 5000 high, above 3 * 500, so it counts as tall and 0.5 is used.
    const qreal whole = qMin(byWidth, viewport()->height() / bounds.height());
    // A long scrolling screenshot fitted whole would be a thin unreadable strip: it fills the
    // width instead and starts at its top, and the user scrolls down it.
    const bool tall = bounds.height() * byWidth > kTallFactor * viewport()->height();
    applyZoom(qMin(1.0, tall ? byWidth : whole));
    if (tall)
        centerOn(bounds.center().x(), bounds.top());
    // applyZoom() has just cleared the flag.
    m_fitted = true;
}

void ZoomableImageView::zoomBy(qreal factor)
{
    applyZoom(m_zoom * factor);
}

void ZoomableImageView::applyZoom(qreal zoom)
{
    m_zoom = qBound(kMinZoom, zoom, kMaxZoom);
    m_fitted = false;
    setTransform(QTransform::fromScale(m_zoom, m_zoom));
}

void ZoomableImageView::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y();
    // A purely horizontal wheel movement keeps the normal scrolling.
    if (steps == 0) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // Just the direction counts, and the two factors are inverses, so one step up and one down
    // restore the zoom unless a limit was hit.
    zoomBy(steps > 0 ? 1.15 : 1 / 1.15);
    event->accept();
}

void ZoomableImageView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if (m_fitted)
        fitToWindow();
}

void ZoomableImageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_fitted)
        applyZoom(1.0);
    else
        fitToWindow();
    event->accept();
}

} // namespace zevrin
