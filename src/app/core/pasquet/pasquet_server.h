#pragma once

#include "core/pasquet/pasquet_request.h"
#include "core/pasquet/pasquet_response.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace zevrin {

class PasquetConnection;

// The loopback HTTP server of the browser access. It only moves bytes: every request read from
// a connection goes to the handler, and its answer goes back. Runs on the thread that made it.
class PasquetServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<QCoro::Task<PasquetResponse>(PasquetRequest)>;

    struct Limits
    {
        // A connection whose next request has not fully arrived this long after the connection
        // opened or the previous answer went out is closed: slow senders cannot hold a socket.
        std::chrono::milliseconds requestTimeout{10'000};
        // Open connections at most: each costs a descriptor and buffers, and the program's own
        // files need descriptors too. Past it the connection idle the longest is closed to make
        // room; when every one is busy with a request, the newcomer gets 503. A browser keeps
        // about six per host.
        int maxConnections = 32;
    };

    explicit PasquetServer(Handler handler, QObject *parent = nullptr);
    PasquetServer(Handler handler, Limits limits, QObject *parent = nullptr);
    ~PasquetServer() override;

    // Listens on 127.0.0.1 at `port` (0: any free port). False, with the reason, when the socket
    // cannot be bound (port in use, not allowed).
    [[nodiscard]] bool listen(quint16 port, QString *error = nullptr);
    [[nodiscard]] quint16 port() const;
    // Stops listening and cuts every open connection; requests still being handled are answered
    // to nobody.
    void close();

    [[nodiscard]] int connectionCount() const { return int(m_connections.size()); }
    // Connections turned away with 503 and idle ones closed to make room, since the start.
    [[nodiscard]] quint64 refusedCount() const { return m_refused; }
    [[nodiscard]] quint64 evictedCount() const { return m_evicted; }

    // Serialises a response for the wire.
    [[nodiscard]] static QByteArray toWire(const PasquetResponse &response, bool keepAlive);

private:
    void acceptConnections();
    // Makes room for one more connection; false when every open one is busy.
    [[nodiscard]] bool makeRoom();
    void refuse(QTcpSocket *socket);
    void forget(PasquetConnection *connection);
    // A number that grows with every use of a connection: the smallest marks the longest idle.
    [[nodiscard]] quint64 nextUse() { return ++m_uses; }

    Handler m_handler;
    Limits m_limits;
    QTcpServer *m_listener;
    QSet<PasquetConnection *> m_connections;
    quint64 m_uses = 0;
    quint64 m_refused = 0;
    quint64 m_evicted = 0;

    friend class PasquetConnection;
};

} // namespace zevrin
