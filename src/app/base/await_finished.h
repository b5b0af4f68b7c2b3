#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <QCoroTask>

#include <coroutine>
#include <memory>
#include <optional>

namespace zevrin {

// Waits until `sender` emits `finished` (a dialog's result code) and gives that code, or gives
// none when `sender` is destroyed first: a dialog whose parent screen went away (auto-lock while
// it was open) must not leave its awaiting chain suspended for ever. Plain awaiting of the signal
// never resumes in that case.
template <typename Sender> QCoro::Task<std::optional<int>> awaitFinished(Sender *sender, void (Sender::*finished)(int))
{
    struct Shared
    {
        std::coroutine_handle<> waiter;
        std::optional<int> result;
        bool done = false;
        QMetaObject::Connection onFinished;
        QMetaObject::Connection onDestroyed;

        void complete(std::optional<int> value, bool later)
        {
            if (done)
                return;
            done = true;
            QObject::disconnect(onFinished);
            QObject::disconnect(onDestroyed);
            result = value;
            if (!later) {
                waiter.resume();
                return;
            }
            // Not from inside the destructor of the sender: the awaiting code may touch what is
            // being torn down right now.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle = waiter] { handle.resume(); }, Qt::QueuedConnection);
        }
    };
    struct Awaiter
    {
        std::shared_ptr<Shared> shared;
        Sender *sender;
        void (Sender::*finished)(int);
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter)
        {
            shared->waiter = waiter;
            std::weak_ptr<Shared> weak = shared;
            shared->onFinished = QObject::connect(sender, finished, [weak](int code) {
                if (auto alive = weak.lock())
                    alive->complete(code, false);
            });
            shared->onDestroyed = QObject::connect(sender, &QObject::destroyed, [weak] {
                if (auto alive = weak.lock())
                    alive->complete(std::nullopt, true);
            });
        }
        [[nodiscard]] std::optional<int> await_resume() const { return shared->result; }
    };
    if (!sender)
        co_return std::nullopt;
    // Named first: GCC 12 destroys temporaries of a co_await expression twice.
    Awaiter awaiter{std::make_shared<Shared>(), sender, finished};
    const std::optional<int> code = co_await awaiter;
    co_return code;
}

} // namespace zevrin
