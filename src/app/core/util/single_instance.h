#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace zevrin {

// Keeps the program to one running instance per user and data folder: two instances would write
// the same vault file in turns and lose each other's changes. The first start holds a lock and
// listens; a later start finds the lock held, asks the running one to come to the front and ends.
// The lock and the socket live in the user's private runtime folder, named after the data folder,
// so that wiping the data folder (factory reset) cannot take the lock away from under a running
// program, and a second data folder (a test, the command-line tool's --data-dir) has its own.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Outcome
    {
        primary,          // this process is the instance and listens for others
        raisedOther,      // another instance runs and has been asked to come to the front
        otherUnreachable, // the lock is held by a process that does not listen (the command-line tool)
        failed,           // the lock could not be taken for another reason (no writable folder)
    };

    // `runtimeFolder` empty: the user's runtime folder (private to the user).
    explicit SingleInstance(const QString &dataFolder, const QString &runtimeFolder = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    // For the program: become the instance, or hand over to the one that runs (asking it to open
    // the memo `memoToOpen` as well, when given: a click on a reminder).
    [[nodiscard]] Outcome start(const QString &memoToOpen = {});
    // A memo id as a reminder carries it: 1 to 64 letters, digits, '-' or '_'.
    [[nodiscard]] static bool isPlausibleMemoId(const QString &id);
    // For tools that change the vault outside the program: only the lock, no listening.
    // True when the lock is now held by this object.
    [[nodiscard]] bool tryLockOnly();

    [[nodiscard]] QString lockFilePath() const { return m_lockPath; }
    // Another file of the running program beside its lock, in the same private folder and named
    // after the same data folder ("zevrin-<key><suffix>").
    [[nodiscard]] static QString runtimeFile(const QString &dataFolder, const QString &suffix,
                                             const QString &runtimeFolder = {});
    [[nodiscard]] QString serverName() const { return m_serverName; }

Q_SIGNALS:
    // Another start of the program asked this instance to bring its window forward.
    void raiseRequested();
    // ... and to open this memo once the vault is unlocked.
    void openMemoRequested(const QString &memoId);

private:
    [[nodiscard]] bool takeLock();
    [[nodiscard]] bool askRunningInstanceToRaise(const QByteArray &message) const;
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    QString m_lockPath;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace zevrin
