#pragma once

#include "core/crypto/secret_key.h"
#include "core/pasquet/pasquet_key.h"
#include "data/models/password_entry.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace zevrin {

// What the browser API needs of the vault: the master-password check of its own, and the five
// operations on memos, each working with the session's key whether or not the program is
// unlocked. Implemented over the vault controller; the API is tested against fakes of it.
class PasquetVault
{
public:
    virtual ~PasquetVault() = default;

    // The data key for the master password; none for a wrong password or an unreadable key file.
    virtual QCoro::Task<std::optional<SecretKey>> unlock(QString password) = 0;
    // The memos the browser lists, newest change first.
    virtual QCoro::Task<QList<PasswordEntry>> pasquetList(PasquetKey key) = 0;
    // Files `memo` under the Pasquet category (made when missing), appends and saves it; gives
    // the stored memo.
    virtual QCoro::Task<PasswordEntry> pasquetCreate(PasquetKey key, PasswordEntry memo) = 0;
    // Replaces the memo with `change` of it and saves; none when no memo has the id.
    virtual QCoro::Task<std::optional<PasswordEntry>>
    pasquetUpdate(PasquetKey key, QString id, std::function<PasswordEntry(const PasswordEntry &)> change) = 0;
    // Removes every memo with the id and its attachment files, and saves; false when none has it.
    virtual QCoro::Task<bool> pasquetDelete(PasquetKey key, QString id) = 0;
    virtual QCoro::Task<std::optional<QString>> pasquetReadPassword(PasquetKey key, QString id) = 0;
    // The last browser session has ended: nothing read for the sessions may stay in memory.
    virtual void pasquetSessionsEnded() = 0;
};

} // namespace zevrin
