#pragma once

#include <QString>

#include <QCoroTask>

namespace zevrin {

// Hands a file to another application (the desktop has no share sheet: this saves a copy
// where the user chooses).
class FileSharer
{
public:
    virtual ~FileSharer() = default;
    // True when the file was handed over; false when the user cancelled or nothing can share.
    [[nodiscard]] virtual QCoro::Task<bool> shareFile(QString path, QString mimeType) = 0;
};

} // namespace zevrin
