#pragma once

#include <QString>

#include <optional>

namespace zevrin {

// The exports of other programs the importer reads.
enum class ExportFormat
{
    chromeCsv,     // Chrome and Edge: name, url, username, password[, note]
    firefoxCsv,    // Firefox: url, username, password, httpRealm, formActionOrigin, guid, times
    bitwardenCsv,  // Bitwarden CSV: folder (or collections), type, name, notes, fields, login_*
    bitwardenJson, // Bitwarden unencrypted JSON: folders and items
    keepassxcCsv,  // KeePassXC CSV: Group, Title, Username, Password, URL, Notes, TOTP, times
};

// What the importer makes of a file's first record or JSON shape.
struct FormatGuess
{
    std::optional<ExportFormat> format; // none: no known format
    bool sure = false;                  // false: the user should choose
};

// The name the command-line tool takes (--from): "chrome", "firefox", "bitwarden", "keepassxc";
// Bitwarden's CSV and JSON share "bitwarden".
[[nodiscard]] QString exportFormatName(ExportFormat format);
// The format as users know it ("Chrome/Edge CSV", "Bitwarden JSON"): brand names, not translated.
[[nodiscard]] QString exportFormatTitle(ExportFormat format);

} // namespace zevrin
