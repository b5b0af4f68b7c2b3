#pragma once

#include "ports/secure_store.h"

#include <QString>
#include <QStringList>

namespace zevrin::platform {

// SecureStore over QtKeychain: the Secret Service (gnome-keyring, KWallet) on Linux, the
// Credential Manager on Windows. All entries live under one service name so they are easy to
// find and remove in the system's keyring manager.
class KeychainSecureStore final : public SecureStore
{
public:
    static constexpr auto kServiceName = "zevrin";

    explicit KeychainSecureStore(QString serviceName = QString::fromLatin1(kServiceName));

    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<void> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<void> remove(QString key) override;
    [[nodiscard]] QCoro::Task<bool> contains(QString key) override;
    // The keychain cannot list the entries of a service, so this removes every entry the
    // program is known to create (knownKeys()). A new secure-store entry must be added there.
    [[nodiscard]] QCoro::Task<void> removeAll() override;

    // Every key this program stores, or stored in earlier versions.
    [[nodiscard]] static QStringList knownKeys();

private:
    QString m_service;
};

} // namespace zevrin::platform
