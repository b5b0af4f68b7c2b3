#pragma once

#include "core/ocr/text_recognizer.h"

#include <QSize>
#include <QString>

#include <mutex>

namespace zevrin::platform {

// Text recognition with Tesseract: Korean and English when both models are installed, else
// English. A fresh engine for every call, so calls on several workers never share one.
class TesseractTextRecognizer final : public TextRecognizer
{
public:
    // The image is scaled down to at most this many pixels on its longer side and in area before
    // it reaches the engine: Tesseract refuses larger images, and a page never needs more.
    static constexpr int kMaxSide = 8000;
    static constexpr qint64 kMaxPixels = 40'000'000;

    // `dataPath`: the folder holding the ".traineddata" models; empty for the system's.
    explicit TesseractTextRecognizer(QString dataPath = {});

    // "kor+eng", or "eng" without the Korean model, or empty without any model. Found out on
    // first use (loading a model takes a while), not when the program starts.
    [[nodiscard]] QString languages() const;

    // Runs on the calling thread; OpenMP under the engine, if any, then keeps to that thread alone.
    [[nodiscard]] QString recognize(const QByteArray &encodedImage) const override;

    // `size` reduced, keeping its proportions, to the limits above.
    [[nodiscard]] static QSize boundedSize(QSize size);

private:
    // Makes the OpenMP library under the engine, if there is one, run every parallel region of the
    // calling thread on that thread alone.
    static void runOpenMpOnOneThread();

    QString m_dataPath;
    mutable std::once_flag m_chosen;
    mutable QString m_languages;
};

} // namespace zevrin::platform
