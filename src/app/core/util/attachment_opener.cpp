/*
 * Writes an attachment to a temporary file and has the launcher open it, provided its extension is
 * on a fixed list. The name is tested before anything is written, and the path derived from it is
 * tested again.
 */
#include "core/util/attachment_opener.h"

#include "core/storage/atomic_file.h"
#include "core/storage/temp_files.h"
#include "core/validation/file_rules.h"
#include "ports/url_launcher.h"

namespace zevrin {

bool AttachmentOpener::canOpen(QStringView fileName)
{
    static const QStringList openable{QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("png"), QStringLiteral("zip"), QStringLiteral("rar")};
    return openable.contains(FileRules::extOf(fileName));
}

bool AttachmentOpener::open(const QByteArray &bytes, const QString &fileName, UrlLauncher &launcher)
{
    if (!canOpen(fileName))
        return false;
    const QString path = TempFiles::file(fileName);
    // The copy's own name decides what the desktop does with it.
    if (!canOpen(path))
        return false;
    // A failed write throws here, so the launcher is never given an incomplete copy.
    writeFileAtomically(path + QStringLiteral(".part"), path, bytes);
    return launcher.openFile(path);
}

} // namespace zevrin
