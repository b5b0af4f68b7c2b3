#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFuture>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>
#include <QtConcurrent/QtConcurrentRun>

namespace zevrin::testing {

// What came back on one raw connection.
struct RawReply
{
    QByteArray bytes;
    bool closedByServer = false;

    [[nodiscard]] int status() const { return bytes.startsWith("HTTP/1.1 ") ? bytes.mid(9, 3).toInt() : 0; }
    // Header lines of the first response, without the status line.
    [[nodiscard]] QList<QByteArray> headerLines() const
    {
        const qsizetype end = bytes.indexOf("\r\n\r\n");
        QList<QByteArray> lines = bytes.left(end).split('\n');
        lines.removeFirst();
        for (QByteArray &line : lines)
            line = line.trimmed();
        return lines;
    }
    [[nodiscard]] QByteArray body() const
    {
        const qsizetype end = bytes.indexOf("\r\n\r\n");
        return end < 0 ? QByteArray() : bytes.mid(end + 4);
    }
};

// Sends bytes on a fresh connection from a worker thread (the server runs on the test's own
// thread, whose event loop must keep turning) and reads until the server closes the connection
// or `waitMs` pass without it. `chunks` are written one after another.
inline QFuture<RawReply> rawExchange(quint16 port, QList<QByteArray> chunks, int waitMs = 20000,
                                     bool closeAfterWrite = false)
{
    return QtConcurrent::run([port, chunks, waitMs, closeAfterWrite] {
        RawReply reply;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(waitMs))
            return reply;
        for (const QByteArray &chunk : chunks) {
            socket.write(chunk);
            if (!socket.waitForBytesWritten(waitMs))
                break;
        }
        if (closeAfterWrite) {
            socket.abort();
            return reply;
        }
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < waitMs) {
            if (socket.state() == QAbstractSocket::UnconnectedState) {
                reply.closedByServer = true;
                break;
            }
            if (socket.waitForReadyRead(int(std::max<qint64>(1, waitMs - timer.elapsed()))))
                reply.bytes += socket.readAll();
            else if (socket.state() != QAbstractSocket::ConnectedState) {
                reply.closedByServer = true;
                break;
            }
        }
        reply.bytes += socket.readAll();
        return reply;
    });
}

} // namespace zevrin::testing
