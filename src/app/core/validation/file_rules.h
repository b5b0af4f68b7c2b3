#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace zevrin {

// Where an attachment comes from; it decides which file types are allowed.
enum class AttachmentSource
{
    camera, // a photo from the camera or the photo library
    file,   // a file picked from disk
};

// Which files may be attached, and the media type each is stored with.
class FileRules
{
public:
    // Why a file is refused; the screens map each value to a message of the catalogue. Kept inside
    // the class because zevrin::FileError already names the failure of a file-system operation.
    enum class FileError
    {
        badFormat,
        tooLarge
    };

    // 10 MiB; a file of exactly this size is accepted.
    static constexpr qint64 kMaxBytes = 10 * 1024 * 1024;
    // The limit as the refusal message names it.
    static constexpr int kMaxMegabytes = 10;

    // The extension is tested before the size. None when the file is acceptable.
    [[nodiscard]] static std::optional<FileError> validate(QStringView fileName, qint64 sizeBytes,
                                                           AttachmentSource source);
    // Lower-case text after the last "."; empty when the name has none or ends in ".".
    [[nodiscard]] static QString extOf(QStringView fileName);
    // The media type for an extension (any case); "application/octet-stream" when unknown.
    [[nodiscard]] static QString mimeFor(QStringView ext);
    // The lower-case extensions a source accepts.
    [[nodiscard]] static QStringList allowedExtensions(AttachmentSource source);
};

} // namespace zevrin
