#pragma once

#include "pdf_renderer.h"
#include "platform/file_dialogs.h"
#include "platform/notification_facility.h"
#include "platform/preferences_store.h"
#include "platform/secure_store.h"
#include "platform/time_zone_source.h"
#include "platform/url_launcher.h"
#include "platform/user_verifier.h"

#include <memory>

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

    [[nodiscard]] bool complete() const
    {
        return fileDialogs && secureStore && timeZone && userVerifier && pdfRenderer && urlLauncher && notifications &&
               preferences;
    }
};

} // namespace zevrin
