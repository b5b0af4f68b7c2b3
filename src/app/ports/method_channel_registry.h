#pragma once

#include "base/error.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <stdexcept>

namespace zevrin {

// The error reply of a channel call: a code the caller can branch on and a message. Details are
// never sent.
class MethodCallError : public Error
{
public:
    MethodCallError(QString code, QString message)
        : Error(message, QString(code + QStringLiteral(": ") + message).toStdString()), m_code(std::move(code))
    {}
    [[nodiscard]] const QString &code() const { return m_code; }

private:
    QString m_code;
};

// The reply to a method the channel does not know, or to a channel without a handler.
class MethodNotImplemented : public Error
{
public:
    explicit MethodNotImplemented(const QString &method) : Error(QStringLiteral("method not implemented: ") + method) {}
};

// Named channels through which the application asks the host for native work (text
// recognition). A channel may be registered before its handler exists; calling it then fails
// with "not implemented", as a method channel without a handler does.
//
// A handler answers each call exactly once by completing its task: with the reply value, or by
// throwing MethodCallError or MethodNotImplemented.
class MethodChannelRegistry
{
public:
    using Handler = std::function<QCoro::Task<QVariant>(QString method, QVariant arguments)>;

    void registerChannel(const QString &name, Handler handler = {}) { m_channels.insert(name, std::move(handler)); }
    [[nodiscard]] bool hasChannel(const QString &name) const { return m_channels.contains(name); }
    [[nodiscard]] bool hasHandler(const QString &name) const { return static_cast<bool>(m_channels.value(name)); }
    [[nodiscard]] QStringList channels() const { return m_channels.keys(); }
    [[nodiscard]] Handler handler(const QString &name) const { return m_channels.value(name); }

private:
    QHash<QString, Handler> m_channels;
};

inline const QString ocrChannelName = QStringLiteral("zevrin/ocr");

} // namespace zevrin
