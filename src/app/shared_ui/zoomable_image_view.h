#pragma once

#include <QGraphicsView>
#include <QImage>

class QGraphicsPixmapItem;

namespace zevrin {

// One picture that the user zooms (wheel, buttons, double click to fit) and pans (drag).
class ZoomableImageView : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr qreal kMinZoom = 0.05;
    static constexpr qreal kMaxZoom = 8.0;
    // A picture this many screens tall at full width is read by scrolling rather than fitted whole.
    static constexpr qreal kTallFactor = 3.0;

    explicit ZoomableImageView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    [[nodiscard]] qreal zoom() const { return m_zoom; }
    void zoomBy(qreal factor);
    void fitToWindow();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void applyZoom(qreal zoom);

    QGraphicsPixmapItem *m_item;
    qreal m_zoom = 1.0;
    bool m_fitted = true;
};

} // namespace zevrin
