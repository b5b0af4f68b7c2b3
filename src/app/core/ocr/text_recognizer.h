#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace zevrin {

// Why one recognition gave no result: the image could not be decoded, no engine could be
// loaded, or the engine failed. The message is for the log only.
class RecognitionError : public std::runtime_error
{
public:
    explicit RecognitionError(const QString &reason) : std::runtime_error(reason.toStdString()) {}
};

// Reads the text of one encoded image (PNG, JPEG). Called on a worker thread, possibly several
// times at once, so an implementation makes its own engine for every call and shares nothing
// mutable between calls.
class TextRecognizer
{
public:
    virtual ~TextRecognizer() = default;
    // The recognised lines in reading order joined by "\n", without a line feed at the end; the
    // empty text when the image holds no text. Throws RecognitionError otherwise.
    [[nodiscard]] virtual QString recognize(const QByteArray &encodedImage) const = 0;
};

} // namespace zevrin
