/*
 * Test doubles for the clipboard, file dialogs and link opening, and a fixture that wires them to
 * a real vault controller. Each double keeps what it was given in public fields, so a test sets an
 * answer before acting and reads the record afterwards. The constructor sets up the vault through
 * blocking waits, so a test gets it ready for use without an event loop of its own. Tests then
 * reach everything through the fixture's public members or through the services bundle.
 */
#pragma once

#include "base/blocking_wait.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/secret_key.h"
#include "core/storage/app_paths.h"
#include "core/storage/attachment_store.h"
#include "core/util/clipboard_guard.h"
#include "core/util/clock.h"
#include "core/util/manual_scheduler.h"
#include "features/notes/notes_services.h"
#include "l10n/localization_context.h"
#include "ports/clipboard.h"
#include "ports/file_dialogs.h"
#include "ports/url_launcher.h"
#include "state/prefs_controller.h"
#include "state/state_test_support.h"
#include "state/vault_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "ui/ui_test_support.h"

#include <QDir>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace zevrin::testing {

class FakeClipboard final : public Clipboard
{
public:
    void setSecretText(const QString &text) override
    {
        // The refusal comes before the assignment, so after a failed copy content still holds the
        // earlier text.
        if (refuse)
            throw std::runtime_error("the clipboard is busy");
        content = text;
    }
    [[nodiscard]] QString text() const override { return content; }
    QString content;
    bool refuse = false; // a platform clipboard that says no
};

class ScriptedFiles final : public FileDialogs
{
public:
    // The files the next openFiles call hands out; a test fills it beforehand.
    QList<PickedFile> next;
    QCoro::Task<QList<PickedFile>> openFiles(OpenFilesRequest request) override
    {
        lastRequest = request;
        // The exchange empties the queue, so one filling serves one request and a second request
        // gets an empty list.
        co_return std::exchange(next, {});
    }
    QCoro::Task<std::optional<QString>> saveFile(QString, QString, QByteArray) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    OpenFilesRequest lastRequest;
};

class RecordingLauncher final : public UrlLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    // Reports success but records nothing; only openUrl leaves a trace in opened.
    bool openFile(const QString &) override { return true; }
    QList<QUrl> opened;
};

// A real, unlocked vault in a temporary data folder, with the services the Notes section uses.
class NotesFixture
{
public:
    NotesFixture()
        : vault(VaultController::Services{.crypto = CryptoService::instance(),
                                          .secureStore = secureStore,
                                          .preferences = preferences,
                                          .biometric = biometric,
                                          .clock = clock}),
          prefs(preferences), scheduler(clock),
          guard(clipboard, scheduler), services{
                                           .vault = vault,
                                           .prefs = prefs,
                                           .l10n = l10n,
                                           .clipboard = guard,
                                           .clock = clock,
                                           .fileDialogs = &files,
                                           .urlLauncher = &launcher,
                                           .attachments = nullptr,
                                           .authorize = [this](QString reason) { return authorize(std::move(reason)); },
                                           .lock = {}}
    {
        prepareUiTest();
        // Bootstrap runs to its end before the master password is set, and both finish inside the
        // constructor, so no test sees a half-prepared vault.
        blockingWait(vault.bootstrap());
        blockingWait(vault.setupMasterPassword(QStringLiteral("Fixture-Passw0rd!"), QStringLiteral("fixturehint")));
    }

    // The services reach this through a lambda holding this fixture's address, so the fixture must
    // stay where it was built. The reason is recorded before the answer is given, so refused
    // requests are listed too.
    QCoro::Task<bool> authorize(QString reason)
    {
        reasons << reason;
        co_return grant;
    }

    // Returns the local memo handed to the vault; later changes in the vault do not reach it, so
    // read the stored one back by its id.
    PasswordEntry addMemo(const QString &title, const QString &note, const QString &password = {},
                          std::optional<QString> category = std::nullopt)
    {
        PasswordEntry memo = PasswordEntry::create(title, note, password, Timestamp::now());
        memo.categoryId = category;
        blockingWait(vault.upsertPassword(memo));
        return memo;
    }

    // Memos go before categories, so deleting a category finds no entry left to move out of it.
    void clearMemos()
    {
        const QList<PasswordEntry> memos = vault.vault().passwords; // a copy: deleting changes the vault
        for (const PasswordEntry &memo : memos)
            blockingWait(vault.deletePassword(memo.id));
        for (const MemoCategory &category : vault.categories())
            blockingWait(vault.deleteCategory(category.id));
    }

    // Makes every later save fail: the temporary file of the vault cannot be created.
    void breakSaves() { QDir().mkpath(AppPaths::vaultFile() + QStringLiteral(".tmp")); }
    // Removes the folder that blocks the temporary file's path, so the next save can create its
    // file. With no folder there it does nothing.
    void repairSaves() { QDir(AppPaths::vaultFile() + QStringLiteral(".tmp")).removeRecursively(); }

    // Members are built in the order written here and destroyed in reverse, whatever the
    // constructor's list says. The fakes and the clock must stay above the vault, and the
    // clipboard and scheduler above the guard, because each later member is built from earlier
    // ones.
    TemporaryHome home;
    FakeSecureStore secureStore;
    FakePreferencesStore preferences;
    FakeUserVerifier verifier;
    BiometricService biometric{verifier};
    ManualClock clock{QDateTime(QDate(2025, 3, 14), QTime(10, 0))};
    VaultController vault;
    PrefsController prefs;
    LocalizationContext l10n{QStringLiteral("en")};
    FakeClipboard clipboard;
    ManualScheduler scheduler;
    ClipboardGuard guard;
    ScriptedFiles files;
    RecordingLauncher launcher;
    // The answer to every authorization request; set it to false to play a refusal. clearMemos
    // resets neither this nor reasons.
    bool grant = true;
    QStringList reasons;
    // Attachments of the screens under test, in the data folder's attachment folder.
    SecretKey key = SecretKey::fromBytes(QByteArray(SecretKey::kSize, '\x07'));
    // The services start with a null attachments pointer, so this store is not reachable through
    // them until a test sets it.
    AttachmentStore store{CryptoService::instance()};
    NotesServices services;
};

} // namespace zevrin::testing
