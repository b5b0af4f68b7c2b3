#include "core/util/clipboard_guard.h"

#include "base/log_categories.h"
#include "ports/clipboard.h"

#include <utility>

namespace zevrin {

ClipboardGuard::ClipboardGuard(Clipboard &clipboard, SingleShotScheduler &scheduler)
    : m_clipboard(clipboard), m_scheduler(scheduler)
{}

ClipboardGuard::~ClipboardGuard() = default;

void ClipboardGuard::copySensitive(const QString &text)
{
    m_clipboard.setSecretText(text);
    m_pending.reset();
    m_copied = text;
    m_pending = m_scheduler.schedule(std::chrono::seconds(clearAfterSeconds), [this] { clearIfUnchanged(); });
}

void ClipboardGuard::clearIfUnchanged()
{
    m_pending.reset();
    const QString copied = std::exchange(m_copied, QString());
    try {
        // Whatever the user copied since then is theirs to keep.
        if (m_clipboard.text() == copied)
            m_clipboard.setSecretText(QString());
    } catch (const std::exception &error) {
        // A clipboard that cannot be read or written now has nothing we could still remove.
        qCWarning(lcClipboard, "Cannot clear the copied password from the clipboard: %s", error.what());
    } catch (...) {
        qCWarning(lcClipboard, "Cannot clear the copied password from the clipboard: unknown error");
    }
}

} // namespace zevrin
