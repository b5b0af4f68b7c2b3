#pragma once

#include "ports/url_launcher.h"

namespace zevrin::platform {

// Opens addresses and files with the desktop's default programs.
class DesktopUrlLauncher final : public UrlLauncher
{
public:
    bool openUrl(const QUrl &url) override;
    bool openFile(const QString &path) override;
};

} // namespace zevrin::platform
