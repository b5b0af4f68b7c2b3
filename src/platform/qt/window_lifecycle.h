#pragma once

#include "ports/app_lifecycle.h"

#include <QPointer>

class QWidget;

namespace zevrin {

// The main window as a lifecycle source: minimised or hidden is the background, shown but without
// the focus is inactive, shown with the focus is the foreground. A destroyed window is detached.
class WindowLifecycle final : public AppLifecycle
{
    Q_OBJECT
public:
    explicit WindowLifecycle(QWidget *window, QObject *parent = nullptr);
    ~WindowLifecycle() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QPointer<QWidget> m_window;
};

} // namespace zevrin
