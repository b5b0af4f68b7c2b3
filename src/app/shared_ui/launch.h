#pragma once

#include <QCoroTask>

#include <type_traits>
#include <utility>

class QWidget;

namespace zevrin {

// Starts a screen's asynchronous step (a save, a picker, a question) from a signal without waiting
// for it. The step tells the user about its own failures; an exception that still escapes is logged
// with the screen's class instead of vanishing with the dropped task. The step must re-check its
// screen after every suspension, as every coroutine of a screen does.
void launch(QWidget *screen, QCoro::Task<void> step);

namespace launch_detail {
template <typename T> QCoro::Task<void> ignoreResult(QCoro::Task<T> step)
{
    co_await step;
}
} // namespace launch_detail

// The same for a step whose result only its own caller would use.
template <typename T>
requires(!std::is_void_v<T>) void launch(QWidget *screen, QCoro::Task<T> step)
{
    launch(screen, launch_detail::ignoreResult(std::move(step)));
}

} // namespace zevrin
