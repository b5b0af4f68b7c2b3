/*
 * Accepts loopback connections, tracks them in m_connections and writes answers out as HTTP/1.1. A
 * new socket becomes a PasquetConnection if there is a free place or makeRoom() finds an idle
 * connection to cut; otherwise refuse() answers it with 503 and it never enters the set. A tracked
 * connection is released either by forget(), which deletes it later, or by close(), which deletes
 * it directly.
 */
#include "core/pasquet/pasquet_server.h"

#include "base/log_categories.h"
#include "core/pasquet/pasquet_connection.h"
#include "core/pasquet/pasquet_request_handler.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace zevrin {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    // Keeps the status line well formed for a code not listed above.
    default:
        return "Status";
    }
}

} // namespace

PasquetServer::PasquetServer(Handler handler, QObject *parent) : PasquetServer(std::move(handler), Limits{}, parent) {}

PasquetServer::PasquetServer(Handler handler, Limits limits, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)), m_limits(limits), m_listener(new QTcpServer(this))
{
    // This signal comes once the connection is in the queue, so nextPendingConnection() can hand
    // it out right away.
    connect(m_listener, &QTcpServer::pendingConnectionAvailable, this, &PasquetServer::acceptConnections);
}

PasquetServer::~PasquetServer()
{
    // Runs while m_connections still exists, before QObject deletes the children.
    close();
}

bool PasquetServer::listen(quint16 port, QString *error)
{
    // Loopback only: no other machine may ever reach the page.
    if (m_listener->listen(QHostAddress(QHostAddress::LocalHost), port))
        return true;
    if (error)
        *error = m_listener->errorString();
    return false;
}

quint16 PasquetServer::port() const
{
    // After listen(0) this is the port the system chose; it is 0 while not listening.
    return m_listener->serverPort();
}

void PasquetServer::close()
{
    m_listener->close();
    // The set is emptied before the loop: a forget() for one of these connections then finds
    // nothing, so it neither schedules a second deletion nor changes the set being walked.
    const QSet<PasquetConnection *> open = std::exchange(m_connections, {});
    for (PasquetConnection *connection : open) {
        connection->abort();
        delete connection;
    }
}

void PasquetServer::acceptConnections()
{
    // Takes every waiting connection, as several may have queued up by the time this runs.
    while (QTcpSocket *socket = m_listener->nextPendingConnection()) {
        if (int(m_connections.size()) >= m_limits.maxConnections && !makeRoom()) {
            refuse(socket);
            continue;
        }
        m_connections.insert(new PasquetConnection(socket, m_handler, m_limits, this));
    }
}

bool PasquetServer::makeRoom()
{
    PasquetConnection *oldest = nullptr;
    for (PasquetConnection *connection : std::as_const(m_connections)) {
        if (!connection->isIdle())
            continue;
        // With idle connections last used at 7, 9 and 12, the one at 7 goes; a busy one at 3 was
        // skipped above.
        if (!oldest || connection->lastUse() < oldest->lastUse())
            oldest = connection;
    }
    if (!oldest)
        return false;
    ++m_evicted;
    // An idle connection has no answer owed: closing it loses nothing; a browser opens a new one.
    oldest->abort();
    return true;
}

void PasquetServer::refuse(QTcpSocket *socket)
{
    ++m_refused;
    // Warns at the first refusal, then at the 1000th, 2000th and so on, so a flood of connections
    // does not flood the log.
    if (m_refused == 1 || m_refused % 1000 == 0)
        qCWarning(lcPasquet) << "too many connections; refused" << m_refused << "so far";
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::errorOccurred, socket, &QObject::deleteLater);
    // The answer fits in the socket's send buffer at once; the close follows it out.
    socket->write(toWire(PasquetRequestHandler::secured(PasquetResponse::empty(503)), false));
    socket->disconnectFromHost();
    // A socket that had dropped before the signals were connected emits neither of them and is
    // deleted here; calling deleteLater() twice does no harm.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

void PasquetServer::forget(PasquetConnection *connection)
{
    // Only the first call for a connection finds it in the set. Deletion waits for the event loop,
    // because the connection's own code may still be on the call stack.
    if (m_connections.remove(connection))
        connection->deleteLater();
}

QByteArray PasquetServer::toWire(const PasquetResponse &response, bool keepAlive)
{
    QByteArray wire;
    wire.reserve(512 + response.body.size());
    wire.append("HTTP/1.1 ").append(QByteArray::number(response.status)).append(' ');
    wire.append(reasonPhrase(response.status)).append("\r\n");
    for (const auto &[name, value] : response.headers)
        wire.append(name).append(": ").append(value).append("\r\n");
    // Sent for an empty body too: on a connection that stays open, the length tells the client
    // where this answer ends.
    wire.append("Content-Length: ").append(QByteArray::number(response.body.size())).append("\r\n");
    wire.append(keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n");
    wire.append("\r\n");
    wire.append(response.body);
    return wire;
}

} // namespace zevrin
