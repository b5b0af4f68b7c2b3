#include "state/memory_release_on_lock.h"

#include "ports/freed_memory.h"
#include "state/vault_controller.h"

namespace zevrin {

MemoryReleaseOnLock::MemoryReleaseOnLock(VaultController &vault, FreedMemory &memory, QObject *parent)
    : QObject(parent), m_vault(vault), m_memory(memory), m_wasOpen(vault.isOpen())
{
    connect(&m_vault, &VaultController::changed, this, &MemoryReleaseOnLock::onVaultChanged);
}

void MemoryReleaseOnLock::onVaultChanged()
{
    const bool open = m_vault.isOpen();
    const bool closed = m_wasOpen && !open;
    m_wasOpen = open;
    if (!closed)
        return;
    m_memory.release();
    // Screens showing the vault are deleted later in this turn of the event loop.
    QMetaObject::invokeMethod(
        this, [this] { m_memory.release(); }, Qt::QueuedConnection);
}

} // namespace zevrin
