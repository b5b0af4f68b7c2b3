#include "core/pasquet/pasquet_server.h"

#include "core/pasquet/pasquet_connection.h"
#include "core/pasquet/pasquet_log.h"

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
    default:
        return "Status";
    }
}

} // namespace

PasquetServer::PasquetServer(Handler handler, QObject *parent) : PasquetServer(std::move(handler), Limits{}, parent) {}

PasquetServer::PasquetServer(Handler handler, Limits limits, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)), m_limits(limits), m_listener(new QTcpServer(this))
{
    connect(m_listener, &QTcpServer::pendingConnectionAvailable, this, &PasquetServer::acceptConnections);
}

PasquetServer::~PasquetServer()
{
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
    return m_listener->serverPort();
}

void PasquetServer::close()
{
    m_listener->close();
    const QSet<PasquetConnection *> open = std::exchange(m_connections, {});
    for (PasquetConnection *connection : open) {
        connection->abort();
        delete connection;
    }
}

void PasquetServer::acceptConnections()
{
    while (QTcpSocket *socket = m_listener->nextPendingConnection())
        m_connections.insert(new PasquetConnection(socket, m_handler, m_limits, this));
}

void PasquetServer::forget(PasquetConnection *connection)
{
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
    wire.append("Content-Length: ").append(QByteArray::number(response.body.size())).append("\r\n");
    wire.append(keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n");
    wire.append("\r\n");
    wire.append(response.body);
    return wire;
}

} // namespace zevrin
