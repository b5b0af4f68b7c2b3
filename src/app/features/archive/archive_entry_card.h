#pragma once

#include "data/models/archive_entry.h"

#include <QFrame>

namespace zevrin {

class ArchiveTexts;

// One archive entry in the list: a row (list view) or a card (grid view). Clicking it, or one of
// its tag chips, is reported.
class ArchiveEntryCard : public QFrame
{
    Q_OBJECT
public:
    struct Shown
    {
        ArchiveEntry entry;
        QString categoryName; // empty without a category
        QString date;         // the last change, month and day
        bool grid = true;
        bool selected = false;
    };
    ArchiveEntryCard(const Shown &shown, const ArchiveTexts &texts, QWidget *parent = nullptr);

    [[nodiscard]] const QString &entryId() const { return m_id; }

Q_SIGNALS:
    void clicked(const QString &id);
    void tagClicked(const QString &tag);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_id;
};

} // namespace zevrin
