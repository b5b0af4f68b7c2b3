#pragma once

#include "base/error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

namespace zevrin {

// A file the user picked, with its bytes when they were asked for.
struct PickedFile
{
    QString name; // file name without folder
    QString path; // full path; may be empty where the platform hands over bytes only
    QByteArray bytes;
    qint64 sizeBytes = 0; // the file's size on disk, known before it is read
};

struct OpenFilesRequest
{
    bool allowMultiple = false;
    bool withData = false;
    QStringList extensions; // lower case, without dot; empty: any file
    // With data: a larger file is handed back with its size and without its bytes, so an
    // oversized pick is refused without being read into memory. 0: no limit.
    qint64 maxBytes = 0;
};

// The system's file dialogs. Every call gives nothing (an empty list or none) when the user
// cancels.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    [[nodiscard]] virtual QCoro::Task<QList<PickedFile>> openFiles(OpenFilesRequest request) = 0;
    // Asks where to save `bytes` under a proposed name (also the dialog's title); gives the path
    // written. The file is replaced in one step, so a failed write (FileError) leaves a file
    // that was there as it was.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> saveFile(QString suggestedName, QString extension,
                                                                       QByteArray bytes) = 0;
    // As saveFile, under a title of its own ("Download sample") rather than the file's name.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> saveFileTitled(QString title, QString suggestedName,
                                                                             QString extension, QByteArray bytes)
    {
        Q_UNUSED(title);
        return saveFile(std::move(suggestedName), std::move(extension), std::move(bytes));
    }
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> chooseFolder(QString title) = 0;
    // Asks where a file the program then writes itself should go, without writing anything (so the
    // caller can refuse a place before a byte is there); none when cancelled. Throws Error where
    // the platform cannot name a path in advance.
    // Whether a camera can be reached to take a photo; the desktop picks picture files instead.
    [[nodiscard]] virtual bool canTakePhoto() const { return false; }
    // One photo from the camera, none when the user cancels; like openFiles with data, a photo
    // over `maxBytes` comes back without its bytes. Only called where canTakePhoto() is true.
    [[nodiscard]] virtual QCoro::Task<std::optional<PickedFile>> takePhoto(qint64 maxBytes)
    {
        Q_UNUSED(maxBytes);
        throw Error(QStringLiteral("No camera is available here"));
    }
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> chooseSavePath(QString title, QString suggestedName,
                                                                             QString extension)
    {
        Q_UNUSED(title);
        Q_UNUSED(suggestedName);
        Q_UNUSED(extension);
        throw Error(QStringLiteral("Choosing where to save a file is not available here"));
    }
};

} // namespace zevrin
