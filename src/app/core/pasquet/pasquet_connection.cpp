#include "core/pasquet/pasquet_connection.h"

#include "core/pasquet/pasquet_request_handler.h"

#include <QPointer>
#include <QTcpSocket>

namespace zevrin {

PasquetConnection::PasquetConnection(QTcpSocket *socket, PasquetServer::Handler &handler, PasquetServer::Limits limits,
                                     PasquetServer *server)
    : QObject(server), m_socket(socket), m_handler(handler), m_server(server)
{
    m_socket->setParent(this);
    // Qt would otherwise pull everything the client sends into memory, however much that is.
    m_socket->setReadBufferSize(HttpRequestReader::kMaxHeadBytes + HttpRequestReader::kMaxBodyBytes);
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(limits.requestTimeout);
    connect(&m_timeout, &QTimer::timeout, this, &PasquetConnection::abort);
    connect(m_socket, &QTcpSocket::readyRead, this, &PasquetConnection::readAvailable);
    connect(m_socket, &QTcpSocket::disconnected, this, &PasquetConnection::finish);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The peer closing its end is the normal end of a connection.
        if (error == QAbstractSocket::RemoteHostClosedError)
            return;
        abort();
    });
    m_timeout.start();
    m_lastUse = server->nextUse();
    if (m_socket->bytesAvailable() > 0)
        readAvailable();
}

PasquetConnection::~PasquetConnection()
{
    *m_gone = true;
}

void PasquetConnection::abort()
{
    *m_gone = true;
    m_timeout.stop();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    finish();
}

void PasquetConnection::finish()
{
    *m_gone = true;
    m_timeout.stop();
    if (m_server)
        m_server->forget(this);
}

void PasquetConnection::readAvailable()
{
    if (m_closing || *m_gone)
        return;
    // While a request is being handled the next one waits in the socket's buffer: one request at
    // a time per connection, answers in order.
    if (m_busy)
        return;
    const QByteArray bytes = m_socket->read(HttpRequestReader::kMaxHeadBytes + HttpRequestReader::kMaxBodyBytes);
    const HttpRequestReader::State state = m_reader.feed(bytes);
    if (state == HttpRequestReader::State::malformed) {
        respond(PasquetRequestHandler::secured(PasquetResponse::empty(400)), false);
        return;
    }
    if (state == HttpRequestReader::State::ready) {
        serve(m_reader.take());
        return;
    }
    // Drain what is still buffered in the socket.
    if (m_socket->bytesAvailable() > 0)
        readAvailable();
}

void PasquetConnection::processBuffered()
{
    const HttpRequestReader::State state = m_reader.poll();
    if (state == HttpRequestReader::State::malformed) {
        respond(PasquetRequestHandler::secured(PasquetResponse::empty(400)), false);
        return;
    }
    if (state == HttpRequestReader::State::ready) {
        serve(m_reader.take());
        return;
    }
    if (m_socket->bytesAvailable() > 0)
        readAvailable();
}

QCoro::Task<void> PasquetConnection::serve(PasquetRequest request)
{
    m_busy = true;
    m_timeout.stop();
    const bool keepAlive = m_reader.keepAlive();
    std::weak_ptr<bool> gone = m_gone;
    request.clientGone = [gone] {
        const auto flag = gone.lock();
        return !flag || *flag;
    };
    QPointer<PasquetConnection> self(this);
    PasquetServer::Handler handler = m_handler;
    auto handling = handler(std::move(request));
    PasquetResponse response = co_await std::move(handling);
    if (!self || *m_gone)
        co_return;
    m_busy = false;
    respond(response, keepAlive);
    if (!m_closing)
        processBuffered();
}

void PasquetConnection::respond(const PasquetResponse &response, bool keepAlive)
{
    m_socket->write(PasquetServer::toWire(response, keepAlive));
    if (!keepAlive) {
        m_closing = true;
        m_timeout.stop();
        // Unread bytes (the rest of an over-long body) would turn the close into a reset that can
        // overtake the answer; what Qt already buffered is dropped first.
        (void)m_socket->readAll();
        // Sends what is queued, then closes; disconnected() ends the connection.
        m_socket->disconnectFromHost();
        return;
    }
    m_lastUse = m_server->nextUse();
    m_timeout.start();
}

} // namespace zevrin
