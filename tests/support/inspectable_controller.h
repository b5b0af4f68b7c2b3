#pragma once

#include "core/storage/attachment_store.h"
#include "state/vault_controller.h"
#include "state/vault_editing.h"
#include "state/vault_session.h"

namespace zevrin::testing {

// The vault controller with its parts in reach, the way a collaborator made by it has them: tests
// store attachment files and read the vault file under the held key.
class InspectableController : public VaultController
{
public:
    using VaultController::editing;
    using VaultController::session;
    using VaultController::state;
    using VaultController::VaultController;

    [[nodiscard]] AttachmentStore &attachmentStore() { return state().attachmentStore(); }
    [[nodiscard]] const SecretKey &requireKey() { return state().requireKey(); }
};

} // namespace zevrin::testing
