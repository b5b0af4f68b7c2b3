#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

namespace zevrin {

class FileDialogs;

enum class ShareFileOutcome
{
    saved,
    cancelled
};

// Lets the user save one attachment's plaintext wherever they want: the save dialog, titled with
// the file name and proposing it made safe for the file system. Cancelled only when the user
// cancels; a failed write throws (FileError) and leaves an existing file of that name untouched.
[[nodiscard]] QCoro::Task<ShareFileOutcome> shareOrSaveFile(FileDialogs &dialogs, QByteArray bytes, QString fileName);

// The name proposed for a file the user saves: safe on every desktop file system, never empty.
[[nodiscard]] QString proposedSaveName(const QString &fileName);

} // namespace zevrin
