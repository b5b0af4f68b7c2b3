/*
 * Exercises opening and exporting a memo's attachments against a fixture vault. The tests store
 * plaintext, build a new VaultAttachmentActions over shared fakes, and drive the returned
 * coroutines with blockingWait. The fakes keep the bytes they were handed, so the checks compare
 * contents and not just outcomes. Because the fakes live as long as the test object, a test that
 * depends on one first clears its record or sets its answer.
 */
#include "notes_fixture.h"
#include "ports/null_services.h"
#include "shared_ui/vault_attachment_actions.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace zevrin;
using namespace zevrin::testing;
using namespace Qt::StringLiterals;

namespace {

// Remembers what the save dialog was given; answers with a path or with a cancel.
class SavingFiles final : public FileDialogs
{
public:
    QCoro::Task<QList<PickedFile>> openFiles(OpenFilesRequest) override { co_return {}; }
    QCoro::Task<std::optional<QString>> saveFile(QString name, QString, QByteArray bytes) override
    {
        // Recorded before the answer is chosen, so even a cancelled dialog leaves behind what it
        // was offered.
        proposed = name;
        saved = bytes;
        // An empty optional stands for a cancel; otherwise lease.pdf comes back as
        // /chosen/lease.pdf, with nothing written to disk.
        co_return cancel ? std::nullopt : std::optional<QString>(u"/chosen/"_s + name);
    }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    bool cancel = false;
    QString proposed;
    QByteArray saved;
};

class OpeningLauncher final : public UrlLauncher
{
public:
    bool openUrl(const QUrl &) override { return false; }
    bool openFile(const QString &path) override
    {
        // The contents are read inside the call, so the later comparison doesn't depend on the
        // file still being there.
        QFile file(path);
        opened = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return true;
    }
    QByteArray opened;
};

// Encodes a real 40 by 30 picture with Qt's PNG writer, so the viewer has something it can decode.
QByteArray png()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// A memo's photos and files, opened and exported from the vault as the memo editor does it.
class TestVaultAttachmentActions : public QObject
{
    Q_OBJECT

    std::unique_ptr<NotesFixture> f;
    NullPdfRenderer pdf;
    SavingFiles files;
    OpeningLauncher launcher;

    // The file dialogs and the launcher go in by pointer and must outlive the result, which they
    // do as members of the test class.
    VaultAttachmentActions actions()
    {
        return VaultAttachmentActions(
            f->vault, ViewerServices{.l10n = f->l10n, .pdfRenderer = pdf, .fileDialogs = &files, .ocr = nullptr},
            &launcher);
    }

    Attachment stored(const QByteArray &bytes, const QString &fileName, AttachmentKind kind)
    {
        return Attachment{.id = f->vault.storeAttachment(bytes), .fileName = fileName, .kind = kind};
    }

private Q_SLOTS:
    void initTestCase() { f = std::make_unique<NotesFixture>(); }
    void cleanupTestCase() { f.reset(); }

    void picturesOpenInTheViewer()
    {
        VaultAttachmentActions a = actions();
        QWidget parent;
        parent.resize(800, 600);
        parent.show();
        // Held rather than awaited: the test has to find and close the viewer before it can wait
        // for open to finish.
        QCoro::Task<void> opening = a.open(&parent, stored(png(), u"photo.png"_s, AttachmentKind::image));
        QTRY_VERIFY(parent.findChild<AttachmentViewer *>());
        AttachmentViewer *viewer = parent.findChild<AttachmentViewer *>();
        // Resolving the picture gets 20 seconds, as the default five of QTRY_VERIFY may be too
        // short on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(viewer->isResolved(), 20000);
        QVERIFY(viewer->canPreview());
        viewer->reject();
        blockingWait(std::move(opening));
    }

    void otherFilesOpenThroughTheDesktopWhenTheirTypeAllows_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("opens");
        // The stored bytes are the same in each row, so the file name alone decides whether the
        // file opens.
        QTest::newRow("zip") << u"papers.zip"_s << true;
        QTest::newRow("text") << u"notes.txt"_s << false;
        QTest::newRow("program") << u"setup.exe"_s << false;
    }

    void otherFilesOpenThroughTheDesktopWhenTheirTypeAllows()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, opens);
        // The launcher is shared between rows; bytes left by the zip row would break the empty
        // comparison of a refused row.
        launcher.opened.clear();
        VaultAttachmentActions a = actions();
        const QByteArray bytes = "PK\x03\x04 the file";
        bool failed = false;
        // A refusal surfaces as an exception from the awaited coroutine. Turning it into a flag
        // lets one body check both allowed and refused types.
        try {
            blockingWait(a.open(nullptr, stored(bytes, fileName, AttachmentKind::file)));
        } catch (const std::exception &) {
            failed = true;
        }
        QCOMPARE(failed, !opens);
        QCOMPARE(launcher.opened, opens ? bytes : QByteArray());
    }

    void exportHandsThePlaintextToTheSaveDialog()
    {
        VaultAttachmentActions a = actions();
        const Attachment attachment = stored("lease text", u"lease.pdf"_s, AttachmentKind::file);
        files.cancel = false;
        QCOMPARE(blockingWait(a.exportAttachment(nullptr, attachment)), AttachmentActions::ExportOutcome::saved);
        QCOMPARE(files.saved, QByteArray("lease text"));
        QCOMPARE(files.proposed, u"lease.pdf"_s);
        files.cancel = true;
        QCOMPARE(blockingWait(a.exportAttachment(nullptr, attachment)), AttachmentActions::ExportOutcome::cancelled);
    }

    void aMissingFileIsAFailureNotAnEmptyExport()
    {
        VaultAttachmentActions a = actions();
        files.saved.clear();
        // The id was never stored. The name ends in zip, a type the desktop test lets through, so
        // open can't be failing over the file type.
        const Attachment gone{.id = u"00000000-0000-4000-8000-000000000000"_s, .fileName = u"gone.zip"_s};
        QVERIFY_THROWS_EXCEPTION(std::exception, blockingWait(a.exportAttachment(nullptr, gone)));
        QVERIFY_THROWS_EXCEPTION(std::exception, blockingWait(a.open(nullptr, gone)));
        QVERIFY(files.saved.isEmpty());
    }
};

QTEST_MAIN(TestVaultAttachmentActions)
#include "test_vault_attachment_actions.moc"
