#pragma once

#include "data/models/event_date.h"

#include <QDateTime>

namespace zevrin {

// The occurrence of an event date shown in the schedule list, measured from `now`.
[[nodiscard]] QDateTime scheduleOccurrence(const EventDate &date, const QDateTime &now);

} // namespace zevrin
