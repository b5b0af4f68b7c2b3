/*
 * Puts a time limit on calls to a secure store by racing the store's answer against a one-shot
 * timer. The public calls start the operation on the inner store and pass its task to bounded,
 * which arms the timer, runs relay detached and waits on a future that either side settles through
 * one shared Race. On a timeout the caller gets a SecureStoreTimeout while the store's own call
 * runs on unheard.
 */
#include "ports/timed_secure_store.h"

#include "base/async.h"
#include "base/log_categories.h"
#include "base/qt_single_shot_scheduler.h"

#include <QPromise>

#include <exception>
#include <string>

namespace zevrin {

namespace {

using async_detail::Outcome;

// Whichever comes first, the store's answer or the time limit, settles the call; the other is
// dropped. Shared by the waiting caller, the call still running in the store, and the timer.
template <typename T> struct Race
{
    QPromise<Outcome<T>> promise;
    bool settled = false;
    std::unique_ptr<SingleShotScheduler::Handle> timer;

    void settle(Outcome<T> outcome)
    {
        // After a timeout the late answer still arrives here; it must not reach a promise that is
        // already finished.
        if (settled)
            return;
        settled = true;
        promise.addResult(std::move(outcome));
        promise.finish();
    }
};

// Waits for the store's own answer, however late it comes, and hands it to the race.
template <typename T> QCoro::Task<void> relay(QCoro::Task<T> call, std::shared_ptr<Race<T>> race)
{
    // An exception travels inside the outcome, so the waiting caller gets it rather than this
    // detached task.
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(call);
            race->settle(Outcome<T>{std::in_place_index<1>, async_detail::Nothing{}});
        } else {
            T value = co_await std::move(call);
            race->settle(Outcome<T>{std::in_place_index<1>, std::move(value)});
        }
    } catch (...) {
        race->settle(Outcome<T>{std::in_place_index<2>, std::current_exception()});
    }
    // The timer is no longer needed; it must not outlive the scheduler either.
    race->timer.reset();
}

} // namespace

// The references bind to what the owning pointers hold, so `inner` must not be null and the
// pointers must stay declared before the references.
TimedSecureStore::TimedSecureStore(std::unique_ptr<SecureStore> inner, std::chrono::milliseconds limit,
                                   SingleShotScheduler *scheduler)
    : m_owned(std::move(inner)), m_inner(*m_owned), m_limit(limit),
      m_ownScheduler(scheduler ? nullptr : std::make_unique<QtSingleShotScheduler>()),
      m_scheduler(scheduler ? *scheduler : *m_ownScheduler)
{}

// Owns neither, so both the store and the scheduler must outlive this object.
TimedSecureStore::TimedSecureStore(SecureStore &inner, std::chrono::milliseconds limit, SingleShotScheduler &scheduler)
    : m_inner(inner), m_limit(limit), m_scheduler(scheduler)
{}

TimedSecureStore::~TimedSecureStore() = default;

template <typename T> QCoro::Task<T> TimedSecureStore::bounded(QCoro::Task<T> call, const char *operation)
{
    auto race = std::make_shared<Race<T>>();
    race->promise.start();
    QFuture<Outcome<T>> answer = race->promise.future();
    // Whole seconds by integer division: 60000 ms reads as 60, 1500 ms as 1.
    const std::string message = std::string("Secure storage ") + operation + " did not answer within " +
                                std::to_string(m_limit.count() / 1000) + " seconds";
    // The race owns the timer's handle, so a strong capture here would tie the two in a cycle. The
    // timer is armed before the relay starts, so that a store answering at once finds it in place
    // to reset.
    race->timer = m_scheduler.schedule(m_limit, [weak = std::weak_ptr<Race<T>>(race), message] {
        if (const auto running = weak.lock()) {
            qCWarning(lcPlatform, "%s", message.c_str());
            running->settle(Outcome<T>{std::in_place_index<2>, std::make_exception_ptr(SecureStoreTimeout(message))});
        }
    });
    startDetached(relay<T>(std::move(call), race), lcPlatform(), "A secure-storage call");
    // From here the relay alone keeps the race alive.
    race.reset();
    co_return co_await async_detail::finish<T>(std::move(answer));
}

QCoro::Task<std::optional<QString>> TimedSecureStore::read(QString key)
{
    co_return co_await bounded<std::optional<QString>>(m_inner.read(std::move(key)), "read");
}

QCoro::Task<void> TimedSecureStore::write(QString key, QString value)
{
    co_await bounded<void>(m_inner.write(std::move(key), std::move(value)), "write");
}

QCoro::Task<void> TimedSecureStore::remove(QString key)
{
    co_await bounded<void>(m_inner.remove(std::move(key)), "delete");
}

QCoro::Task<bool> TimedSecureStore::contains(QString key)
{
    co_return co_await bounded<bool>(m_inner.contains(std::move(key)), "read");
}

QCoro::Task<void> TimedSecureStore::removeAll()
{
    co_await bounded<void>(m_inner.removeAll(), "delete");
}

} // namespace zevrin
