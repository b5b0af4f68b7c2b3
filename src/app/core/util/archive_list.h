#pragma once

#include "core/util/entry_sort.h"
#include "data/models/archive_entry.h"

#include <QList>
#include <QString>

#include <optional>

namespace zevrin {

// The type filter of the archive list, in the order of its chips.
enum class ArchiveCat
{
    all,
    image,
    doc,
    archive
};

// What the archive list shows for a set of filters.
struct ArchiveListContent
{
    QList<ArchiveEntry> entries;
    // With a query: the number shown ("N results"); without: the number of entries of the type,
    // whatever category or tag is chosen ("N total").
    int count = 0;
    bool countsResults = false;
};

class ArchiveList
{
public:
    ArchiveList() = delete;

    // Decided by the first attachment that is a picture (jpg, jpeg, png), a PDF or an archive
    // (zip, rar), in stored order; an entry with none of these is a document.
    [[nodiscard]] static ArchiveCat typeOf(const ArchiveEntry &entry);
    // jpg, jpeg or png, in any letter case: shown as a picture.
    [[nodiscard]] static bool isImage(const QString &extension);

    [[nodiscard]] static ArchiveListContent content(const QList<ArchiveEntry> &all, ArchiveCat type,
                                                    const QString &query, EntrySort sort,
                                                    const std::optional<QString> &categoryFilter,
                                                    const std::optional<QString> &tagFilter);
};

} // namespace zevrin
