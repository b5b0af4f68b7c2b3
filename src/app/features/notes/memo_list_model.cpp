/*
 * Serves the rows of a MemoRows to a list view and keeps the selected memo by id rather than by
 * row. Because of that, the selection survives setMemos() and applies again wherever the memo then
 * stands. Row lookups by id are linear scans.
 */
#include "features/notes/memo_list_model.h"

namespace zevrin {

MemoListModel::MemoListModel(QObject *parent) : QAbstractListModel(parent) {}

void MemoListModel::setMemos(MemoRows memos, QHash<QString, QString> categoryNames)
{
    beginResetModel();
    m_memos = std::move(memos);
    m_categoryNames = std::move(categoryNames);
    endResetModel();
}

void MemoListModel::setSelectedId(const std::optional<QString> &id)
{
    if (id == m_selectedId)
        return;
    // The old row must be found before m_selectedId changes, since both the row losing the mark
    // and the one gaining it need a repaint. A memo that is not in the rows gives -1 and is
    // skipped.
    const int before = m_selectedId ? rowOf(*m_selectedId) : -1;
    m_selectedId = id;
    const int after = id ? rowOf(*id) : -1;
    for (const int row : {before, after})
        if (row >= 0)
            Q_EMIT dataChanged(index(row), index(row));
}

int MemoListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_memos.size());
}

QVariant MemoListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_memos.size())
        return {};
    const PasswordEntry &memo = m_memos.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return memo.title;
    // Title "Wifi", category "Home" and a note with the lines "router" and "attic" give "Wifi,
    // Home, router".
    case Qt::AccessibleTextRole: {
        QString text = memo.title;
        if (const auto category = categoryNameOf(memo))
            text += QStringLiteral(", ") + *category;
        if (!memo.note.isEmpty())
            text += QStringLiteral(", ") + memo.note.section(QLatin1Char('\n'), 0, 0);
        return text;
    }
    case IdRole:
        return memo.id;
    default:
        return {};
    }
}

std::optional<QString> MemoListModel::categoryNameOf(const PasswordEntry &memo) const
{
    if (!memo.categoryId)
        return std::nullopt;
    const auto found = m_categoryNames.constFind(*memo.categoryId);
    if (found == m_categoryNames.constEnd())
        return std::nullopt;
    return *found;
}

int MemoListModel::rowOf(const QString &id) const
{
    for (int i = 0; i < m_memos.size(); ++i)
        if (m_memos.at(i).id == id)
            return i;
    return -1;
}

} // namespace zevrin
