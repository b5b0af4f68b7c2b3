#pragma once

#include "core/pasquet/http_request_reader.h"
#include "core/pasquet/pasquet_server.h"

#include <QObject>
#include <QTimer>

#include <QCoroTask>

#include <memory>

class QTcpSocket;

namespace zevrin {

// One client connection of the Pasquet server: reads requests one after another, hands each to
// the handler, writes its answer, and closes on a malformed or over-long request, on "Connection:
// close", or when the next request is too slow in coming.
class PasquetConnection : public QObject
{
    Q_OBJECT
public:
    PasquetConnection(QTcpSocket *socket, PasquetServer::Handler &handler, PasquetServer::Limits limits,
                      PasquetServer *server);
    ~PasquetConnection() override;

    // Cuts the connection at once.
    void abort();
    // Waiting for the next request, with no answer owed (bytes of a request not yet complete
    // count as idle: a client that sends nothing more cannot keep its place).
    [[nodiscard]] bool isIdle() const { return !m_busy && !m_closing; }
    [[nodiscard]] quint64 lastUse() const { return m_lastUse; }

private:
    void readAvailable();
    void processBuffered();
    QCoro::Task<void> serve(PasquetRequest request);
    void respond(const PasquetResponse &response, bool keepAlive);
    void finish();

    QTcpSocket *m_socket;
    PasquetServer::Handler &m_handler;
    PasquetServer *m_server;
    HttpRequestReader m_reader;
    QTimer m_timeout;
    bool m_busy = false;
    quint64 m_lastUse = 0;
    bool m_closing = false;
    // Shared with the request being handled, so it can tell that its client went away.
    std::shared_ptr<bool> m_gone = std::make_shared<bool>(false);
};

} // namespace zevrin
