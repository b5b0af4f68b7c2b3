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

    // Serialises a response for the wire.
    [[nodiscard]] static QByteArray toWire(const PasquetResponse &response, bool keepAlive);

private:
    void acceptConnections();
    void forget(PasquetConnection *connection);

    Handler m_handler;
    Limits m_limits;
    QTcpServer *m_listener;
    QSet<PasquetConnection *> m_connections;

    friend class PasquetConnection;
};

} // namespace zevrin
