#pragma once

#include "shared_ui/section_pages.h"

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
    // Ctrl+L; none leaves the shortcut out.
    std::function<void()> lock;
    // The rule screen and the password check, made by the shell.
    SectionPages pages = {};
};

} // namespace zevrin
