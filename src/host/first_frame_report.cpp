/*
 * Filters a window's events and, at the first paint, queues one callback that prints the elapsed
 * time and quits the application.
 */
#include "first_frame_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace zevrin::host {

FirstFrameReport::FirstFrameReport(QWidget &window, QElapsedTimer sinceStart)
    : QObject(&window), m_sinceStart(sinceStart)
{
    window.installEventFilter(this);
}

bool FirstFrameReport::requested()
{
    // Unset or non-numeric text reads as 0, so the report stays off.
    return qEnvironmentVariableIntValue("ZEVRIN_FIRST_FRAME_REPORT") == 1;
}

bool FirstFrameReport::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_reported) {
        // Set before the callback runs, so a repaint in between queues no second report.
        m_reported = true;
        // Queued: the window's paint event is handled and its picture handed to the display first.
        QTimer::singleShot(0, this, [this] {
            QTextStream(stderr) << "zevrin: first frame drawn " << m_sinceStart.elapsed() << " ms after start\n";
            QCoreApplication::quit();
        });
    }
    // Returning true for the paint would keep the window from drawing.
    return QObject::eventFilter(watched, event);
}

} // namespace zevrin::host
