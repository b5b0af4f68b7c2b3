#include "features/password_rules/rule_segment_model.h"

#include "l10n/notes/notes_texts.h"

#include <QMimeData>

namespace zevrin {

RuleSegmentModel::RuleSegmentModel(QList<RuleSegment> segments, QObject *parent)
    : QAbstractListModel(parent), m_segments(std::move(segments))
{}

void RuleSegmentModel::moveSegment(int from, int to)
{
    const int count = static_cast<int>(m_segments.size());
    if (from < 0 || from >= count)
        return;
    to = std::clamp(to, 0, count - 1);
    if (to == from)
        return;
    // Each card shows the segment now at its place, so the rows are rebuilt rather than shifted.
    beginResetModel();
    const RuleSegment moved = m_segments.takeAt(from);
    m_segments.insert(to, moved);
    endResetModel();
    Q_EMIT segmentsChanged();
}

void RuleSegmentModel::updateSegment(int row, const RuleSegmentChanges &changes)
{
    if (row < 0 || row >= m_segments.size())
        return;
    m_segments[row] = m_segments.at(row).copyWith(changes);
    Q_EMIT dataChanged(index(row), index(row));
    Q_EMIT segmentsChanged();
}

int RuleSegmentModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_segments.size());
}

QVariant RuleSegmentModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_segments.size())
        return {};
    if (role == TypeRole)
        return static_cast<int>(m_segments.at(index.row()).type);
    return {};
}

Qt::ItemFlags RuleSegmentModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QAbstractListModel::flags(index);
    if (!index.isValid())
        return base | Qt::ItemIsDropEnabled;
    return base | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEditable;
}

QMimeData *RuleSegmentModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(kMimeType, QByteArray::number(indexes.first().row()));
    return data;
}

bool RuleSegmentModel::dropMimeData(const QMimeData *data, Qt::DropAction, int row, int, const QModelIndex &parent)
{
    if (!data || !data->hasFormat(kMimeType))
        return false;
    bool ok = false;
    const int from = data->data(kMimeType).toInt(&ok);
    if (!ok)
        return false;
    int to = static_cast<int>(m_segments.size()) - 1; // dropped below the last card
    if (row >= 0) {
        // Between two cards: `row` counts positions in the list as it stands, the move counts them
        // without the moved segment.
        to = row > from ? row - 1 : row;
    } else if (parent.isValid()) {
        // Onto the middle of a card: the dragged segment takes that card's place, also when it is
        // the next one down.
        to = parent.row();
    }
    moveSegment(from, to);
    return true;
}

QString RuleSegmentModel::labelOf(SegmentType type, const NotesTexts &t)
{
    switch (type) {
    case SegmentType::base:
        return t.segmentBase();
    case SegmentType::digits:
        return t.segmentDigits();
    case SegmentType::special:
        return t.segmentSymbol();
    case SegmentType::site:
        return t.segmentSite();
    }
    return {};
}

} // namespace zevrin
