#pragma once

#include "shared_ui/icons.h"

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

namespace zevrin {

// One destination of the home navigation: icon (filled when selected, outlined otherwise) and
// label, with an optional "NEW" badge on the icon. The selection background fades in.
class NavItem : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Shape
    {
        railExpanded,
        railCompact,
        bar
    };
    static constexpr int selectionFadeMs = 200;

    NavItem(Icons::Glyph outlined, Icons::Glyph filled, Shape shape, QWidget *parent = nullptr);

    void setShape(Shape shape);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setBadge(const QString &text); // empty: no badge
    [[nodiscard]] QString badge() const { return m_badge; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icons::Glyph m_outlined;
    Icons::Glyph m_filled;
    Shape m_shape;
    bool m_selected = false;
    qreal m_highlight = 0.0; // 0 = plain, 1 = selected background fully shown
    QString m_badge;
    QVariantAnimation *m_fade;
};

} // namespace zevrin
