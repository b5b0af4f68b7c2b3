#pragma once

#include "base/single_shot_scheduler.h"

#include <QString>

#include <memory>

namespace zevrin {

class Clipboard;

// Copies secrets to the clipboard and takes them off again after a while. One guard serves the
// whole program, so copying a second secret replaces the first one's pending removal. The pending
// removal outlives locking the vault: a password copied just before locking still goes.
class ClipboardGuard
{
public:
    static constexpr int clearAfterSeconds = 45;

    ClipboardGuard(Clipboard &clipboard, SingleShotScheduler &scheduler);
    ~ClipboardGuard();
    ClipboardGuard(const ClipboardGuard &) = delete;
    ClipboardGuard &operator=(const ClipboardGuard &) = delete;

    // Errors of putting the text on the clipboard reach the caller.
    void copySensitive(const QString &text);

    [[nodiscard]] bool hasPendingClear() const { return m_pending != nullptr; }

private:
    void clearIfUnchanged();

    Clipboard &m_clipboard;
    SingleShotScheduler &m_scheduler;
    std::unique_ptr<SingleShotScheduler::Handle> m_pending;
    QString m_copied;
};

} // namespace zevrin
