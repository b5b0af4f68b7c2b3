#include "core/util/log_categories.h"

namespace zevrin {

Q_LOGGING_CATEGORY(lcVault, "zevrin.vault")
Q_LOGGING_CATEGORY(lcStorage, "zevrin.storage")
Q_LOGGING_CATEGORY(lcCredentials, "zevrin.credentials")
Q_LOGGING_CATEGORY(lcReminders, "zevrin.reminders")
Q_LOGGING_CATEGORY(lcCloud, "zevrin.cloud")
Q_LOGGING_CATEGORY(lcFolderBackup, "zevrin.folderbackup")
Q_LOGGING_CATEGORY(lcStartup, "zevrin.startup")
Q_LOGGING_CATEGORY(lcUnlock, "zevrin.unlock")

} // namespace zevrin
