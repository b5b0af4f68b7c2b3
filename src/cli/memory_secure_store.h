#pragma once

#include "ports/secure_store.h"

#include <QHash>

namespace zevrin::cli {

// A secure store that starts empty and forgets everything when the tool ends. The tool never
// enables biometric unlock and keeps no backup or cloud secrets, so it has nothing to keep in the
// system's keyring, and staying away from it means no keyring prompt in the middle of a script.
class MemorySecureStore final : public SecureStore
{
public:
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<void> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<void> remove(QString key) override;
    [[nodiscard]] QCoro::Task<bool> contains(QString key) override;
    [[nodiscard]] QCoro::Task<void> removeAll() override;

private:
    QHash<QString, QString> m_entries;
};

} // namespace zevrin::cli
