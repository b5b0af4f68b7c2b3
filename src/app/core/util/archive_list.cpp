/*
 * Classifies archive entries by attachment type and builds what the archive list displays.
 * content() first narrows the entries by type, then passes the rest to applyEntryQuery for
 * category, tag, text and order. Both steps work on copies, so the caller's list stays as it was.
 */
#include "core/util/archive_list.h"

#include "core/util/entry_query.h"

namespace zevrin {

bool ArchiveList::isImage(const QString &extension)
{
    const QString ext = extension.toLower();
    return ext == u"jpg" || ext == u"jpeg" || ext == u"png";
}

ArchiveCat ArchiveList::typeOf(const ArchiveEntry &entry)
{
    // Unrecognised extensions are skipped, not decisive: txt, PDF, png in stored order gives doc,
    // because the PDF returns first.
    for (const Attachment &attachment : entry.attachments) {
        const QString ext = attachment.ext.toLower();
        if (isImage(ext))
            return ArchiveCat::image;
        if (ext == u"pdf")
            return ArchiveCat::doc;
        if (ext == u"zip" || ext == u"rar")
            return ArchiveCat::archive;
    }
    return ArchiveCat::doc;
}

ArchiveListContent ArchiveList::content(const QList<ArchiveEntry> &all, ArchiveCat type, const QString &query,
                                        EntrySort sort, const std::optional<QString> &categoryFilter,
                                        const std::optional<QString> &tagFilter)
{
    QList<ArchiveEntry> ofType;
    for (const ArchiveEntry &entry : all) {
        if (type == ArchiveCat::all || typeOf(entry) == type)
            ofType.append(entry);
    }
    ArchiveListContent content;
    content.entries = applyEntryQuery(ofType, query, sort, archiveAccessors(), categoryFilter, tagFilter);
    // Trimmed as PreparedEntryQuery trims it, so a query of spaces filters nothing and count stays
    // the total of the type.
    content.countsResults = !query.trimmed().isEmpty();
    content.count = int(content.countsResults ? content.entries.size() : ofType.size());
    return content;
}

} // namespace zevrin
