#pragma once

#include "features/notes/memo_list_content.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

#include <optional>

namespace zevrin {

// The memos the list shows, one row each; the cards are painted by MemoCardDelegate, so ten
// thousand memos cost ten thousand rows of data and no widgets.
class MemoListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        IdRole = Qt::UserRole + 1
    };

    explicit MemoListModel(QObject *parent = nullptr);

    // Replaces the rows. `categoryNames` maps category ids to names (ids that name no category are
    // simply absent).
    void setMemos(MemoRows memos, QHash<QString, QString> categoryNames);
    void setSelectedId(const std::optional<QString> &id);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;

    [[nodiscard]] const PasswordEntry &memoAt(int row) const { return m_memos.at(row); }
    // The memo's category name, or none when it has none or its category is gone.
    [[nodiscard]] std::optional<QString> categoryNameOf(const PasswordEntry &memo) const;
    [[nodiscard]] bool isSelected(const PasswordEntry &memo) const { return m_selectedId == memo.id; }
    [[nodiscard]] int rowOf(const QString &id) const;

private:
    MemoRows m_memos;
    QHash<QString, QString> m_categoryNames;
    std::optional<QString> m_selectedId;
};

} // namespace zevrin
