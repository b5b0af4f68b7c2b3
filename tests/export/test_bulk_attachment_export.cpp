/*
 * Exercises the export of attachments to a real temporary directory, and the dialog flow that
 * surrounds it. An in-memory loader supplies the plaintext, the export picks a free name and
 * writes through an ExportFolder, and the tests then read the directory back. Wrapping that folder
 * or its file operations injects a name race or a failed write. The flow tests replace each user
 * step with a scripted coroutine that logs its call, so the order of steps can be compared as a
 * list. testing::wait turns each coroutine into a plain result.
 */
#include "core/export/bulk_attachment_export.h"
#include "core/export/bulk_export_flow.h"
#include "core/export/directory_export_folder.h"
#include "core/storage/atomic_file.h"
#include "core/storage/file_error.h"
#include "support/failing_nth_write.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

using namespace zevrin;
using zevrin::testing::FailingNthWrite;
using namespace Qt::StringLiterals;

namespace {

// The extension is whatever follows the last dot, "pdf" for "scan.pdf"; a name without a dot would
// give the whole name.
Attachment attachment(const QString &id, const QString &fileName)
{
    Attachment a;
    a.id = id;
    a.fileName = fileName;
    a.ext = fileName.section(u'.', -1);
    return a;
}

// Plaintext by attachment id; an id without bytes is a stored file that went missing.
BulkAttachmentExport::Load loadFrom(QHash<QString, QByteArray> store)
{
    // The store is held by the lambda object, not by the coroutine it starts, so the loader must
    // outlive its tasks. The id is taken by value and therefore lives in the coroutine itself.
    return [store](QString id) -> QCoro::Task<std::optional<QByteArray>> {
        // Asking value() alone would return an empty array for an unknown id, which looks like a
        // stored empty file; the separate check keeps "missing" distinct.
        if (!store.contains(id))
            co_return std::nullopt;
        co_return store.value(id);
    };
}

// The file is closed when the helper returns, so the bytes are in place before the caller goes on.
// A failed QVERIFY leaves only this helper, not the calling test, though the test is still marked
// as failed.
void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty. The callers compare with non-empty contents, so a
// missing file still fails them.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files are listed too, so a leftover whose name starts with a dot is noticed. Sorting by
// name lets callers compare with a fixed list.
QStringList visibleFiles(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A folder in which another program creates `name` just before the export puts its file there.
class RacingFolder final : public ExportFolder
{
public:
    // Only a reference to the inner folder is kept, so that folder must be declared first and
    // outlive this one.
    RacingFolder(DirectoryExportFolder &inner, QString name) : m_inner(inner), m_name(std::move(name)) {}
    // The rival file is not there yet when names are listed, so the export believes the name is
    // free and meets the clash only on writing.
    QStringList existingNames() const override { return m_inner.existingNames(); }
    // Creates the rival file and then delegates, so the inner folder finds "scan.pdf" taken. The
    // next attempt, "scan (2).pdf", does not equal m_name and passes straight through.
    WriteResult writeNew(const QString &name, QByteArrayView bytes) override
    {
        if (name == m_name)
            putFile(m_inner.path() + u'/' + name, "the user's own file");
        return m_inner.writeNew(name, bytes);
    }

private:
    DirectoryExportFolder &m_inner;
    QString m_name;
};

} // namespace

class TestBulkAttachmentExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesClashWithFolderAndRun_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("same name three times")
            << QStringList{} << QStringList{u"scan.pdf"_s, u"scan.pdf"_s, u"scan.pdf"_s}
            << QStringList{u"scan.pdf"_s, u"scan (2).pdf"_s, u"scan (3).pdf"_s};
        // Numbering starts at 2 and counts names on disk and names used in this run alike, so
        // three equal names next to an existing one become 2, 3 and 4.
        QTest::newRow("name already in the folder")
            << QStringList{u"scan.pdf"_s} << QStringList{u"scan.pdf"_s, u"scan.pdf"_s, u"scan.pdf"_s}
            << QStringList{u"scan (2).pdf"_s, u"scan (3).pdf"_s, u"scan (4).pdf"_s};
        // "photo.jpg" clashes with "Photo.JPG" because names are compared without regard to case,
        // as some file systems do. "con" is a reserved device name on Windows and gets an
        // underscore, and the slash and colon are replaced.
        QTest::newRow("letter case and unsafe names")
            << QStringList{u"Photo.JPG"_s} << QStringList{u"photo.jpg"_s, u"con.txt"_s, u"a/b:c.png"_s}
            << QStringList{u"photo (2).jpg"_s, u"_con.txt"_s, u"a_b_c.png"_s};
    }
    void namesClashWithFolderAndRun()
    {
        QFETCH(QStringList, present);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        for (const QString &name : present)
            putFile(dir.filePath(name), "already here");
        QList<Attachment> attachments;
        QHash<QString, QByteArray> store;
        for (int i = 0; i < names.size(); ++i) {
            const QString id = u"id-%1-0000-0000"_s.arg(i);
            // Ids differ even where file names are equal. Each id maps to its own text, "plaintext
            // 0", "plaintext 1" and so on, so the later check proves that every output name got
            // the bytes of the right attachment.
            attachments.append(attachment(id, names[i]));
            store.insert(id, "plaintext " + QByteArray::number(i));
        }
        DirectoryExportFolder folder(dir.path());
        QList<std::pair<int, int>> progress;
        const BulkExportResult result = testing::wait(BulkAttachmentExport::run(
            attachments, loadFrom(store),
            [&](int done, int total) {
                progress.append({done, total});
            },
            folder));

        QCOMPARE(result.exported, expected);
        QVERIFY(result.failed.isEmpty());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(readFile(dir.filePath(expected[i])), "plaintext " + QByteArray::number(i));
        for (const QString &name : present)
            QCOMPARE(readFile(dir.filePath(name)), QByteArray("already here"));
        // The run reports once per attachment and ends with total of total. The additional "0/2"
        // expected in flowOutcomes therefore comes from the flow, not from the run.
        QCOMPARE(progress.size(), names.size());
        QCOMPARE(progress.last(), std::make_pair(int(names.size()), int(names.size())));
        // No temporary file is left behind.
        QCOMPARE(visibleFiles(dir.path()).size(), present.size() + expected.size());
    }

    void fileAppearingMeanwhileIsNeverOverwritten()
    {
        QTemporaryDir dir;
        DirectoryExportFolder inner(dir.path());
        RacingFolder folder(inner, u"scan.pdf"_s);
        const BulkExportResult result = testing::wait(BulkAttachmentExport::run(
            {attachment(u"a1"_s, u"scan.pdf"_s)}, loadFrom({{u"a1"_s, "exported"}}), {}, folder));
        QCOMPARE(result.exported, QStringList{u"scan (2).pdf"_s});
        QCOMPARE(readFile(dir.filePath(u"scan.pdf"_s)), QByteArray("the user's own file"));
        QCOMPARE(readFile(dir.filePath(u"scan (2).pdf"_s)), QByteArray("exported"));
    }

    void writeFailureMidwayLetsTheRestContinue()
    {
        QTemporaryDir dir;
        // The argument 2 makes the second attachment's write fail. The object is declared before
        // the folder that is given it, so it is destroyed after that folder.
        FailingNthWrite ops(2);
        DirectoryExportFolder folder(dir.path(), ops);
        // Two kinds of failure meet in one run: the write of "two.pdf" fails, while "gone" has no
        // entry in the store and so yields no bytes to write. Both must end up in the failed list,
        // in the order of the attachments.
        const QList<Attachment> attachments{attachment(u"a1"_s, u"one.png"_s), attachment(u"a2"_s, u"two.pdf"_s),
                                            attachment(u"a3"_s, u"three.zip"_s),
                                            attachment(u"gone"_s, u"missing.rar"_s)};
        const BulkExportResult result = testing::wait(BulkAttachmentExport::run(
            attachments, loadFrom({{u"a1"_s, "1"}, {u"a2"_s, "2"}, {u"a3"_s, "3"}}), {}, folder));
        QCOMPARE(result.exported, (QStringList{u"one.png"_s, u"three.zip"_s}));
        QCOMPARE(result.failed, (QStringList{u"two.pdf"_s, u"missing.rar"_s}));
        // The half-written file is not left in the folder, under its name or a temporary one.
        QCOMPARE(visibleFiles(dir.path()), (QStringList{u"one.png"_s, u"three.zip"_s}));
    }

    void renameWithoutReplacingKeepsAnExistingFile()
    {
        QTemporaryDir dir;
        putFile(dir.filePath(u"from"_s), "new");
        putFile(dir.filePath(u"to"_s), "old");
        // A refused rename must leave the source alone as well as the target, because the second
        // call below moves the same "from" file to a free name.
        QCOMPARE(renameWithoutReplacing(dir.filePath(u"from"_s), dir.filePath(u"to"_s)), RenameOutcome::targetExists);
        QCOMPARE(readFile(dir.filePath(u"to"_s)), QByteArray("old"));
        QCOMPARE(renameWithoutReplacing(dir.filePath(u"from"_s), dir.filePath(u"free"_s)), RenameOutcome::renamed);
        QCOMPARE(readFile(dir.filePath(u"free"_s)), QByteArray("new"));
        QVERIFY(!QFile::exists(dir.filePath(u"from"_s)));
    }

    // Each row stops the flow one step later than the one before, and all answers after the
    // stopping point are set to succeed. The outcome can then only come from the step under test,
    // and the exact step list shows that nothing later was asked.
    void flowOutcomes_data()
    {
        QTest::addColumn<int>("attachments");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("givePassword");
        QTest::addColumn<bool>("passwordRight");
        QTest::addColumn<int>("folder"); // 0 cancel, 1 existing, 2 missing
        QTest::addColumn<int>("expected");
        QTest::addColumn<QStringList>("steps");
        using Kind = BulkExportOutcome::Kind;
        QTest::newRow("nothing to export")
            << 0 << true << true << true << 1 << int(Kind::nothingToExport) << QStringList{};
        QTest::newRow("warning declined")
            << 2 << false << true << true << 1 << int(Kind::cancelled) << QStringList{u"confirm 2"_s};
        QTest::newRow("password cancelled")
            << 2 << true << false << true << 1 << int(Kind::cancelled) << QStringList{u"confirm 2"_s, u"password"_s};
        QTest::newRow("wrong password") << 2 << true << true << false << 1 << int(Kind::wrongPassword)
                                        << QStringList{u"confirm 2"_s, u"password"_s, u"verify"_s};
        QTest::newRow("folder cancelled") << 2 << true << true << true << 0 << int(Kind::cancelled)
                                          << QStringList{u"confirm 2"_s, u"password"_s, u"verify"_s, u"folder"_s};
        // Here a path is picked but its folder does not exist. The flow must notice this before it
        // reports any progress.
        QTest::newRow("folder gone") << 2 << true << true << true << 2 << int(Kind::folderUnavailable)
                                     << QStringList{u"confirm 2"_s, u"password"_s, u"verify"_s, u"folder"_s};
        QTest::newRow("exported") << 2 << true << true << true << 1 << int(Kind::finished)
                                  << QStringList{u"confirm 2"_s,    u"password"_s,     u"verify"_s,       u"folder"_s,
                                                 u"progress 0/2"_s, u"progress 1/2"_s, u"progress 2/2"_s, u"finish"_s};
    }
    void flowOutcomes()
    {
        QFETCH(int, attachments);
        QFETCH(bool, confirm);
        QFETCH(bool, givePassword);
        QFETCH(bool, passwordRight);
        QFETCH(int, folder);
        QFETCH(int, expected);
        QFETCH(QStringList, steps);
        QTemporaryDir dir;
        QList<Attachment> list;
        QHash<QString, QByteArray> store;
        for (int i = 0; i < attachments; ++i) {
            list.append(attachment(u"id%1"_s.arg(i), u"file%1.pdf"_s.arg(i)));
            store.insert(u"id%1"_s.arg(i), "x");
        }
        QStringList seen;
        // The callables refer to locals of this slot and the coroutines use the captures held in
        // this object. Both stay alive because wait() returns only after the flow has ended.
        BulkExportSteps flow{
            .confirm = [&](int count) -> QCoro::Task<bool> {
                seen << u"confirm %1"_s.arg(count);
                co_return confirm;
            },
            .askMasterPassword = [&]() -> QCoro::Task<std::optional<QString>> {
                seen << u"password"_s;
                co_return givePassword ? std::optional<QString>(u"pw"_s) : std::nullopt;
            },
            .verifyMasterPassword = [&](QString password) -> QCoro::Task<bool> {
                seen << u"verify"_s;
                // Comparing with "pw" also proves that the typed password reaches the verification
                // unchanged; a right password in the row is not enough.
                co_return passwordRight &&password == u"pw"_s;
            },
            .pickFolder = [&]() -> QCoro::Task<std::optional<QString>> {
                seen << u"folder"_s;
                if (folder == 0)
                    co_return std::nullopt;
                // "vanished" is never created inside the temporary directory, so value 2 gives a
                // path to a missing folder.
                co_return folder == 1 ? dir.path() : dir.filePath(u"vanished"_s);
            },
            .progress = [&](int done, int total) { seen << u"progress %1/%2"_s.arg(done).arg(total); },
            .finishProgress = [&] { seen << u"finish"_s; },
            .load = loadFrom(store),
        };
        const BulkExportOutcome outcome = testing::wait(runBulkExportFlow(list, flow));
        // The kinds travel through the table as int, which Qt Test can store and print without
        // registering the enum as a metatype.
        QCOMPARE(int(outcome.kind), expected);
        QCOMPARE(seen, steps);
        if (outcome.kind == BulkExportOutcome::Kind::finished)
            QCOMPARE(outcome.result.exported.size(), attachments);
    }
};

QTEST_GUILESS_MAIN(TestBulkAttachmentExport)
#include "test_bulk_attachment_export.moc"
