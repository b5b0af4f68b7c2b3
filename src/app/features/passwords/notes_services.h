#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

namespace zevrin {

class AttachmentActions;
class ClipboardGuard;
class Clock;
class FileDialogs;
class LocalizationContext;
class PrefsController;
class UrlLauncher;
class VaultController;

// Everything the Notes section reaches outside itself. Pointers may be null where the platform
// has no such facility; the screens then leave the action out.
struct NotesServices
{
    VaultController &vault;
    PrefsController &prefs;
    LocalizationContext &l10n;
    ClipboardGuard &clipboard;
    const Clock &clock;
    FileDialogs *fileDialogs = nullptr;
    UrlLauncher *urlLauncher = nullptr;
    AttachmentActions *attachments = nullptr;
    // Asked before a stored password is shown, copied or edited; none grants at once.
    std::function<QCoro::Task<bool>(QString reason)> authorize;
    // Stores the bytes of a new attachment encrypted under the vault's data key and gives its id;
    // removes one again. Without them, a memo with new attachments cannot be saved.
    std::function<QString(const QByteArray &bytes)> storeAttachment;
    std::function<void(const QString &id)> removeAttachment;
    // Ctrl+L; none leaves the shortcut out.
    std::function<void()> lock;
};

} // namespace zevrin
