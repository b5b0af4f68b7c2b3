#pragma once

#include "base/error.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace zevrin {

// The operating system's protected key-value store of the current user (Secret Service,
// Credential Manager, Keychain). Failures of the store throw SecureStoreError.
class SecureStore
{
public:
    virtual ~SecureStore() = default;
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<void> write(QString key, QString value) = 0;
    [[nodiscard]] virtual QCoro::Task<void> remove(QString key) = 0; // no error when absent
    [[nodiscard]] virtual QCoro::Task<bool> contains(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<void> removeAll() = 0;
};

class SecureStoreError : public Error
{
public:
    explicit SecureStoreError(const std::string &what) : Error(QString::fromStdString(what)) {}
};

} // namespace zevrin
