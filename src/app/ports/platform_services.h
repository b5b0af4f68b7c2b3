#pragma once

#include "ports/app_lifecycle.h"
#include "ports/clipboard.h"
#include "ports/file_dialogs.h"
#include "ports/freed_memory.h"
#include "ports/notification_facility.h"
#include "ports/pdf_renderer.h"
#include "ports/preferences_store.h"
#include "ports/secure_store.h"
#include "ports/time_zone_source.h"
#include "ports/url_launcher.h"
#include "ports/user_verifier.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace zevrin {

// The operating-system services the host hands to the application ("plug-ins"), registered in
// this order. Each is always present: where a platform has no backend yet, the host registers a
// null service that reports "not available" instead of leaving a hole the screens must check.
struct PlatformServices
{
    std::unique_ptr<FileDialogs> fileDialogs;
    std::unique_ptr<SecureStore> secureStore;
    std::unique_ptr<TimeZoneSource> timeZone;
    std::unique_ptr<UserVerifier> userVerifier;
    std::unique_ptr<PdfRenderer> pdfRenderer;
    std::unique_ptr<UrlLauncher> urlLauncher;
    // Desktop notifications for the reminders of event dates.
    std::unique_ptr<NotificationFacility> notifications;
    // Not a plug-in of its own on every platform, but equally the host's to choose.
    std::unique_ptr<PreferencesStore> preferences;
    std::unique_ptr<Clipboard> clipboard;
    // What the allocator keeps of freed blocks; an object that does nothing where it cannot be told.
    std::unique_ptr<FreedMemory> freedMemory;
    // The sources of "the user stepped away" (the window hidden, the session locked) for auto-lock,
    // made for the program's window once it exists. None where the platform reports nothing.
    std::function<std::vector<std::unique_ptr<AppLifecycle>>(QWidget *window)> lifecycleSources;

    [[nodiscard]] bool complete() const
    {
        return fileDialogs && secureStore && timeZone && userVerifier && pdfRenderer && urlLauncher && notifications &&
               preferences && clipboard && freedMemory;
    }
};

} // namespace zevrin
