#include "platform/qt/desktop_url_launcher.h"

#include <QDesktopServices>

namespace zevrin::platform {

bool DesktopUrlLauncher::openUrl(const QUrl &url)
{
    // Only addresses meant for a browser or mail program; a "file:" or custom-scheme link in a
    // memo must not start arbitrary handlers.
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https" && scheme != u"mailto")
        return false;
    return QDesktopServices::openUrl(url);
}

bool DesktopUrlLauncher::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace zevrin::platform
