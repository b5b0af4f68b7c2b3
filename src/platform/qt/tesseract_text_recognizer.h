#pragma once

#include "core/ocr/text_recognizer.h"

#include <QSize>
#include <QString>

#include <memory>

namespace zevrin::platform {

// Text recognition with Tesseract: the interface language's model (Japanese, Vietnamese) with
// Korean and English, each where it is installed. Loading the models takes longer than reading a
// page, so an engine, once loaded, is kept for the next page of the same languages.
class TesseractTextRecognizer final : public TextRecognizer
{
public:
    // The image is scaled down to at most this many pixels on its longer side and in area before
    // it reaches the engine: Tesseract refuses larger images, and a page never needs more.
    static constexpr int kMaxSide = 8000;
    static constexpr qint64 kMaxPixels = 40'000'000;

    // `dataPath`: the folder holding the ".traineddata" models; empty for the system's.
    explicit TesseractTextRecognizer(QString dataPath = {});
    ~TesseractTextRecognizer() override;
    TesseractTextRecognizer(const TesseractTextRecognizer &) = delete;
    TesseractTextRecognizer &operator=(const TesseractTextRecognizer &) = delete;

    // The models asked for when the interface is in `interfaceLanguage`, in Tesseract's form:
    // "jpn+kor+eng" for Japanese, "vie+kor+eng" for Vietnamese, "kor+eng" otherwise.
    [[nodiscard]] static QString wantedLanguages(const QString &interfaceLanguage);
    // The models actually loaded for `interfaceLanguage` (those of wantedLanguages() that are
    // installed), or empty without any. Loads them, and keeps the engine for the next page.
    [[nodiscard]] QString languages(const QString &interfaceLanguage = {}) const;

    // Runs on the calling thread. Reports progress and stops on cancellation through the
    // options' monitor.
    [[nodiscard]] QString recognize(const QByteArray &encodedImage, const RecognitionOptions &options) const override;

    // `size` reduced, keeping its proportions, to the limits above.
    [[nodiscard]] static QSize boundedSize(QSize size);

private:
    class Engines;
    std::unique_ptr<Engines> m_engines;
};

} // namespace zevrin::platform
