/*
 * Moves the keyboard between a search field and its list by filtering key presses on both widgets.
 * Down and Return share enterList(), and Return then also emits a signal. A press answered with
 * false goes on to the widget as usual.
 */
#include "shared_ui/search_list_keys.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace zevrin {

SearchListKeys::SearchListKeys(QLineEdit *search, QAbstractItemView *list)
    : QObject(search), m_search(search), m_list(list)
{
    m_search->installEventFilter(this);
    m_list->installEventFilter(this);
}

bool SearchListKeys::enterList()
{
    QAbstractItemModel *model = m_list->model();
    if (!model || model->rowCount() == 0 || !m_list->isVisible())
        return false;
    const QModelIndex first = model->index(0, 0);
    m_list->setCurrentIndex(first);
    m_list->scrollTo(first);
    m_list->setFocus(Qt::TabFocusReason);
    return true;
}

bool SearchListKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is let through because Enter on the number pad carries it; with another
    // modifier, as in Shift+Down, the key stays with the widget.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (watched == m_search) {
        switch (key->key()) {
        case Qt::Key_Down:
            return enterList();
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!enterList())
                return false;
            // By now the first row is already current and the list has the focus.
            Q_EMIT openFirstRequested();
            return true;
        default:
            return false;
        }
    }
    // Without a current row, row() is -1, so Up leaves the list then too.
    if (watched == m_list && key->key() == Qt::Key_Up && m_list->currentIndex().row() <= 0) {
        m_search->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

} // namespace zevrin
