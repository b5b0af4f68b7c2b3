#include "core/util/single_instance.h"
#include "ports/os_conventions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace zevrin {

namespace {

const QByteArray kRaiseMessage = QByteArrayLiteral("raise\n");
// "open <memo id>\n": come to the front and open that memo.
const QByteArray kOpenPrefix = QByteArrayLiteral("open ");
// Nothing but one short line is ever sent; anything longer is not ours.
constexpr qint64 kMaxMessage = 80;

QString instanceKey(const QString &dataFolder)
{
    // The same folder reached through a link or a relative path must give the same key.
    const QFileInfo info(dataFolder);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
    return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

QString privateFolder(const QString &dataFolder, const QString &runtimeFolder)
{
    QString folder = runtimeFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = dataFolder;
    return folder;
}

} // namespace

QString SingleInstance::runtimeFile(const QString &dataFolder, const QString &suffix, const QString &runtimeFolder)
{
    return QDir(privateFolder(dataFolder, runtimeFolder))
        .filePath(QStringLiteral("zevrin-") + instanceKey(dataFolder) + suffix);
}

SingleInstance::SingleInstance(const QString &dataFolder, const QString &runtimeFolder, QObject *parent)
    : QObject(parent)
{
    const QString folder = privateFolder(dataFolder, runtimeFolder);
    const QString name = QStringLiteral("zevrin-") + instanceKey(dataFolder);
    m_lockPath = QDir(folder).filePath(name + QStringLiteral(".lock"));
    m_serverName = os::localServerName(folder, name);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

bool SingleInstance::takeLock()
{
    if (m_lock && m_lock->isLocked())
        return true;
    QDir().mkpath(QFileInfo(m_lockPath).absolutePath());
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Only a dead owner makes the lock stale, never its age: the program runs for days.
    // A lock left by a crashed process names a process that no longer runs and is taken over.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}

bool SingleInstance::tryLockOnly()
{
    return takeLock();
}

bool SingleInstance::isPlausibleMemoId(const QString &id)
{
    if (id.isEmpty() || id.size() > 64)
        return false;
    return std::all_of(id.begin(), id.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
               c == u'_';
    });
}

SingleInstance::Outcome SingleInstance::start(const QString &memoToOpen)
{
    if (!takeLock()) {
        if (m_lock->error() != QLockFile::LockFailedError)
            return Outcome::failed;
        const QByteArray message =
            isPlausibleMemoId(memoToOpen) ? QByteArray(kOpenPrefix + memoToOpen.toLatin1() + '\n') : kRaiseMessage;
        return askRunningInstanceToRaise(message) ? Outcome::raisedOther : Outcome::otherUnreachable;
    }
    if (m_server)
        return Outcome::primary;

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    // We hold the lock, so a socket file left behind is a crashed instance's.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
        // Still the only instance; later starts find the lock and report that we cannot be raised.
        delete m_server;
        m_server = nullptr;
    }
    return Outcome::primary;
}

bool SingleInstance::askRunningInstanceToRaise(const QByteArray &message) const
{
    // The running instance may be between taking the lock and listening; give it a moment.
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(1000)) {
            socket.write(message);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        if (attempt + 1 < kAttempts)
            QThread::msleep(100);
    }
    return false;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void SingleInstance::onReadyRead(QLocalSocket *socket)
{
    if (!socket->canReadLine() && socket->bytesAvailable() < kMaxMessage)
        return;
    const QByteArray message = socket->read(kMaxMessage);
    socket->disconnectFromServer();
    if (message == kRaiseMessage) {
        Q_EMIT raiseRequested();
        return;
    }
    if (message.startsWith(kOpenPrefix) && message.endsWith('\n')) {
        const QString id = QString::fromLatin1(message.mid(kOpenPrefix.size()).chopped(1));
        if (isPlausibleMemoId(id)) {
            Q_EMIT raiseRequested();
            Q_EMIT openMemoRequested(id);
        }
    }
}

} // namespace zevrin
