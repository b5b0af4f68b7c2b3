/*
 * Checks the two ways an attachment leaves the program: saved through a dialog, or opened by
 * another application from a temporary copy. The dialog and the launcher are fakes that give
 * scripted answers and record what they were asked, so no window or program is started. The save
 * tests look at the outcome and the proposed name, the open tests at the launcher's record and the
 * temporary folder on disk.
 */
#include "core/storage/file_error.h"
#include "core/storage/temp_files.h"
#include "core/util/attachment_opener.h"
#include "core/util/share_file.h"
#include "ports/file_dialogs.h"
#include "ports/url_launcher.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

// A save dialog whose answer the test chooses: cancel, save, or a failing write.
class ScriptedSaveDialog final : public FileDialogs
{
public:
    enum class Answer
    {
        cancel,
        save,
        fail
    };
    Answer answer = Answer::save;
    QString proposedName;
    QString proposedExtension;

    // The two dialogs that saving does not need answer as if the user had cancelled.
    QCoro::Task<QList<PickedFile>> openFiles(OpenFilesRequest) override { co_return {}; }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    // The proposal is recorded before the answer is chosen, so it can be read after a cancel or
    // failure too. Nothing is written: the returned path merely signals a successful save. An
    // exception thrown here is kept by the coroutine and reaches whoever awaits it.
    QCoro::Task<std::optional<QString>> saveFile(QString suggestedName, QString extension, QByteArray) override
    {
        proposedName = suggestedName;
        proposedExtension = extension;
        if (answer == Answer::fail)
            throw FileError(u"Cannot write"_s, u"/full/disk"_s, u"No space left on device"_s);
        if (answer == Answer::cancel)
            co_return std::nullopt;
        co_return u"/somewhere/"_s + suggestedName;
    }
};

class RecordingLauncher final : public UrlLauncher
{
public:
    QStringList opened;
    // A refused URL is not recorded, so an attachment sent this way instead of through openFile
    // would fail the count in the test.
    bool openUrl(const QUrl &) override { return false; }
    bool openFile(const QString &path) override
    {
        opened << path;
        return true;
    }
};

} // namespace

class TestShareFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outcomes()
    {
        ScriptedSaveDialog dialogs;
        dialogs.answer = ScriptedSaveDialog::Answer::save;
        QCOMPARE(testing::wait(shareOrSaveFile(dialogs, "bytes", u"scan.pdf"_s)), ShareFileOutcome::saved);
        QCOMPARE(dialogs.proposedExtension, u"pdf"_s);
        dialogs.answer = ScriptedSaveDialog::Answer::cancel;
        QCOMPARE(testing::wait(shareOrSaveFile(dialogs, "bytes", u"scan.pdf"_s)), ShareFileOutcome::cancelled);
        // A failed write is an error for the caller to show, never a quiet "cancelled".
        dialogs.answer = ScriptedSaveDialog::Answer::fail;
        QVERIFY_THROWS_EXCEPTION(FileError, testing::wait(shareOrSaveFile(dialogs, "bytes", u"scan.pdf"_s)));
    }

    void proposedNamesAreSanitised_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("plain") << u"계약서 2024.pdf"_s << u"계약서 2024.pdf"_s;
        // Only the separators are replaced and the dots stay, which leaves one harmless file name
        // instead of a path leading upwards.
        QTest::newRow("path in the name") << u"../../.bashrc"_s << u".._.._.bashrc"_s;
        QTest::newRow("reserved") << u"con.txt"_s << u"_con.txt"_s;
        // Once blanks and dots are stripped nothing remains, so a fixed fallback name is proposed.
        QTest::newRow("nothing usable") << u" ... "_s << u"attachment"_s;
    }
    void proposedNamesAreSanitised()
    {
        QFETCH(QString, stored);
        QFETCH(QString, proposed);
        ScriptedSaveDialog dialogs;
        (void)testing::wait(shareOrSaveFile(dialogs, "bytes", stored));
        QCOMPARE(dialogs.proposedName, proposed);
    }

    void opensOnlyAllowedTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        // The extension is matched without regard to letter case.
        QTest::newRow("pdf") << u"Contract.PDF"_s << true;
        QTest::newRow("jpeg") << u"photo.jpeg"_s << true;
        QTest::newRow("rar") << u"old.rar"_s << true;
        QTest::newRow("desktop entry") << u"run.desktop"_s << false;
        QTest::newRow("shell script") << u"setup.sh"_s << false;
        QTest::newRow("web page") << u"page.html"_s << false;
        QTest::newRow("no extension") << u"README"_s << false;
        // The text after the last dot is empty here, so the earlier "pdf" does not count as the
        // type.
        QTest::newRow("pdf with trailing dot") << u"x.pdf."_s << false;
    }
    void opensOnlyAllowedTypes()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        QTemporaryDir parent;
        // The override has to be set before opening, so that the copy lands in this test's own
        // directory.
        TempFiles::setParentOverride(parent.path());
        RecordingLauncher launcher;
        QCOMPARE(AttachmentOpener::open("plain bytes", name, launcher), opens);
        QCOMPARE(launcher.opened.size(), opens ? 1 : 0);
        const QDir folder(TempFiles::folder());
        if (opens) {
            const QString path = launcher.opened.first();
            QCOMPARE(QFileInfo(path).absolutePath(), folder.absolutePath());
            QFile copy(path);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), QByteArray("plain bytes"));
            // Masking with the two read flags must leave nothing: neither the group nor other
            // users may read the decrypted copy.
            QCOMPARE(copy.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        } else {
            // A refused type must leave no plaintext behind, whether the folder was never created
            // or exists without files.
            QVERIFY(!folder.exists() || folder.entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
        // The wipe comes before the reset because it has to act on the overridden folder; the
        // other way round it would look under the default parent.
        TempFiles::wipe();
        TempFiles::setParentOverride({});
    }
};

QTEST_GUILESS_MAIN(TestShareFile)
#include "test_share_file.moc"
