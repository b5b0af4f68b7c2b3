#pragma once

#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

namespace zevrin {

class LocalizationContext;
class MemoListModel;
struct PasswordEntry;

// Paints the memo cards of the list (title with its badges, the note's first line, category,
// tags and date) and of the grid (title, category or note, tags and date), and turns a click on a
// tag chip into a tag choice instead of opening the memo.
class MemoCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Mode
    {
        list,
        grid
    };
    static constexpr int kGap = 8;
    static constexpr int kGridCardHeight = 112;
    static constexpr int kGridMaxWidth = 220;
    static constexpr int kListTags = 3;
    static constexpr int kGridTags = 2;

    // One badge after a list card's title, in the order they are drawn.
    enum class Badge
    {
        site,
        event,
        image,
        file
    };
    [[nodiscard]] static QList<Badge> badgesOf(const PasswordEntry &memo);

    MemoCardDelegate(const MemoListModel &model, LocalizationContext &l10n, QObject *parent = nullptr);

    void setMode(Mode mode) { m_mode = mode; }
    [[nodiscard]] Mode mode() const { return m_mode; }
    void setGridCellWidth(int width) { m_gridWidth = width; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    struct Chip
    {
        QRect rect;
        QString tag; // empty for the "+N" text
        QString text;
    };
    // The tag chips of a card drawn in `cardRect` (for painting and for clicks).
    [[nodiscard]] QList<Chip> chipsFor(const PasswordEntry &memo, const QRect &cardRect) const;
    // The card inside a row's rectangle (rows carry the gap below the card).
    [[nodiscard]] QRect cardRect(const QRect &rowRect) const;

Q_SIGNALS:
    void tagClicked(const QString &tag);

private:
    void paintListCard(QPainter *painter, const QRect &card, const PasswordEntry &memo, bool selected) const;
    void paintGridCard(QPainter *painter, const QRect &card, const PasswordEntry &memo) const;
    void paintBottomRow(QPainter *painter, const QRect &card, const PasswordEntry &memo) const;
    [[nodiscard]] QString dateOf(const PasswordEntry &memo) const;
    [[nodiscard]] QRect bottomRowRect(const QRect &card) const;

    const MemoListModel &m_model;
    LocalizationContext &m_l10n;
    Mode m_mode = Mode::list;
    int m_gridWidth = kGridMaxWidth;
};

} // namespace zevrin
