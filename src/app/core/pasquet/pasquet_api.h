#pragma once

#include "base/operation_lock.h"
#include "core/pasquet/pasquet_request.h"
#include "core/pasquet/pasquet_response.h"

#include <QByteArray>

#include <QCoroTask>

namespace zevrin {

class Clock;
class PasquetSessions;
class PasquetVault;
struct PasswordEntry;

// The JSON API under "/api/": token check, unlock, session check, then the memo operations.
// A function of the request (and the page token in force) to the response; no socket involved.
class PasquetApi
{
public:
    PasquetApi(PasquetVault &vault, PasquetSessions &sessions, const Clock &clock);

    // `token` is the page token of the running server, empty while it is stopped.
    [[nodiscard]] QCoro::Task<PasquetResponse> handle(PasquetRequest request, QByteArray token);

private:
    QCoro::Task<PasquetResponse> unlock(PasquetRequest request);
    QCoro::Task<PasquetResponse> attemptUnlock(PasquetRequest request);

    PasquetVault &m_vault;
    PasquetSessions &m_sessions;
    const Clock &m_clock;
    // Unlock attempts run one at a time and each checks the throttle when its turn comes, so a
    // burst of parallel guesses cannot slip past the waiting time.
    OperationLock m_unlockLane;
};

} // namespace zevrin
