/*
 * Matches a window's title bar to the user's light or dark setting for apps, read from the
 * registry at each call.
 */
#include "title_bar_theme.h"

#include "host_logic.h"

#include <windows.h>

#include <dwmapi.h>

namespace zevrin::host {

namespace {

std::optional<std::uint32_t> appsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    // A missing value, or one that is not a DWORD, counts as no setting.
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

void applyTitleBarTheme(WId window)
{
    const std::optional<bool> dark = darkTitleBar(appsUseLightTheme());
    if (!dark)
        return;
    // DWMWA_USE_IMMERSIVE_DARK_MODE; older SDKs do not name it.
    constexpr DWORD immersiveDarkMode = 20;
    // The attribute is a four-byte BOOL, so a C++ bool would have the wrong size.
    const BOOL enable = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(reinterpret_cast<HWND>(window), immersiveDarkMode, &enable, sizeof(enable));
}

} // namespace zevrin::host
