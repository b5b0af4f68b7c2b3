#include "platform/qt/tesseract_text_recognizer.h"
#include "base/log_categories.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <cmath>
#include <dlfcn.h>
#include <mutex>
#include <optional>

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

// An engine with the models of `wanted` that are installed, or none when not one of them is.
Engine makeEngine(const QString &dataPath, const QString &wanted)
{
    Engine engine(new tesseract::TessBaseAPI);
    const QByteArray path = dataPath.toLocal8Bit();
    const QByteArray langs = wanted.toLatin1();
    if (engine->Init(dataPath.isEmpty() ? nullptr : path.constData(), langs.constData(), tesseract::OEM_DEFAULT) != 0)
        return nullptr;
    // Tesseract chats on stderr about every page; nothing there is for the user.
    engine->SetVariable("debug_file", "/dev/null");
    return engine;
}

QString loadedLanguages(const tesseract::TessBaseAPI &engine)
{
    std::vector<std::string> loaded;
    engine.GetLoadedLanguagesAsVector(&loaded);
    QStringList names;
    for (const std::string &name : loaded)
        names.append(QString::fromStdString(name));
    return names.join(QLatin1Char('+'));
}

// Makes the OpenMP library under the engine, if there is one, run every parallel region of the
// calling thread on that thread alone.
void runOpenMpOnOneThread()
{
    // Tesseract as distributions build it spreads its work with OpenMP, asking for more threads than
    // a desktop has cores, and OpenMP's waiting threads spin: on a machine doing anything else a
    // page takes three to four times as long as on one thread (and far more CPU). Pages are read
    // one at a time on a worker, so OpenMP's parallel regions are made single-threaded: the same
    // page costs what `OMP_THREAD_LIMIT=1 tesseract` costs. That variable itself cannot be set from
    // inside the program: the OpenMP library reads it in its initialiser, before main(), and the C
    // library's initialiser, which runs even before that, puts back the environment the process was
    // started with. The setting belongs to the thread that makes it. Looked up by name: a Tesseract
    // built without OpenMP brings no such library, and then there is nothing to do.
    using SetMaxActiveLevels = void (*)(int);
    static const auto set = reinterpret_cast<SetMaxActiveLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
    if (set)
        set(0);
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

// Grey levels are all the engine reads; transparent pixels count as white paper.
QImage greyOnPaper(const QImage &decoded)
{
    const QImage picture = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage grey(picture.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        uchar *out = grey.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            // Premultiplied: the paper shows through what is not opaque.
            out[x] = uchar(qMin(255, qGray(in[x]) + (255 - qAlpha(in[x]))));
        }
    }
    return grey;
}

// Tesseract's view of a monitor: it asks whether to stop after every word, and reports the share
// of words read so far.
struct EngineMonitor
{
    explicit EngineMonitor(RecognitionMonitor *monitor) : m_monitor(monitor)
    {
        m_desc.cancel = &EngineMonitor::cancelled;
        m_desc.cancel_this = this;
        m_desc.progress_callback2 = &EngineMonitor::progressed;
    }

    [[nodiscard]] tesseract::ETEXT_DESC *desc() { return &m_desc; }

private:
    static bool cancelled(void *self, int /*words*/)
    {
        const auto *me = static_cast<EngineMonitor *>(self);
        return me->m_monitor && me->m_monitor->cancelled();
    }
    static bool progressed(tesseract::ETEXT_DESC *desc, int, int, int, int)
    {
        const auto *me = static_cast<EngineMonitor *>(desc->cancel_this);
        if (me->m_monitor)
            me->m_monitor->report(desc->progress);
        return true;
    }

    tesseract::ETEXT_DESC m_desc;
    RecognitionMonitor *m_monitor;
};

} // namespace

// The loaded engines that are not reading a page at the moment. An engine reads one page at a
// time; a second page that starts meanwhile gets an engine of its own. Only the engine that
// finished last is kept, so a change of language does not leave a second set of models behind.
class TesseractTextRecognizer::Engines
{
public:
    explicit Engines(QString dataPath) : m_dataPath(std::move(dataPath)) {}

    // An engine for `wanted`: the kept one when it matches, else a new one (none without models).
    [[nodiscard]] Engine take(const QString &wanted)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_idle && m_idleWanted == wanted)
                return std::move(m_idle);
        }
        Engine engine = makeEngine(m_dataPath, wanted);
        if (engine)
            qCDebug(lcTesseract) << "loaded the models" << loadedLanguages(*engine) << "for" << wanted;
        return engine;
    }

    void giveBack(const QString &wanted, Engine engine)
    {
        // Whatever the page left behind (its picture and results) goes; the models stay.
        engine->Clear();
        Engine replaced;
        const std::lock_guard lock(m_mutex);
        replaced = std::exchange(m_idle, std::move(engine));
        m_idleWanted = wanted;
    }

private:
    QString m_dataPath;
    std::mutex m_mutex;
    Engine m_idle;
    QString m_idleWanted;
};

TesseractTextRecognizer::TesseractTextRecognizer(QString dataPath)
    : m_engines(std::make_unique<Engines>(std::move(dataPath)))
{}

TesseractTextRecognizer::~TesseractTextRecognizer() = default;

QString TesseractTextRecognizer::wantedLanguages(const QString &interfaceLanguage)
{
    // The interface language comes first: Tesseract tries the language that read the last word
    // first and the others only for words it reads badly, and the user's own script is the likely one.
    if (interfaceLanguage == u"ja")
        return QStringLiteral("jpn+kor+eng");
    if (interfaceLanguage == u"vi")
        return QStringLiteral("vie+kor+eng");
    return QStringLiteral("kor+eng");
}

QString TesseractTextRecognizer::languages(const QString &interfaceLanguage) const
{
    const QString wanted = wantedLanguages(interfaceLanguage);
    Engine engine = m_engines->take(wanted);
    if (!engine)
        return {};
    const QString loaded = loadedLanguages(*engine);
    m_engines->giveBack(wanted, std::move(engine));
    return loaded;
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

QString TesseractTextRecognizer::recognize(const QByteArray &encodedImage, const RecognitionOptions &options) const
{
    runOpenMpOnOneThread();
    RecognitionMonitor *const monitor = options.monitor.get();
    const auto stopIfCancelled = [monitor] {
        if (monitor && monitor->cancelled())
            throw RecognitionCancelled();
    };
    const QImage grey = greyOnPaper(decode(encodedImage));
    stopIfCancelled();

    const QString wanted = wantedLanguages(options.language);
    Engine engine = m_engines->take(wanted);
    if (!engine)
        throw RecognitionError(QStringLiteral("no Tesseract language model is installed for ") + wanted);
    stopIfCancelled();
    // Documents, receipts and screenshots are read as one column of lines of varying size: the
    // automatic layout analysis takes a line of large Hangul for a picture and drops it.
    engine->SetPageSegMode(tesseract::PSM_SINGLE_COLUMN);
    engine->SetImage(grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    engine->SetSourceResolution(150);
    EngineMonitor engineMonitor(monitor);
    const int status = engine->Recognize(engineMonitor.desc());
    if (monitor && monitor->cancelled()) {
        m_engines->giveBack(wanted, std::move(engine));
        throw RecognitionCancelled();
    }
    if (status != 0) {
        // An engine that failed on a page is not trusted with the next one.
        throw RecognitionError(QStringLiteral("Tesseract could not recognise the image"));
    }

    QStringList lines;
    {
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
    }
    if (monitor)
        monitor->report(100);
    m_engines->giveBack(wanted, std::move(engine));
    return lines.join(QLatin1Char('\n'));
}

} // namespace zevrin::platform
