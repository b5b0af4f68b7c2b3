#pragma once

#include <QKeySequence>
#include <QObject>

class QShortcut;
class QWidget;

namespace zevrin {

// A key of one screen (save, close, new, lock): it acts while the keyboard is inside the screen
// and stays silent while a modal dialog the screen is not part of is open. Without that check an
// Escape meant for a dialog over the memo editor could reach the editor whenever the window
// system leaves the focus in the main window, closing the editor and dropping its draft.
class ScreenShortcut : public QObject
{
    Q_OBJECT
public:
    ScreenShortcut(const QKeySequence &key, QWidget *screen);

    // True when a modal dialog is open that `screen` does not belong to.
    [[nodiscard]] static bool blockedByModal(const QWidget *screen);

Q_SIGNALS:
    void activated();

private:
    void onActivated();

    QWidget *m_screen;
    QShortcut *m_shortcut;
};

} // namespace zevrin
