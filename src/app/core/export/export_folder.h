#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace zevrin {

// A folder that receives exported attachments. It never replaces a file: a name that exists
// when the file is put in place is reported as taken, so a file the user (or another program)
// put there meanwhile survives the export.
class ExportFolder
{
public:
    enum class WriteResult
    {
        written,
        nameTaken
    };

    virtual ~ExportFolder() = default;
    // The names of the files already in the folder; as many as could be read when listing fails.
    [[nodiscard]] virtual QStringList existingNames() const = 0;
    // Writes a new file `name` with `bytes`, complete or not at all. Throws FileError.
    [[nodiscard]] virtual WriteResult writeNew(const QString &name, QByteArrayView bytes) = 0;
};

} // namespace zevrin
