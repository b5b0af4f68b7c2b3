#include "platform/linux/gui/tesseract_text_recognizer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <cmath>
#include <dlfcn.h>
#include <memory>

namespace zevrin::platform {

namespace {

struct EngineEnd
{
    void operator()(tesseract::TessBaseAPI *api) const
    {
        api->End();
        delete api;
    }
};
using Engine = std::unique_ptr<tesseract::TessBaseAPI, EngineEnd>;

Engine makeEngine(const QString &dataPath, const QString &languages)
{
    Engine engine(new tesseract::TessBaseAPI);
    const QByteArray path = dataPath.toLocal8Bit();
    const QByteArray langs = languages.toLatin1();
    if (engine->Init(dataPath.isEmpty() ? nullptr : path.constData(), langs.constData(), tesseract::OEM_DEFAULT) != 0)
        return nullptr;
    // Tesseract chats on stderr about every page; nothing there is for the user.
    engine->SetVariable("debug_file", "/dev/null");
    return engine;
}

QString chooseLanguages(const QString &dataPath)
{
    for (const QString &candidate : {QStringLiteral("kor+eng"), QStringLiteral("eng")}) {
        if (makeEngine(dataPath, candidate))
            return candidate;
    }
    return {};
}

// Decodes under Qt's allocation limit, turns the picture as its EXIF orientation says, and
// scales a large picture down while decoding where the format allows it.
QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        const QSize bounded = TesseractTextRecognizer::boundedSize(size);
        if (bounded != size && reader.supportsOption(QImageIOHandler::ScaledSize))
            reader.setScaledSize(bounded);
    }
    QImage image = reader.read();
    if (image.isNull())
        throw RecognitionError(QStringLiteral("cannot decode the image: ") + reader.errorString());
    const QSize bounded = TesseractTextRecognizer::boundedSize(image.size());
    if (bounded != image.size())
        image = image.scaled(bounded, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

TesseractTextRecognizer::TesseractTextRecognizer(QString dataPath) : m_dataPath(std::move(dataPath)) {}

void TesseractTextRecognizer::runOpenMpOnOneThread()
{
    // Tesseract as distributions build it spreads its work with OpenMP, asking for more threads than
    // a desktop has cores, and OpenMP's waiting threads spin: on a machine doing anything else a
    // page takes two to three times as long as on one thread (and far more CPU). Pages are read one
    // at a time on a worker, so OpenMP's parallel regions are made single-threaded, which is what
    // OMP_THREAD_LIMIT=1 does (that variable is read when the OpenMP library loads, before main()).
    // The setting belongs to the thread that makes it. Looked up by name: a Tesseract built without
    // OpenMP brings no such library, and then there is nothing to do.
    using SetMaxActiveLevels = void (*)(int);
    static const auto set = reinterpret_cast<SetMaxActiveLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
    if (set)
        set(0);
}

QString TesseractTextRecognizer::languages() const
{
    std::call_once(m_chosen, [this] { m_languages = chooseLanguages(m_dataPath); });
    return m_languages;
}

QSize TesseractTextRecognizer::boundedSize(QSize size)
{
    if (size.isEmpty())
        return size;
    double scale = 1.0;
    const int longer = qMax(size.width(), size.height());
    if (longer > kMaxSide)
        scale = double(kMaxSide) / longer;
    const double area = double(size.width()) * scale * double(size.height()) * scale;
    if (area > double(kMaxPixels))
        scale *= std::sqrt(double(kMaxPixels) / area);
    if (scale >= 1.0)
        return size;
    return QSize(qMax(1, int(size.width() * scale)), qMax(1, int(size.height() * scale)));
}

QString TesseractTextRecognizer::recognize(const QByteArray &encodedImage) const
{
    runOpenMpOnOneThread();
    const QString langs = languages();
    if (langs.isEmpty())
        throw RecognitionError(QStringLiteral("no Tesseract language model is installed"));
    // Grey levels are all the engine reads; transparent pixels count as white paper.
    const QImage picture = decode(encodedImage).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage grey(picture.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        uchar *out = grey.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            // Premultiplied: the paper shows through what is not opaque.
            out[x] = uchar(qMin(255, qGray(in[x]) + (255 - qAlpha(in[x]))));
        }
    }

    Engine engine = makeEngine(m_dataPath, langs);
    if (!engine)
        throw RecognitionError(QStringLiteral("cannot load the Tesseract models ") + langs);
    // Documents, receipts and screenshots are read as one column of lines of varying size: the
    // automatic layout analysis takes a line of large Hangul for a picture and drops it.
    engine->SetPageSegMode(tesseract::PSM_SINGLE_COLUMN);
    engine->SetImage(grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    engine->SetSourceResolution(150);
    if (engine->Recognize(nullptr) != 0)
        throw RecognitionError(QStringLiteral("Tesseract could not recognise the image"));

    QStringList lines;
    std::unique_ptr<tesseract::ResultIterator> it(engine->GetIterator());
    if (it) {
        do {
            std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            if (!text)
                continue;
            const QString line = QString::fromUtf8(text.get()).trimmed();
            if (!line.isEmpty())
                lines.append(line);
        } while (it->Next(tesseract::RIL_TEXTLINE));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace zevrin::platform
