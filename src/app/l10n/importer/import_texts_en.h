#pragma once

#include "l10n/importer/import_texts.h"

namespace zevrin {

class ImportTextsEn : public ImportTexts
{
public:
    QString failureUnreadable() const override { return QStringLiteral("Could not read the file."); }
    QString failureTooLarge(qint64 megabytes) const override
    {
        return QStringLiteral("The file is too large to import (limit %1 MB).").arg(megabytes);
    }
    QString failureNotUtf8() const override
    {
        return QStringLiteral("The file is not valid UTF-8 text. Save or export it again as UTF-8 and try again.");
    }
    QString failureBadUtf16() const override
    {
        return QStringLiteral("The file begins as UTF-16 text but is damaged. Save it again as UTF-8 and try again.");
    }
    QString failureNul() const override
    {
        return QStringLiteral("The file contains NUL bytes, so it is not a text file. Nothing was imported.");
    }
    QString failureUnclosedQuote() const override
    {
        return QStringLiteral("A quoted field is not closed before the end of the file. Nothing was imported.");
    }
    QString failureTooManyRows(qsizetype rows) const override
    {
        return QStringLiteral("The file has more than %1 rows. Split it into smaller files and import them one by one.")
            .arg(rows);
    }
    QString failureUnknownFormat() const override
    {
        return QStringLiteral(
            "This file is not recognised as an export of Chrome, Edge, Firefox, Bitwarden or KeePassXC.");
    }
    QString failureDamagedExport() const override
    {
        return QStringLiteral("The export file is damaged or incomplete. Nothing was imported.");
    }
    QString failureEncryptedExport() const override
    {
        return QStringLiteral(
            "This export is encrypted. Export it again without encryption (JSON or CSV) and try again.");
    }
};

} // namespace zevrin
