#pragma once

#include "data/models/password_rule.h"

#include <QAbstractListModel>
#include <QList>

namespace zevrin {

// The working list of a rule's segments on the rule screen. Segments are reordered (by dragging
// or from the keyboard) and their options replaced one field at a time; none is added or removed.
class RuleSegmentModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        TypeRole = Qt::UserRole + 1
    };
    static inline const QString kMimeType = QStringLiteral("application/x-zevrin-rule-segment");

    explicit RuleSegmentModel(QList<RuleSegment> segments, QObject *parent = nullptr);

    [[nodiscard]] const QList<RuleSegment> &segments() const { return m_segments; }
    [[nodiscard]] const RuleSegment &segmentAt(int row) const { return m_segments.at(row); }

    // Takes the segment out of `from` and puts it at `to`, counted in the list without it.
    void moveSegment(int from, int to);
    // Replaces the segment at `row` by a copy with the given fields changed.
    void updateSegment(int row, const RuleSegmentChanges &changes);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    [[nodiscard]] Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    [[nodiscard]] Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    [[nodiscard]] QStringList mimeTypes() const override { return {kMimeType}; }
    [[nodiscard]] QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    [[nodiscard]] static QString labelOf(SegmentType type, const class NotesTexts &texts);

Q_SIGNALS:
    void segmentsChanged();

private:
    QList<RuleSegment> m_segments;
};

} // namespace zevrin
