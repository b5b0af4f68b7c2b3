/*
 * Judges a file by its name and size alone, without looking at its content. validate takes the
 * lower-cased extension from extOf and looks it up in the list allowedExtensions gives for the
 * source; mimeFor maps extensions to media types independently of that list.
 */
#include "core/validation/file_rules.h"

namespace zevrin {

QStringList FileRules::allowedExtensions(AttachmentSource source)
{
    switch (source) {
    case AttachmentSource::camera:
        return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    case AttachmentSource::file:
        break;
    }
    return {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
            QStringLiteral("png"), QStringLiteral("zip"), QStringLiteral("rar")};
}

std::optional<FileRules::FileError> FileRules::validate(QStringView fileName, qint64 sizeBytes, AttachmentSource source)
{
    // An empty extension is in neither list, so names such as "scan" or "scan." are refused as
    // badFormat.
    if (!allowedExtensions(source).contains(extOf(fileName)))
        return FileError::badFormat;
    if (sizeBytes > kMaxBytes)
        return FileError::tooLarge;
    return std::nullopt;
}

QString FileRules::extOf(QStringView fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    // "a.tar.GZ" gives "gz"; after a trailing dot nothing is left and the result is empty.
    return fileName.mid(dot + 1).toString().toLower();
}

QString FileRules::mimeFor(QStringView ext)
{
    const QString lower = ext.toString().toLower();
    if (lower == u"jpg" || lower == u"jpeg")
        return QStringLiteral("image/jpeg");
    if (lower == u"png")
        return QStringLiteral("image/png");
    if (lower == u"pdf")
        return QStringLiteral("application/pdf");
    if (lower == u"zip")
        return QStringLiteral("application/zip");
    if (lower == u"rar")
        return QStringLiteral("application/vnd.rar");
    return QStringLiteral("application/octet-stream");
}

} // namespace zevrin
