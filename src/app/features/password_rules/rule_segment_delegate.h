#pragma once

#include <QStyledItemDelegate>

namespace zevrin {

class LocalizationContext;
class RuleSegmentModel;

// Draws a segment card (drag handle and label) and gives each card its options as a persistent
// editor on the card's right side.
class RuleSegmentDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kCardHeight = 56;
    static constexpr int kGap = 8;

    RuleSegmentDelegate(RuleSegmentModel &model, LocalizationContext &l10n, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

Q_SIGNALS:
    void fixedDigitsRequested(int row);

private:
    RuleSegmentModel &m_model;
    LocalizationContext &m_l10n;
};

} // namespace zevrin
