#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace zevrin {

class UrlLauncher;

// Hands an attachment to the desktop's default application through a decrypted copy in the
// private temporary folder. Only document, picture and archive types are handed over: anything
// else (a ".desktop" or ".sh" file from an old backup, a web page) could run code when opened,
// so the screens offer it for export instead.
class AttachmentOpener
{
public:
    AttachmentOpener() = delete;

    // pdf, jpg, jpeg, png, zip, rar, in any letter case.
    [[nodiscard]] static bool canOpen(QStringView fileName);
    // Writes the copy (readable by the user only) and opens it. False when the type may not be
    // opened or the desktop could not open it. Throws FileError when the copy cannot be written.
    [[nodiscard]] static bool open(const QByteArray &bytes, const QString &fileName, UrlLauncher &launcher);
};

} // namespace zevrin
