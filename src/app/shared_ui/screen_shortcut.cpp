#include "shared_ui/screen_shortcut.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

namespace zevrin {

ScreenShortcut::ScreenShortcut(const QKeySequence &key, QWidget *screen)
    : QObject(screen), m_screen(screen), m_shortcut(new QShortcut(key, screen))
{
    m_shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(m_shortcut, &QShortcut::activated, this, &ScreenShortcut::onActivated);
}

bool ScreenShortcut::blockedByModal(const QWidget *screen)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !screen)
        return false;
    // A screen inside the modal dialog itself (the dialog's own page) keeps its keys.
    return screen->window() != modal && !modal->isAncestorOf(screen);
}

void ScreenShortcut::onActivated()
{
    if (blockedByModal(m_screen))
        return;
    Q_EMIT activated();
}

} // namespace zevrin
