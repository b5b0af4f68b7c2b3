/*
 * Selects the import texts for the current language and turns an import failure code into a
 * message. Screens call of() first and then failure() on the result.
 */
#include "l10n/importer/import_texts.h"

#include "l10n/feature_catalogue.h"
#include "l10n/importer/import_texts_en.h"
#include "l10n/importer/import_texts_ja.h"
#include "l10n/importer/import_texts_ko.h"
#include "l10n/importer/import_texts_vi.h"

namespace zevrin {

const ImportTexts &ImportTexts::of(const AppLocalizations &l10n)
{
    return pickCatalogue<ImportTexts, ImportTextsEn, ImportTextsKo, ImportTextsJa, ImportTextsVi>(l10n);
}

// Each limit is used by one reason only: with tooManyRows, 50 and 10000, the message receives
// 10000 and the 50 is ignored.
QString ImportTexts::failure(ImportFailure reason, qint64 maxMegabytes, qsizetype maxRows) const
{
    // Without a default label, compilers can warn when a new ImportFailure value has no case.
    switch (reason) {
    case ImportFailure::fileUnreadable:
        return failureUnreadable();
    case ImportFailure::fileTooLarge:
        return failureTooLarge(maxMegabytes);
    case ImportFailure::malformedUtf8:
        return failureNotUtf8();
    case ImportFailure::malformedUtf16:
        return failureBadUtf16();
    case ImportFailure::nulCharacter:
        return failureNul();
    case ImportFailure::unclosedQuote:
        return failureUnclosedQuote();
    case ImportFailure::tooManyRows:
        return failureTooManyRows(maxRows);
    case ImportFailure::unknownFormat:
        return failureUnknownFormat();
    case ImportFailure::malformedExport:
        return failureDamagedExport();
    case ImportFailure::encryptedExport:
        return failureEncryptedExport();
    }
    // Reached only for a value that matches no case; it gives the unreadable-file text so that the
    // user still sees a message.
    return failureUnreadable();
}

} // namespace zevrin
