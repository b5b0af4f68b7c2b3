/*
 * Supplies the process-wide wall clock: one stateless object, built on the first system() call and
 * shared by reference afterwards.
 */
#include "core/util/clock.h"

namespace zevrin {

namespace {
class SystemClock final : public Clock
{
public:
    [[nodiscard]] QDateTime now() const override { return QDateTime::currentDateTime(); }
    [[nodiscard]] Timestamp timestamp() const override { return Timestamp::now(); }
};
} // namespace

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}

} // namespace zevrin
