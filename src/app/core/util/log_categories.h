#pragma once

#include <QLoggingCategory>

// Where a best-effort step reports what failed. Each room logs under its own category, so a user
// or a developer can turn them on one by one (QT_LOGGING_RULES="zevrin.storage.debug=true").
// Never log a secret: no password, key, plaintext or vault content, only what failed and why.
namespace zevrin {

Q_DECLARE_LOGGING_CATEGORY(lcRecords)      // "zevrin.records": the vault document and its JSON
Q_DECLARE_LOGGING_CATEGORY(lcCrypto)       // "zevrin.crypto": envelope, key derivation, key file, biometrics
Q_DECLARE_LOGGING_CATEGORY(lcStorage)      // "zevrin.storage": data folder, vault file, attachments, temporary files
Q_DECLARE_LOGGING_CATEGORY(lcClipboard)    // "zevrin.clipboard": the clipboard guard
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)     // "zevrin.platform": operating-system backends
Q_DECLARE_LOGGING_CATEGORY(lcHost)         // "zevrin.host": the program's start-up
Q_DECLARE_LOGGING_CATEGORY(lcCli)          // "zevrin.cli": the command-line tool
Q_DECLARE_LOGGING_CATEGORY(lcVault)        // "zevrin.vault": the vault controller's session and changes
Q_DECLARE_LOGGING_CATEGORY(lcCredentials)  // "zevrin.credentials": master password, hint, biometric unlock
Q_DECLARE_LOGGING_CATEGORY(lcReminders)    // "zevrin.reminders": reminder synchronisation
Q_DECLARE_LOGGING_CATEGORY(lcCloud)        // "zevrin.cloud": the cloud backup controller
Q_DECLARE_LOGGING_CATEGORY(lcFolderBackup) // "zevrin.folderbackup": the automatic folder backup
Q_DECLARE_LOGGING_CATEGORY(lcStartup)      // "zevrin.startup": the start-up sequence
Q_DECLARE_LOGGING_CATEGORY(lcUnlock)       // "zevrin.unlock": the unlock screen's flow

} // namespace zevrin
