#pragma once

#include "data/models/password_entry.h"

#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace zevrin {

class AutoBackupController;
class AutoBackupFolderPicker;
class BiometricService;
class CloudController;
class PasquetService;
class UserFolderPicker;
class ClipboardGuard;
class Clock;
class QtSingleShotScheduler;
class RevealAuthorizer;
class LocaleController;
class LocalizationContext;
class OcrService;
class PrefsController;
class Root;
class UnlockThrottle;
class VaultAttachmentActions;
class VaultController;
struct PlatformServices;
struct SectionPages;

// The application root: language, window title and theme, and the status router inside.
class ZevrinApp : public QWidget
{
    Q_OBJECT
public:
    struct Context
    {
        VaultController &vault;
        PrefsController &prefs;
        LocaleController &locale;
        UnlockThrottle &throttle;
        const Clock &clock;
        // Must hold at least a PDF renderer, a user verifier and a clipboard; the other services may be
        // missing (tests, screenshots), and the screens leave their actions out.
        PlatformServices &services;
        std::function<bool()> cloudBackupEnabled; // none until cloud backup is part of the build
        OcrService *ocr = nullptr;                // text recognition through the host
        // The controllers the Settings section observes; none where a feature is not built.
        AutoBackupController *autoBackup = nullptr;
        CloudController *cloud = nullptr;
        PasquetService *pasquet = nullptr;
    };

    explicit ZevrinApp(Context context, QWidget *parent = nullptr);
    ~ZevrinApp() override;

    [[nodiscard]] Root *root() const { return m_root; }
    [[nodiscard]] LocalizationContext &l10n() const { return *m_l10n; }

    // The language in force: the user's choice, else the system's when supported, else English.
    void applyLanguage();
    // Opens the memo in the notes section now, or as soon as the vault is unlocked (a click on
    // one of its reminders). An unknown id opens nothing.
    void openMemoWhenUnlocked(const QString &memoId);

Q_SIGNALS:
    void titleChanged(const QString &title);

private:
    QWidget *makeScreen(int status, QWidget *parent);
    QWidget *makeSection(int index, QWidget *parent);
    // The pages one section opens from another (see SectionPages).
    [[nodiscard]] SectionPages sectionPages();
    // Once per run, when the data folder is known: where a vault of an older version was left.
    void tellAboutKeptLegacyFolder();
    void openPendingMemo();
    // Browser access was to start with the program but its port was taken: a desktop notification.
    void tellPortTaken();
    // Above every id the reminders use (they stay below 2^26).
    static constexpr int kPortTakenNotificationId = 2'000'000'001;
    // "Full editor" of the schedule editor: the memo opens in the notes section's editor.
    [[nodiscard]] QCoro::Task<void> openInNotes(PasswordEntry memo);

    Context m_c;
    std::unique_ptr<LocalizationContext> m_l10n;
    Root *m_root;
    // One clipboard guard for the whole run: a password copied just before locking still goes.
    std::unique_ptr<QtSingleShotScheduler> m_scheduler;
    std::unique_ptr<ClipboardGuard> m_clipboardGuard;
    std::unique_ptr<BiometricService> m_biometric;
    std::unique_ptr<RevealAuthorizer> m_revealAuthorizer;
    std::unique_ptr<VaultAttachmentActions> m_attachmentActions;
    // The automatic backup's folder dialog, through the platform's file dialogs.
    std::unique_ptr<UserFolderPicker> m_folderPicker;
    std::unique_ptr<AutoBackupFolderPicker> m_autoBackupFolderPicker;
    bool m_toldAboutLegacyFolder = false;
    std::optional<QString> m_memoToOpen;
};

} // namespace zevrin
