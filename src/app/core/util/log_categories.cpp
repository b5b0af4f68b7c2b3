#include "core/util/log_categories.h"

namespace zevrin {

// Warnings and above are shown by default; debug output only when asked for.
Q_LOGGING_CATEGORY(lcRecords, "zevrin.records", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCrypto, "zevrin.crypto", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStorage, "zevrin.storage", QtWarningMsg)
Q_LOGGING_CATEGORY(lcClipboard, "zevrin.clipboard", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPlatform, "zevrin.platform", QtWarningMsg)
Q_LOGGING_CATEGORY(lcHost, "zevrin.host", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCli, "zevrin.cli", QtWarningMsg)

} // namespace zevrin
