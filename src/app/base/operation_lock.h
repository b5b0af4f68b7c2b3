#pragma once

#include <QtGlobal>

#include <QCoroTask>

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace zevrin {

// A first-in, first-out queue of turns for asynchronous actions: each action starts only when every
// action handed in before it has ended, whether that one succeeded or threw. The action's result or
// error goes back to its own caller. Used on one thread (the interface thread); actions interleave
// with other work at their waits, never with each other.
class OperationLock
{
public:
    OperationLock() = default;
    OperationLock(const OperationLock &) = delete;
    OperationLock &operator=(const OperationLock &) = delete;

    template <typename T> QCoro::Task<T> run(std::function<QCoro::Task<T>()> action)
    {
        co_await Turn{*this};
        Release release{*this};
        if constexpr (std::is_void_v<T>) {
            co_await action();
        } else {
            co_return co_await action();
        }
    }

    // True while an action runs or waits.
    [[nodiscard]] bool busy() const { return m_busy; }
    // Actions waiting for their turn (not counting the running one).
    [[nodiscard]] int waiting() const { return static_cast<int>(m_waiters.size()); }
    // How many actions have started so far: when it moved between two moments, an action ran in
    // between.
    [[nodiscard]] quint64 started() const { return m_started; }

private:
    struct Turn
    {
        OperationLock &lock;
        [[nodiscard]] bool await_ready() const noexcept
        {
            if (lock.m_busy)
                return false;
            lock.m_busy = true;
            ++lock.m_started;
            return true;
        }
        void await_suspend(std::coroutine_handle<> waiter) { lock.m_waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    // Ends the turn on every way out of the action, success or exception.
    struct Release
    {
        explicit Release(OperationLock &owner) : lock(owner) {}
        OperationLock &lock;
        Release(const Release &) = delete;
        Release &operator=(const Release &) = delete;
        ~Release() { lock.handOver(); }
    };

    // The next waiter inherits the busy flag, so nobody can slip in between two turns.
    void handOver()
    {
        if (m_waiters.empty()) {
            m_busy = false;
            return;
        }
        const auto next = m_waiters.front();
        m_waiters.pop_front();
        ++m_started;
        next.resume();
    }

    bool m_busy = false;
    quint64 m_started = 0;
    std::deque<std::coroutine_handle<>> m_waiters;
};

} // namespace zevrin
