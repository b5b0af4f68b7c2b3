#pragma once

#include <QFuture>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroTask>

#include <exception>
#include <type_traits>
#include <utility>
#include <variant>

// The one toolkit for asynchronous work outside the interface thread's own steps:
//  - runOnWorker: a pure function on a worker thread, its result or exception back on the caller;
//  - startDetached: a task started without waiting, whose failure is logged instead of lost;
//  - timers: SingleShotScheduler (core/util/single_shot_scheduler.h), never a raw QTimer, so tests
//    move time by hand.
namespace zevrin {

namespace async_detail {

struct Nothing
{
};

template <typename T> using Result = std::conditional_t<std::is_void_v<T>, Nothing, T>;
template <typename T> using Outcome = std::variant<std::monostate, Result<T>, std::exception_ptr>;

// A plain function on purpose: moving a coroutine's own parameter into a lambda miscompiles with
// GCC 12, so the work is captured here and only the future reaches a coroutine.
template <typename T, typename Work> QFuture<Outcome<T>> start(Work work)
{
    return QtConcurrent::run([work = std::move(work)]() mutable -> Outcome<T> {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                return Outcome<T>{std::in_place_index<1>, Nothing{}};
            } else {
                return Outcome<T>{std::in_place_index<1>, work()};
            }
        } catch (...) {
            return Outcome<T>{std::in_place_index<2>, std::current_exception()};
        }
    });
}

template <typename T> QCoro::Task<T> finish(QFuture<Outcome<T>> future)
{
    Outcome<T> outcome = co_await future;
    if (auto *error = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*error);
    if constexpr (std::is_void_v<T>)
        co_return;
    else
        co_return std::move(std::get<1>(outcome));
}

QCoro::Task<void> reportFailure(QCoro::Task<void> task, const QLoggingCategory &category, const char *what);

} // namespace async_detail

// Runs `work` on a worker thread and resumes the caller on its own thread with the result, or
// rethrows what the work threw. The work must only touch what it captured by value.
template <typename Work> QCoro::Task<std::invoke_result_t<Work &>> runOnWorker(Work work)
{
    using T = std::invoke_result_t<Work &>;
    return async_detail::finish<T>(async_detail::start<T>(std::move(work)));
}

// Work started on a worker thread at once, whose result another worker picks up later with take().
// Dropped without take(), the work still runs to its end and its result is discarded.
template <typename T> class WorkerResult
{
public:
    WorkerResult() = default;
    explicit WorkerResult(QFuture<async_detail::Outcome<T>> future) : m_future(std::move(future)) {}

    [[nodiscard]] bool started() const { return m_future.isValid(); }
    // Waits for the work and returns its result, or rethrows what it threw. Only once, and only on
    // a worker thread: it blocks (running the work itself if no worker has taken it up yet).
    [[nodiscard]] T take()
    {
        m_future.waitForFinished();
        async_detail::Outcome<T> outcome = m_future.takeResult();
        if (auto *error = std::get_if<std::exception_ptr>(&outcome))
            std::rethrow_exception(*error);
        return std::move(std::get<1>(outcome));
    }

private:
    QFuture<async_detail::Outcome<T>> m_future;
};

// Starts `work` on a worker thread now and returns at once; see WorkerResult.
template <typename Work> WorkerResult<std::invoke_result_t<Work &>> startOnWorker(Work work)
{
    using T = std::invoke_result_t<Work &>;
    static_assert(!std::is_void_v<T>, "a result to pick up later is needed");
    return WorkerResult<T>(async_detail::start<T>(std::move(work)));
}

// Lets `task` run on without waiting for it. Background work reports through its controller's
// status; an exception that still escapes is logged under `category` with `what` (never a secret)
// instead of vanishing.
void startDetached(QCoro::Task<void> task, const QLoggingCategory &category, const char *what);

} // namespace zevrin
