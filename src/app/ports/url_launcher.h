#pragma once

#include <QString>
#include <QUrl>

namespace zevrin {

// Opens web and mail addresses in the user's default program, and files in their default
// application.
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;
    virtual bool openUrl(const QUrl &url) = 0;
    virtual bool openFile(const QString &path) = 0;
};

} // namespace zevrin
