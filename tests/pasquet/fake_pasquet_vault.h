#pragma once

#include "core/pasquet/pasquet_category.h"
#include "core/pasquet/pasquet_vault.h"
#include "data/models/vault.h"
#include "state/vault_editing.h"

#include <QCoroTimer>

#include <chrono>
#include <stdexcept>

namespace zevrin::testing {

// The vault side of the browser API in memory: one password opens it, and every operation can be
// made to fail. Unlock yields to the event loop once, like a real key derivation on a worker.
class FakePasquetVault final : public PasquetVault
{
public:
    static inline const QString kPassword = QStringLiteral("right password");

    FakePasquetVault() : key(SecretKey::fromBytes(QByteArray(SecretKey::kSize, '\x2a'))) {}

    QCoro::Task<std::optional<SecretKey>> unlock(QString password) override
    {
        ++unlockCalls;
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        while (holdUnlock)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (password == kPassword)
            co_return key;
        co_return std::nullopt;
    }
    QCoro::Task<QList<PasswordEntry>> pasquetList(PasquetKey k) override
    {
        check(k);
        co_return PasquetCategory::listed(vault);
    }
    QCoro::Task<PasswordEntry> pasquetCreate(PasquetKey k, PasswordEntry memo) override
    {
        check(k);
        memo.categoryId = PasquetCategory::ensurePasquetCategory(vault);
        vault.passwords.append(memo);
        co_return memo;
    }
    QCoro::Task<std::optional<PasswordEntry>>
    pasquetUpdate(PasquetKey k, QString id, std::function<PasswordEntry(const PasswordEntry &)> change) override
    {
        check(k);
        // An index loop: GCC 12 mishandles a range-for over a member list inside a coroutine.
        for (qsizetype i = 0; i < vault.passwords.size(); ++i) {
            if (vault.passwords.at(i).id == id) {
                vault.passwords[i] = change(vault.passwords.at(i));
                co_return vault.passwords.at(i);
            }
        }
        co_return std::nullopt;
    }
    QCoro::Task<bool> pasquetDelete(PasquetKey k, QString id) override
    {
        check(k);
        co_return vault.passwords.removeIf([&](const PasswordEntry &m) { return m.id == id; }) > 0;
    }
    void pasquetSessionsEnded() override { ++sessionsEnded; }
    QCoro::Task<std::optional<QString>> pasquetReadPassword(PasquetKey k, QString id) override
    {
        check(k);
        const auto memo = VaultEditing::entryIn(vault, id);
        co_return memo ? std::optional<QString>(memo->password) : std::nullopt;
    }

    void check(const PasquetKey &k)
    {
        if (failing)
            throw std::runtime_error("disk on fire");
        (void)k.require();
    }

    SecretKey key;
    Vault vault;
    bool failing = false;
    bool holdUnlock = false; // unlock waits until this is false again
    int unlockCalls = 0;
    int sessionsEnded = 0;
};

} // namespace zevrin::testing
