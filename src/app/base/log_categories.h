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

// The rooms above: export, backup runs, browser access, text recognition, the screens.
Q_DECLARE_LOGGING_CATEGORY(lcArchiveEdit)     // "zevrin.archive.edit"
Q_DECLARE_LOGGING_CATEGORY(lcBackup)          // "zevrin.backup"
Q_DECLARE_LOGGING_CATEGORY(lcAutoBackup)      // "zevrin.backup.auto"
Q_DECLARE_LOGGING_CATEGORY(lcAutoBackupRun)   // "zevrin.backup.auto.run"
Q_DECLARE_LOGGING_CATEGORY(lcRestore)         // "zevrin.backup.restore"
Q_DECLARE_LOGGING_CATEGORY(lcCategories)      // "zevrin.categories"
Q_DECLARE_LOGGING_CATEGORY(lcPicker)          // "zevrin.categories.picker"
Q_DECLARE_LOGGING_CATEGORY(lcExport)          // "zevrin.export"
Q_DECLARE_LOGGING_CATEGORY(lcBulkExport)      // "zevrin.export.bulk"
Q_DECLARE_LOGGING_CATEGORY(lcBulkExportFlow)  // "zevrin.export.flow"
Q_DECLARE_LOGGING_CATEGORY(lcImageDecoder)    // "zevrin.image"
Q_DECLARE_LOGGING_CATEGORY(lcFreedMemory)     // "zevrin.memory"
Q_DECLARE_LOGGING_CATEGORY(lcAttachmentPanel) // "zevrin.notes.attachments.panel"
Q_DECLARE_LOGGING_CATEGORY(lcMemoEditor)      // "zevrin.notes.editor"
Q_DECLARE_LOGGING_CATEGORY(lcHistory)         // "zevrin.notes.history"
Q_DECLARE_LOGGING_CATEGORY(lcMemoList)        // "zevrin.notes.list"
Q_DECLARE_LOGGING_CATEGORY(lcPasswordSection) // "zevrin.notes.password"
Q_DECLARE_LOGGING_CATEGORY(lcRuleScreen)      // "zevrin.notes.rule"
Q_DECLARE_LOGGING_CATEGORY(lcSuggest)         // "zevrin.notes.suggest"
Q_DECLARE_LOGGING_CATEGORY(lcOcrChannel)      // "zevrin.ocr"
Q_DECLARE_LOGGING_CATEGORY(lcTesseract)       // "zevrin.ocr.tesseract"
Q_DECLARE_LOGGING_CATEGORY(lcPasquet)         // "zevrin.pasquet"
Q_DECLARE_LOGGING_CATEGORY(lcPasswordCheck)   // "zevrin.passwordcheck"
Q_DECLARE_LOGGING_CATEGORY(lcPdf)             // "zevrin.pdf"
Q_DECLARE_LOGGING_CATEGORY(lcScheduleEdit)    // "zevrin.schedule.edit"
Q_DECLARE_LOGGING_CATEGORY(lcScreens)         // "zevrin.screens": steps started from a screen
Q_DECLARE_LOGGING_CATEGORY(lcSettings)        // "zevrin.settings"
Q_DECLARE_LOGGING_CATEGORY(lcViewer)          // "zevrin.viewer"

} // namespace zevrin
