#pragma once

#include "ports/secure_store.h"

#include <chrono>
#include <memory>

namespace zevrin {

class SingleShotScheduler;

// The secure store did not answer in time: its unlock prompt was left unanswered, or the service
// hangs. The call is abandoned (its late answer is dropped), so the caller can give up cleanly.
class SecureStoreTimeout : public SecureStoreError
{
public:
    using SecureStoreError::SecureStoreError;
};

// A secure store whose every call ends within a time limit. A keyring that waits for the user to
// type its password would otherwise hold whatever called it (a cloud upload, the sign-in) for as
// long as the prompt stays open, possibly for the whole run.
class TimedSecureStore final : public SecureStore
{
public:
    static constexpr std::chrono::milliseconds kDefaultLimit{60'000};

    // `scheduler` times the calls; none: the event loop's timers.
    explicit TimedSecureStore(std::unique_ptr<SecureStore> inner, std::chrono::milliseconds limit = kDefaultLimit,
                              SingleShotScheduler *scheduler = nullptr);
    // Over a store owned elsewhere (tests).
    TimedSecureStore(SecureStore &inner, std::chrono::milliseconds limit, SingleShotScheduler &scheduler);
    ~TimedSecureStore() override;

    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<void> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<void> remove(QString key) override;
    [[nodiscard]] QCoro::Task<bool> contains(QString key) override;
    [[nodiscard]] QCoro::Task<void> removeAll() override;

private:
    template <typename T> QCoro::Task<T> bounded(QCoro::Task<T> call, const char *operation);

    std::unique_ptr<SecureStore> m_owned;
    SecureStore &m_inner;
    std::chrono::milliseconds m_limit;
    std::unique_ptr<SingleShotScheduler> m_ownScheduler;
    SingleShotScheduler &m_scheduler;
};

} // namespace zevrin
