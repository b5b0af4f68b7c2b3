#pragma once

#include "shared_ui/section_pages.h"

#include <QString>

#include <functional>

namespace zevrin {

class AutoBackupController;
class Clock;
class CloudController;
class FileDialogs;
class LocaleController;
class LocalizationContext;
class PasquetService;
class PrefsController;
class UrlLauncher;
class VaultController;

// What the Settings section observes and acts on. The optional parts are missing where a feature
// is not part of the program (tests, screenshots); their tiles then show what they can.
struct SettingsServices
{
    LocalizationContext &l10n;
    VaultController &vault;
    PrefsController &prefs;
    LocaleController &locale;
    const Clock &clock;
    AutoBackupController *autoBackup = nullptr;
    CloudController *cloud = nullptr;
    PasquetService *pasquet = nullptr;
    FileDialogs *fileDialogs = nullptr;
    UrlLauncher *urlLauncher = nullptr;
    QString version; // the application's version text
    // The password rule screen, made by the shell.
    SectionPages pages = {};
};

} // namespace zevrin
