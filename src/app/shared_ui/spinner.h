/*
 * Declares a fixed-size ring widget whose rotation is tied to its show and hide events.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace zevrin {

// A small indeterminate progress ring.
class Spinner : public QWidget
{
    Q_OBJECT
public:
    Spinner(int size, QColor color, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_size;
    QColor m_color;
    // Owned by the widget as its child; its current value is the angle paintEvent draws from.
    QVariantAnimation *m_rotation;
};

} // namespace zevrin
