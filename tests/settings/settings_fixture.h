/*
 * Builds the environment that tests of the settings flows run in. SettingsFixture connects a real
 * vault, automatic backup, browser access and the flows to fake stores and to dialogs whose
 * answers a test sets beforehand. Its constructor runs each start-up task to the end, so a test
 * begins with a master password set and one memo saved. ScriptedDialogs records what it was asked,
 * which lets a test check both the question and its effect.
 */
#pragma once

#include "base/blocking_wait.h"
#include "core/backup/user_folder_picker.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/storage/app_paths.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "ports/file_dialogs.h"
#include "state/auto_backup_controller.h"
#include "state/pasquet_service.h"
#include "state/settings_flows.h"
#include "state/state_test_support.h"
#include "state/vault_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace zevrin::testing {

inline const QString kMasterPassword = QStringLiteral("Fixture-Passw0rd!");

// File dialogs that answer with what the test prepared; every answer is used once.
class ScriptedDialogs final : public FileDialogs
{
public:
    QCoro::Task<QList<PickedFile>> openFiles(OpenFilesRequest request) override
    {
        lastOpen = request;
        // std::exchange empties the prepared answer, so a second call without a new one gets an
        // empty list.
        co_return std::exchange(nextOpen, {});
    }
    QCoro::Task<std::optional<QString>> saveFile(QString suggestedName, QString extension, QByteArray bytes) override
    {
        savedName = suggestedName;
        savedExtension = extension;
        // The answer is used up before the write, so it is gone even if the write throws. Without
        // one, nothing is written and nullopt is returned, with the suggested name already
        // recorded.
        const std::optional<QString> path = std::exchange(nextSave, std::nullopt);
        if (path) {
            QFile file(*path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                throw Error(QStringLiteral("Cannot write ") + *path);
        }
        co_return path;
    }
    QCoro::Task<std::optional<QString>> saveFileTitled(QString title, QString suggestedName, QString extension,
                                                       QByteArray bytes) override
    {
        saveTitle = title;
        // Hands over the task of saveFile instead of awaiting it; nextSave is therefore taken
        // once, there.
        return saveFile(std::move(suggestedName), std::move(extension), std::move(bytes));
    }
    QCoro::Task<std::optional<QString>> chooseFolder(QString title) override
    {
        folderTitle = title;
        co_return std::exchange(nextFolder, std::nullopt);
    }
    // Shares nextSave with saveFile but only returns the path; no file is written here.
    QCoro::Task<std::optional<QString>> chooseSavePath(QString title, QString suggestedName, QString extension) override
    {
        savePathTitle = title;
        savedName = suggestedName;
        savedExtension = extension;
        co_return std::exchange(nextSave, std::nullopt);
    }

    QList<PickedFile> nextOpen;
    std::optional<QString> nextSave;
    std::optional<QString> nextFolder;
    OpenFilesRequest lastOpen;
    QString savedName;
    QString saveTitle;
    QString savedExtension;
    QString savePathTitle;
    QString folderTitle;
};

// A real vault with one memo in a temporary data folder, the automatic backup wired to it (its
// password in a store of its own, so that store can fail alone), and browser access.
class SettingsFixture
{
public:
    // Members are initialized in the order of their declaration, not in the order of this list, so
    // a service must be declared after what it takes.
    SettingsFixture()
        : vault(VaultController::Services{.crypto = CryptoService::instance(),
                                          .secureStore = secureStore,
                                          .preferences = preferences,
                                          .biometric = biometric,
                                          .clock = clock}),
          autoBackup(preferences, backupStore, clock), folderPicker(dialogs), autoBackupPicker(folderPicker),
          pasquet(
              PasquetService::Services{vault, CryptoService::instance(), secureStore, preferences, throttle, clock}),
          flows({.vault = vault, .autoBackup = &autoBackup, .pasquet = &pasquet})
    {
        vault.setAutoBackup(&autoBackup);
        autoBackup.setFolderPicker(&autoBackupPicker);
        // By socket convention, port 0 lets the system pick a free port, so tests running side by
        // side do not collide.
        pasquet.setListenPort(0);
        // The content of an asset is simply its own name, so no asset files are needed.
        pasquet.setAssetLoader([](const QString &name) { return name.toUtf8(); });
        blockingWait(autoBackup.load());
        blockingWait(vault.bootstrap());
        blockingWait(vault.setupMasterPassword(kMasterPassword, QStringLiteral("fixturehint")));
        blockingWait(vault.upsertPassword(PasswordEntry::create(QStringLiteral("Bank"), QStringLiteral("Branch 12"),
                                                                QStringLiteral("pw-1"), Timestamp::now())));
    }
    ~SettingsFixture()
    {
        pasquet.dispose();
        // autoBackupPicker is declared after autoBackup and so destroyed before it; clearing the
        // pointer first keeps autoBackup from holding a dead one.
        autoBackup.setFolderPicker(nullptr);
    }

    [[nodiscard]] QStringList memoTitles() const
    {
        QStringList titles;
        for (const PasswordEntry &memo : vault.memosForList())
            titles << memo.title;
        return titles;
    }

    // First member, so the temporary home exists before the services are built and is destroyed
    // after them.
    TemporaryHome home;
    QTemporaryDir outside; // a place of the user's, away from the data folder
    FakeSecureStore secureStore;
    FakeSecureStore backupStore;
    FakePreferencesStore preferences;
    FakeUserVerifier verifier;
    BiometricService biometric{verifier};
    Clock &clock = Clock::system();
    UnlockThrottle throttle{clock};
    VaultController vault;
    AutoBackupController autoBackup;
    ScriptedDialogs dialogs;
    UserFolderPicker folderPicker;
    AutoBackupFolderPicker autoBackupPicker;
    PasquetService pasquet;
    SettingsFlows flows;
};

} // namespace zevrin::testing
