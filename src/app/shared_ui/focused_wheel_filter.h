#pragma once

#include <QObject>

class QWidget;

namespace zevrin {

// Lets a drop-down take the mouse wheel only while it has the keyboard focus, as desktop programs
// do; otherwise the wheel scrolls the page under the pointer instead of silently changing a
// value the user only scrolled past (and, on the category picker, opening "Manage categories").
class FocusedWheelFilter : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on `control` (owned by it) and lets it take focus by click and Tab
    // only, never by the wheel.
    static void install(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusedWheelFilter(QObject *parent);
};

} // namespace zevrin
