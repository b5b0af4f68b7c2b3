/*
 * Defines the logging category the browser access writes its warnings to.
 */
#include "core/pasquet/pasquet_log.h"

namespace zevrin {
Q_LOGGING_CATEGORY(lcPasquet, "zevrin.pasquet")
} // namespace zevrin
