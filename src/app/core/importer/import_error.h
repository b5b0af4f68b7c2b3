#pragma once

#include "base/error.h"

namespace zevrin {

// Why a whole import file was refused. Screens show a catalogue text for each reason; the message
// is the English text the command-line tool prints.
enum class ImportFailure
{
    fileUnreadable,  // missing, not a file, cannot be opened or read
    fileTooLarge,    // above the size limit
    malformedUtf8,   // invalid UTF-8 after a UTF-8 byte-order mark, or where only UTF-8 is accepted
    malformedUtf16,  // a UTF-16 byte-order mark followed by bytes that are not UTF-16
    nulCharacter,    // a NUL byte or character: binary data, not a text file
    unclosedQuote,   // a quoted CSV field runs to the end of the file
    tooManyRows,     // more records than the import builds
    unknownFormat,   // not an export of a program the importer knows
    malformedExport, // the right kind of file, but broken (bad JSON, missing columns)
    encryptedExport, // a password-protected export, which the importer cannot read
};

// A file that cannot be imported at all; nothing of it is imported.
class ImportError : public Error
{
public:
    ImportError(ImportFailure reason, QString message) : Error(std::move(message)), m_reason(reason) {}
    [[nodiscard]] ImportFailure reason() const noexcept { return m_reason; }

private:
    ImportFailure m_reason;
};

} // namespace zevrin
