#pragma once

#include <QLoggingCategory>

// Where best-effort steps report what failed. Nothing logged here ever holds a secret: no
// password, key, plaintext or vault content, only what was attempted and the system's reason.
namespace zevrin {

Q_DECLARE_LOGGING_CATEGORY(lcVault)
Q_DECLARE_LOGGING_CATEGORY(lcStorage)
Q_DECLARE_LOGGING_CATEGORY(lcCredentials)
Q_DECLARE_LOGGING_CATEGORY(lcReminders)
Q_DECLARE_LOGGING_CATEGORY(lcCloud)
Q_DECLARE_LOGGING_CATEGORY(lcFolderBackup)
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
Q_DECLARE_LOGGING_CATEGORY(lcUnlock)

} // namespace zevrin
