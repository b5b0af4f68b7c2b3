#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoroTask>

#include <functional>

namespace zevrin {

// Named channels through which the application asks the host for native work (text
// recognition). A channel may be registered before its handler exists; calling it then fails
// with "not implemented", as a method channel without a handler does.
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
