#pragma once

#include "base/blocking_wait.h"

namespace zevrin::testing {

// Runs a task to completion and gives its result, or rethrows its exception.
template <typename T> T wait(QCoro::Task<T> &&task)
{
    return blockingWait(std::move(task));
}

} // namespace zevrin::testing
