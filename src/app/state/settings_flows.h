#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <exception>

namespace zevrin {

class AutoBackupController;
class CloudController;
struct CloudFile;
class PasquetService;
class VaultController;

// How one whole-vault action of the settings ended; the screen turns it into its message.
struct SettingsOutcome
{
    enum class Kind
    {
        done,
        cancelled,        // nothing happened and nothing is said
        wrongPassword,    // the master password or the backup password did not open
        noFolder,         // no folder was chosen for the automatic backup
        refused,          // the request was not carried out (detail says why)
        failed,           // the action failed before it took effect (detail: the error's text)
        unreadableBackup, // the file is not a backup that can be read: nothing was restored
        partlyDone,       // the main step took effect, a follow-up step failed (detail: its error)
        tooLarge          // the vault is larger than a backup can hold; nothing was written
    };
    Kind kind = Kind::done;
    QString detail;

    [[nodiscard]] bool is(Kind k) const { return kind == k; }
};

// The rules of the settings' whole-vault actions, without any widget: which steps run in which
// order, what a failure at each step leaves behind and how it is reported.
class SettingsFlows
{
public:
    struct Services
    {
        VaultController &vault;
        AutoBackupController *autoBackup = nullptr;
        PasquetService *pasquet = nullptr;
        CloudController *cloud = nullptr;
    };

    explicit SettingsFlows(Services services);

    // Changes the master password, then the automatic backup's password when that is on. A wrong
    // current password is `wrongPassword`; a change that took effect but whose automatic-backup
    // password could not be replaced is `partlyDone`, never a plain failure.
    QCoro::Task<SettingsOutcome> changeMasterPassword(QString current, QString next);

    // Switching the automatic backup on: verifies the master password, lets the user choose the
    // folder (`title` for its dialog), stores the password, switches on and runs one backup.
    // `done` carries no detail; the caller reads the controller's status after the run.
    QCoro::Task<SettingsOutcome> enableAutoBackup(QString masterPassword, QString folderTitle);
    // Switching off forgets the folder and the stored password.
    QCoro::Task<void> disableAutoBackup();
    // Chooses the automatic backup's folder again; `noFolder` when none results.
    QCoro::Task<SettingsOutcome> chooseAutoBackupFolder(QString title);

    // Replaces the vault by a backup read from `path` (streamed, so no size limit applies) or,
    // when the platform hands over bytes only, from `bytes`. A wrong password (or a damaged
    // payload) is `wrongPassword`; a foreign or unreadable file `failed`.
    QCoro::Task<SettingsOutcome> restore(QString path, QByteArray bytes, QString passphrase);

    // Downloads a cloud backup into the private temporary folder (under a name of its own, never
    // the service's), restores from it as a stream and deletes it again, whatever happened.
    QCoro::Task<SettingsOutcome> restoreFromCloud(CloudFile file, QString passphrase);

    // "Keep data & erase": writes a backup under the master password to `path`, reads it back with
    // that password, and only then erases everything. A destination inside the data folder or the
    // private temporary folder is `refused` before anything is written (the erase would remove the
    // backup). The read-back checks the temporary file before it is renamed to `path`: when it
    // fails, nothing is erased and a file the user chose to replace is still there.
    QCoro::Task<SettingsOutcome> keepDataAndErase(QString masterPassword, QString path);

    // Whether the erase would remove a file written at `path` (inside the data folder or the
    // temporary folder; links resolved).
    [[nodiscard]] static bool isInsideErasedFolders(const QString &path);
    // Opens the backup at `path` with `passphrase` and checks all of it; throws what reading threw.
    static QCoro::Task<void> verifyBackupFile(QString path, QString passphrase);

    // Browser access: true when it runs; false when the port is taken. Other failures throw.
    [[nodiscard]] bool startBrowserAccess();

private:
    Services m_s;
};

// The text of a failure for a message: Zevrin's own message, else the library's.
[[nodiscard]] QString failureText(const std::exception &error);

} // namespace zevrin
