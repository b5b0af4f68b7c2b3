#pragma once

#include <QObject>

namespace zevrin {

class FreedMemory;
class VaultController;

// Clears freed memory each time the vault closes. Locking drops the records, and the screens drop
// their copies as they are replaced; the allocator then holds the last traces of the vault in
// blocks it keeps for reuse. They are cleared at once and again when the event loop has deleted
// the screens that were showing the vault.
class MemoryReleaseOnLock : public QObject
{
    Q_OBJECT
public:
    MemoryReleaseOnLock(VaultController &vault, FreedMemory &memory, QObject *parent = nullptr);

private:
    void onVaultChanged();

    VaultController &m_vault;
    FreedMemory &m_memory;
    bool m_wasOpen;
};

} // namespace zevrin
