#pragma once

#include "core/export/export_folder.h"
#include "core/storage/atomic_file.h"

#include <optional>

namespace zevrin {

// An export folder on a directory. Each file is written under a hidden temporary name in the
// same directory, flushed, and then moved to its name only if that name is still free, so a
// reader never sees half a file and nothing is overwritten.
class DirectoryExportFolder final : public ExportFolder
{
public:
    explicit DirectoryExportFolder(QString path, FileSystemOps &ops = FileSystemOps::real());

    // The folder at `path` when it names an existing directory; none otherwise.
    [[nodiscard]] static std::optional<DirectoryExportFolder> resolve(const QString &path,
                                                                      FileSystemOps &ops = FileSystemOps::real());

    [[nodiscard]] const QString &path() const { return m_path; }
    [[nodiscard]] QStringList existingNames() const override;
    [[nodiscard]] WriteResult writeNew(const QString &name, QByteArrayView bytes) override;

private:
    QString m_path;
    FileSystemOps *m_ops;
};

} // namespace zevrin
