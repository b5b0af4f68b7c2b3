#include "base/async.h"

namespace zevrin {

namespace async_detail {

QCoro::Task<void> reportFailure(QCoro::Task<void> task, const QLoggingCategory &category, const char *what)
{
    try {
        co_await task;
    } catch (const std::exception &error) {
        qCWarning(category, "%s failed: %s", what, error.what());
    } catch (...) {
        qCWarning(category, "%s failed", what);
    }
}

} // namespace async_detail

void startDetached(QCoro::Task<void> task, const QLoggingCategory &category, const char *what)
{
    // The returned task is dropped on purpose: the coroutine runs on by itself.
    [[maybe_unused]] auto running = async_detail::reportFailure(std::move(task), category, what);
}

} // namespace zevrin
