#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace zevrin::host {

// ZEVRIN_FIRST_FRAME_REPORT=1: when the window has drawn its first frame, print on standard error
// how long that took since the program started and quit. Measures cold start on a real or virtual
// display (see docs/PERFORMANCE.md); nothing of the vault is involved.
class FirstFrameReport final : public QObject
{
    Q_OBJECT
public:
    // `sinceStart` was started first thing in main().
    FirstFrameReport(QWidget &window, QElapsedTimer sinceStart);

    [[nodiscard]] static bool requested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer m_sinceStart;
    bool m_reported = false;
};

} // namespace zevrin::host
