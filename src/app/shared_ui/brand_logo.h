#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace zevrin {

// The brand mark: a speech bubble with a question mark, "the thing you wanted to ask yourself".
class BrandLogo : public QWidget
{
    Q_OBJECT
public:
    explicit BrandLogo(int size, QColor bubble, QColor glyph, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {m_size, m_size}; }

    // Paints the mark into the square `target`; used by the widget and for window icons.
    static void paint(QPainter &painter, const QRectF &target, const QColor &bubble, const QColor &glyph);
    [[nodiscard]] static QPixmap render(int size, const QColor &bubble, const QColor &glyph, qreal dpr = 1.0);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    QColor m_bubble;
    QColor m_glyph;
};

} // namespace zevrin
