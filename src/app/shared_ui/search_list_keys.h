#pragma once

#include <QObject>

class QAbstractItemView;
class QLineEdit;

namespace zevrin {

// The keyboard path between a list's search field and its list, as in the best desktop vaults:
// Down moves into the list at the first result, Return opens the first result, and Up on the
// first row goes back to the search. The list's own Return (activated) opens the current row.
class SearchListKeys final : public QObject
{
    Q_OBJECT

public:
    SearchListKeys(QLineEdit *search, QAbstractItemView *list);

Q_SIGNALS:
    // Return in the search field with at least one result.
    void openFirstRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool enterList();

    QLineEdit *m_search;
    QAbstractItemView *m_list;
};

} // namespace zevrin
