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
Q_LOGGING_CATEGORY(lcVault, "zevrin.vault", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCredentials, "zevrin.credentials", QtWarningMsg)
Q_LOGGING_CATEGORY(lcReminders, "zevrin.reminders", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCloud, "zevrin.cloud", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFolderBackup, "zevrin.folderbackup", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStartup, "zevrin.startup", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUnlock, "zevrin.unlock", QtWarningMsg)

} // namespace zevrin
