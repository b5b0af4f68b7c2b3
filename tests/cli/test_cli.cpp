/*
 * Runs the command-line tool as a child process and judges it from outside, by its exit code, its
 * two output streams and the files in the data folder. init() picks a new folder for each row,
 * makeVault() or writeVault() fills it, and cli() feeds the answers on standard input and returns
 * a Result. Refusals are checked by comparing snapshot() before and after. The exit codes are a
 * contract with scripts: 1 usage, 2 wrong password, 3 no vault, 4 damaged data, 5 other refusals,
 * 6 vault in use, 7 entry not found.
 */
#include "core/crypto/crypto_service.h"
#include "core/crypto/key_manager.h"
#include "core/storage/attachment_store.h"
#include "core/storage/vault_store.h"
#include "core/util/single_instance.h"
#include "support/fake_secure_store.h"
#include "support/wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

// Strong enough for init, which turns a weak password down with exit code 1.
const QString kMaster = u"Good#Pass1"_s;
const QString kHint = u"favourite river"_s;

// What one run of the tool left behind. A tool that did not start, ran out of time or crashed
// gives the default -1, which matches no exit code a test expects, so such a run fails at the
// first comparison.
struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Every file under a folder with its bytes, to prove that a failed command changed nothing.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // fileName() returns the whole path the iterator gave, not just its last part, so the key
        // is the path below `folder`. The bytes themselves are kept, as the test vaults are small.
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The folder cli() passes as --data-dir. Some tests append "-empty" to it to point the tool at
    // a folder that holds no vault; init() sets it anew for the next row.
    QString m_data;

    // Runs the tool once, to its end. All answers are given beforehand, one line for each
    // question, in the order in which the tool asks them.
    Result cli(QStringList args, const QString &input = {})
    {
        args.prepend(m_data);
        // Prepended last and so first on the command line: {"ls"} becomes --data-dir, the folder,
        // ls.
        args.prepend(u"--data-dir"_s);
        QProcess process;
        process.start(QStringLiteral(ZEVRIN_CLI), args);
        if (!process.waitForStarted(10'000))
            return {};
        process.write(input.toUtf8());
        // Closing the channel gives the tool an end of input. If it asks for more lines than the
        // test supplied, it sees that end instead of waiting for the timeout.
        process.closeWriteChannel();
        if (!process.waitForFinished(60'000)) {
            process.kill();
            // Waits for the killed process, so the QProcess is not destroyed while its child still
            // runs.
            process.waitForFinished();
            return {};
        }
        // After a crash exitCode() means nothing, so the default Result with -1 is returned.
        if (process.exitStatus() != QProcess::NormalExit)
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // Ends each value with a newline, the last one too: {"a", "b"} becomes "a\nb\n", two complete
    // answers.
    static QString lines(std::initializer_list<QString> values)
    {
        QString text;
        for (const QString &value : values)
            text += value + u'\n';
        return text;
    }
    // A vault with one memo; gives the memo's id.
    QString makeVault()
    {
        const Result init = cli({u"init"_s, u"--hint"_s, kHint}, lines({kMaster}));
        // A failure is only logged, because QVERIFY returns without a value and cannot stand in a
        // function that returns one. Tests that depend on the vault check that the id is not
        // empty.
        if (init.exitCode != 0)
            qWarning() << init.err;
        const Result add =
            cli({u"add"_s, u"--title"_s, u"Example"_s, u"--user"_s, u"bob"_s}, lines({kMaster, u"site-secret"_s}));
        // Adding a memo prints its id and a newline; trimming leaves the bare id for later
        // commands.
        return add.out.trimmed();
    }

private Q_SLOTS:
    // Qt Test calls a slot named init() before each test function and each data row. It only
    // chooses the name of the folder; creating it is left to the tool, which therefore also meets
    // folders that do not exist.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // One folder per test row; the row names only need to differ, not to be readable.
        static int counter = 0;
        m_data = m_dir.filePath(u"vault-%1"_s.arg(++counter));
    }

    // Writes a vault straight through the storage layer, for contents the tool cannot create.
    void writeVault(const Vault &vault)
    {
        // The key file must exist already, so run the tool's init with kMaster first. Saving with
        // the key it yields lets the tool read the vault with the same password. Qt Test does not
        // run this slot as a test, because it takes an argument.
        testing::FakeSecureStore store;
        KeyManager keys(CryptoService::instance(), store, m_data + u"/keyfile.json"_s);
        const SecretKey key = testing::wait(keys.unlockWithPassword(kMaster));
        VaultStore(CryptoService::instance(), m_data + u"/vault.enc"_s).save(vault, key);
    }

    void upcomingListsEventDatesSoonestFirst()
    {
        QCOMPARE(cli({u"init"_s, u"--hint"_s, kHint}, lines({kMaster})).exitCode, 0);
        // Counted from today, so that the test does not go stale as the years pass.
        const int nextYear = QDate::currentDate().year() + 1;
        Vault vault;
        PasswordEntry later = PasswordEntry::create(u"Passport"_s, {}, {}, Timestamp::now());
        // In a run in year Y this is 1 March of Y + 2. The birthday below comes round yearly, so
        // its next date is nearer on whatever day the test runs.
        later.eventDate = EventDate(3, 1, nextYear + 1, EventKind::expiry);
        PasswordEntry sooner = PasswordEntry::create(u"Mum"_s, {}, {}, Timestamp::now());
        sooner.eventDate = EventDate(1, 15, std::nullopt, EventKind::birthday, CalendarType::lunar);
        PasswordEntry plain = PasswordEntry::create(u"No date"_s, {}, {}, Timestamp::now());
        // Stored with the later date first and an undated memo in between, so the command has to
        // sort and to filter; a plain listing would fail.
        vault.passwords = {later, plain, sooner};
        writeVault(vault);

        const Result r = cli({u"upcoming"_s}, lines({kMaster}));
        QCOMPARE(r.exitCode, 0);
        const QStringList rows = r.out.trimmed().split(u'\n');
        QCOMPARE(rows.size(), 2);
        const QStringList first = rows.at(0).split(u'\t');
        // The solar day of a lunar date moves from year to year, so mid(1) leaves the date column
        // out and just the time in it is checked below.
        QCOMPARE(first.mid(1), (QStringList{u"birthday"_s, u"lunar"_s, u"Mum"_s}));
        QVERIFY(first.at(0).endsWith(u"T09:00:00"_s));
        QCOMPARE(rows.at(1), u"%1-03-01T09:00:00\texpiry\tsolar\tPassport"_s.arg(nextYear + 1));
    }

    void suggestFollowsTheVaultsRule()
    {
        QCOMPARE(cli({u"init"_s, u"--hint"_s, kHint}, lines({kMaster})).exitCode, 0);
        Result r = cli({u"suggest"_s, u"--url"_s, u"https://github.com"_s}, lines({kMaster}));
        // A vault without a rule is a refusal with its own message, not an error in the command
        // line, hence 5 and not 1.
        QCOMPARE(r.exitCode, 5);
        QVERIFY(r.err.contains(u"no password rule"_s));

        Vault vault;
        PasswordRule rule;
        rule.base = u"river"_s;
        // For github.com this gives "river" with its first letter raised, then "@", then the first
        // three letters of the site: "River@git". Its nine characters exceed the minimum of 6, and
        // with enforceMix off nothing is added.
        rule.segments = {RuleSegment{.type = SegmentType::base}, RuleSegment{.type = SegmentType::special},
                         RuleSegment{.type = SegmentType::site, .siteLen = 3}};
        rule.upperPos = CasePos::front;
        rule.minLength = 6;
        rule.enforceMix = false;
        vault.passwordRule = rule;
        writeVault(vault);
        r = cli({u"suggest"_s, u"--url"_s, u"https://github.com"_s}, lines({kMaster}));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out.trimmed(), u"River@git"_s);

        // A rule that keeps its base word out of the vault asks for it.
        rule.storeBase = false;
        vault.passwordRule = rule;
        writeVault(vault);
        // The base word comes as a second line after the master password. The typed "ocean" has to
        // win over the "river" set earlier, and without a URL the title supplies the site part:
        // "Naver mail" gives "nav".
        r = cli({u"suggest"_s, u"--title"_s, u"Naver mail"_s}, lines({kMaster, u"ocean"_s}));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out.trimmed(), u"Ocean@nav"_s);
    }

    void initAddListShowChangePasswordExport()
    {
        // Without --hint the tool asks for the hint as well, before the master password, hence the
        // order of the two lines.
        Result r = cli({u"init"_s}, lines({kHint, kMaster}));
        QCOMPARE(r.exitCode, 0);
        QVERIFY(QFile::exists(m_data + u"/keyfile.json"_s));

        r = cli({u"add"_s, u"--title"_s, u"Example mail"_s, u"--url"_s, u"https://mail.example.com"_s, u"--user"_s,
                 u"bob@example.com"_s, u"--note"_s, u"work account\nsince 2020 #mail"_s},
                lines({kMaster, u"s3cret-Ω"_s}));
        QCOMPARE(r.exitCode, 0);
        const QString id = r.out.trimmed();
        // The length of a UUID in text form without braces: 32 hex digits and 4 hyphens.
        QCOMPARE(id.size(), 36);

        r = cli({u"ls"_s}, lines({kMaster}));
        QCOMPARE(r.exitCode, 0);
        const QStringList row = r.out.trimmed().split(u'\t');
        QCOMPARE(row.size(), 4);
        QCOMPARE(row.at(0), id);
        QCOMPARE(row.at(1), u"memo"_s);
        QCOMPARE(row.at(2), u"Example mail"_s);
        QVERIFY(row.at(3).startsWith(QDate::currentDate().toString(Qt::ISODate)));

        r = cli({u"show"_s, id}, lines({kMaster}));
        QCOMPARE(r.exitCode, 0);
        // The newlines on both sides make sure the field has a line to itself; the non-ASCII
        // letter shows that UTF-8 survives input, storage and output.
        QVERIFY2(r.out.contains(u"\npassword: s3cret-Ω\n"_s), qPrintable(r.out));
        QVERIFY(r.out.contains(u"\nuser: bob@example.com\n"_s));
        QVERIFY(r.out.contains(u"\nsite: https://mail.example.com\n"_s));
        // The second line of the note is indented by four spaces, so text inside a note cannot
        // pass for a field of its own.
        QVERIFY(r.out.contains(u"\nnote: work account\n    since 2020 #mail\n"_s));

        const QString next = u"Other$Pass2"_s;
        r = cli({u"passwd"_s}, lines({kMaster, next}));
        QCOMPARE(r.exitCode, 0);
        // The old password has to fail with 2 from now on; the later call passes `next`.
        QCOMPARE(cli({u"ls"_s}, lines({kMaster})).exitCode, 2);

        r = cli({u"export-json"_s}, lines({next}));
        QCOMPARE(r.exitCode, 0);
        // The warning goes to standard error, which keeps standard output pure JSON that can be
        // parsed or redirected.
        QVERIFY(r.err.contains(u"warning"_s));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonArray memos = document.object().value(u"passwords"_s).toArray();
        QCOMPARE(memos.size(), 1);
        QCOMPARE(memos.at(0).toObject().value(u"id"_s).toString(), id);
        QCOMPARE(memos.at(0).toObject().value(u"password"_s).toString(), u"s3cret-Ω"_s);
    }

    void wrongPasswordChangesNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("extraLines"); // lines after the master password
        QTest::newRow("ls") << QStringList{u"ls"_s} << 0;
        // No entry has the id "x", yet 2 and not 7 is expected: the password is checked before the
        // entry is looked up.
        QTest::newRow("show") << QStringList{u"show"_s, u"x"_s} << 0;
        QTest::newRow("add") << QStringList{u"add"_s, u"--title"_s, u"New"_s} << 1;
        QTest::newRow("passwd") << QStringList{u"passwd"_s} << 1;
        QTest::newRow("export-json") << QStringList{u"export-json"_s} << 0;
    }
    void wrongPasswordChangesNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(int, extraLines);
        QVERIFY(!makeVault().isEmpty());
        const auto before = snapshot(m_data);

        // Wrong, but of the same form as a good password, and the extra line is a usable answer
        // too. That leaves the master password as the one reason to refuse.
        QString input = u"Wrong#Pass1\n"_s;
        for (int i = 0; i < extraLines; ++i)
            input += u"New#Pass123\n"_s;
        const Result r = cli(args, input);
        QCOMPARE(r.exitCode, 2);
        // The whole stream is compared, so nothing else, such as a prompt, may appear on it when
        // the input is a pipe.
        QCOMPARE(r.err, u"zevrin-cli: wrong master password\n"_s);
        QCOMPARE(r.out, QString());
        QCOMPARE(snapshot(m_data), before);
    }

    void damagedFilesAreReportedAndKept_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("damage");
        QTest::newRow("vault cut short") << u"vault.enc"_s << u"truncate"_s;
        QTest::newRow("vault with a flipped byte") << u"vault.enc"_s << u"flip"_s;
        QTest::newRow("vault too short to be encrypted") << u"vault.enc"_s << u"tiny"_s;
        QTest::newRow("key file not json") << u"keyfile.json"_s << u"garbage"_s;
        QTest::newRow("key file cut short") << u"keyfile.json"_s << u"truncate"_s;
        // A vault without its key file is damaged data, not a missing vault, and so is expected to
        // give 4 and not 3.
        QTest::newRow("key file missing beside a vault") << u"keyfile.json"_s << u"remove"_s;
    }
    void damagedFilesAreReportedAndKept()
    {
        QFETCH(QString, file);
        QFETCH(QString, damage);
        QVERIFY(!makeVault().isEmpty());
        QFile target(m_data + u'/' + file);
        QVERIFY(target.open(QIODevice::ReadOnly));
        QByteArray bytes = target.readAll();
        target.close();
        // "truncate" drops the second half of the file. "flip" changes the lowest bit of the last
        // byte and keeps the length, so only the authentication of the encrypted data can notice
        // it.
        if (damage == u"truncate")
            bytes.chop(bytes.size() / 2);
        else if (damage == u"flip")
            bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x01);
        else if (damage == u"tiny")
            bytes = "short";
        else if (damage == u"garbage")
            bytes = "\x00\x01not json";
        if (damage == u"remove") {
            QVERIFY(target.remove());
        } else {
            QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
            target.write(bytes);
            target.close();
        }
        // Taken after the damage, as the damaged file itself has to stay byte for byte: it may be
        // all the user has left to recover from.
        const auto before = snapshot(m_data);

        // One command that reads, one that changes the vault and one that would create a new one.
        // The snapshot is compared after each, so a command that changed something is caught
        // before the next runs.
        for (const QStringList &args : {QStringList{u"ls"_s}, QStringList{u"add"_s, u"--title"_s, u"x"_s},
                                        QStringList{u"init"_s, u"--hint"_s, kHint}}) {
            const Result r = cli(args, lines({kMaster, u"pw"_s}));
            // With a key file present, even a broken one, init answers that a vault exists (5).
            // With the key file gone it has to give 4 and must not make a new key, since the vault
            // beside it could not be read with that.
            if (args.first() == u"init" && damage != u"remove") {
                // A vault exists; init refuses without touching it.
                QCOMPARE(r.exitCode, 5);
            } else {
                QCOMPARE(r.exitCode, 4);
            }
            QVERIFY2(r.err.startsWith(u"zevrin-cli: "_s), qPrintable(r.err));
            QCOMPARE(snapshot(m_data), before);
        }
    }

    void missingVault_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("ls") << QStringList{u"ls"_s};
        QTest::newRow("show") << QStringList{u"show"_s, u"x"_s};
        QTest::newRow("add") << QStringList{u"add"_s, u"--title"_s, u"x"_s};
        QTest::newRow("passwd") << QStringList{u"passwd"_s};
        QTest::newRow("export-json") << QStringList{u"export-json"_s};
    }
    void missingVault()
    {
        QFETCH(QStringList, args);
        // Two lines, enough for passwd, which asks for more than one password; a missing second
        // answer cannot be the cause of the failure.
        const Result r = cli(args, lines({kMaster, kMaster}));
        QCOMPARE(r.exitCode, 3);
        QVERIFY2(r.err.startsWith(u"zevrin-cli: no vault in "_s), qPrintable(r.err));
        // Looking for a vault must not begin to create one.
        QVERIFY(!QFile::exists(m_data + u"/keyfile.json"_s));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("input");
        QTest::newRow("no command") << QStringList{} << QString();
        QTest::newRow("unknown command") << QStringList{u"frobnicate"_s} << QString();
        // Passwords are read from standard input; an option that would put one on the command line
        // is refused as unknown.
        QTest::newRow("unknown option") << QStringList{u"ls"_s, u"--password=x"_s} << QString();
        // This row and the next two supply the master password, so the refusal has to come from
        // the arguments and not from a missing answer.
        QTest::newRow("show without id") << QStringList{u"show"_s} << kMaster;
        QTest::newRow("memo option elsewhere") << QStringList{u"ls"_s, u"--title"_s, u"x"_s} << kMaster;
        QTest::newRow("add without title") << QStringList{u"add"_s} << kMaster;
        QTest::newRow("init with a weak password") << QStringList{u"init"_s, u"--hint"_s, kHint} << u"weak\n"_s;
        QTest::newRow("init with a hint of digits")
            << QStringList{u"init"_s, u"--hint"_s, u"12345678"_s} << lines({kMaster});
        // The end of input at the password question counts as a usage error and must not create a
        // vault with an empty password.
        QTest::newRow("init without a password") << QStringList{u"init"_s, u"--hint"_s, kHint} << QString();
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        const Result r = cli(args, input);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith(u"zevrin-cli: "_s), qPrintable(r.err));
        QVERIFY(!QFile::exists(m_data + u"/keyfile.json"_s));
    }

    // backup, then restore: into an empty data folder (set-up, the backup password becomes the
    // master password) and into a vault; bad files and passwords change nothing.
    void backupAndRestore()
    {
        makeVault();
        // Lies beside the data folder, as the tool refuses to write a backup inside it. Taking the
        // folder's name into the file name keeps the rows apart.
        const QString file = m_dir.filePath(u"backup-%1.zevrin"_s.arg(QFileInfo(m_data).fileName()));
        Result r = cli({u"backup"_s, file}, lines({kMaster, u"backup words"_s}));
        QCOMPARE(r.exitCode, 0);
        QVERIFY(QFile::exists(file));

        const QString original = m_data;
        // This folder does not exist yet, so restore sets a vault up. It has no master password to
        // ask for and reads one line, the backup password.
        m_data = original + u"-empty"_s;
        r = cli({u"restore"_s, file}, lines({u"wrong words"_s}));
        QCOMPARE(r.exitCode, 2);
        // The wrong backup password leaves no key file, so the next call can still set up in the
        // same folder.
        QVERIFY(!QFile::exists(m_data + u"/keyfile.json"_s));
        r = cli({u"restore"_s, file}, lines({u"backup words"_s}));
        QCOMPARE(r.exitCode, 0);
        r = cli({u"ls"_s}, lines({u"backup words"_s}));
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(u"Example"_s));

        m_data = original;
        const auto before = snapshot(m_data);
        QFile foreign(m_dir.filePath(u"foreign.zevrin"_s));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        // Valid JSON with another format name, so the file is refused for what it says it is and
        // not for being unreadable.
        foreign.write(R"({"format":"something-else"})");
        foreign.close();
        r = cli({u"restore"_s, foreign.fileName()}, lines({kMaster, u"backup words"_s}));
        QCOMPARE(r.exitCode, 4);
        QVERIFY(r.err.contains(u"Zevrin 백업 파일이 아닙니다"_s));
        // Here the master password is right and the backup password wrong; both kinds of wrong
        // password share exit code 2.
        r = cli({u"restore"_s, file}, lines({kMaster, u"wrong words"_s}));
        QCOMPARE(r.exitCode, 2);
        // One comparison covers both refused restores above. It has to come before the last
        // restore, which does change the folder.
        QCOMPARE(snapshot(m_data), before);
        r = cli({u"restore"_s, file}, lines({kMaster, u"backup words"_s}));
        QCOMPARE(r.exitCode, 0);
    }

    // A backup written into the data folder could replace the vault's own files, and one in the
    // temporary folder is wiped: both are refused before anything is asked or written.
    void backupRefusesTheProgramsFolders_data()
    {
        QTest::addColumn<QString>("inside");
        QTest::newRow("over the vault file") << u"vault.enc"_s;
        QTest::newRow("over the key file") << u"keyfile.json"_s;
        // Passes through ".." and ends in a subfolder that exists, so it is not enough for the
        // tool to compare the file's parent with the data folder.
        QTest::newRow("a new file in a subfolder") << u"attachments/../sub/b.zevrin"_s;
    }
    void backupRefusesTheProgramsFolders()
    {
        QFETCH(QString, inside);
        makeVault();
        // Makes sure the third row is refused because of where the file lies and not because its
        // folder is missing.
        QVERIFY(QDir().mkpath(m_data + u"/sub"_s));
        const auto before = snapshot(m_data);
        const Result r = cli({u"backup"_s, m_data + u'/' + inside}, lines({kMaster, u"backup words"_s}));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(u"data folder"_s), qPrintable(r.err));
        QCOMPARE(snapshot(m_data), before);
        // Beyond equal bytes, the vault named as the target still opens and lists its memo.
        QVERIFY(cli({u"ls"_s}, lines({kMaster})).out.contains(u"Example"_s));
    }

    // A file that calls itself a backup but is broken is "not a readable Zevrin backup" (exit 4),
    // whether it is restored into a vault or used to set one up; nothing changes.
    void restoreOfAMalformedBackupExits4_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("setup");
        // Both values of `setup` with four kinds of damage give eight rows; the suffix in `where`
        // keeps their names different.
        for (const bool setup : {false, true}) {
            const char *where = setup ? " (set-up)" : "";
            QTest::addRow("no kdf%s", where) << u"no kdf"_s << setup;
            QTest::addRow("bad Base64%s", where) << u"bad base64"_s << setup;
            QTest::addRow("kdf not an object%s", where) << u"kdf text"_s << setup;
            QTest::addRow("cut short%s", where) << u"cut"_s << setup;
        }
    }
    void restoreOfAMalformedBackupExits4()
    {
        QFETCH(QString, damage);
        QFETCH(bool, setup);
        makeVault();
        const QString file = m_dir.filePath(u"broken-%1.zevrin"_s.arg(QFileInfo(m_data).fileName()));
        QCOMPARE(cli({u"backup"_s, file}, lines({kMaster, u"backup words"_s})).exitCode, 0);
        QFile backup(file);
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QByteArray bytes = backup.readAll();
        backup.close();
        // Parsed before any damage, so the JSON rows change one value and leave the rest of the
        // file as the tool wrote it.
        QJsonObject object = QJsonDocument::fromJson(bytes).object();
        if (damage == u"no kdf"_s) {
            object.remove(u"kdf"_s);
            bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
        } else if (damage == u"kdf text"_s) {
            // A string where an object belongs: the key is present, but reading fields from it
            // must end in the same clear refusal as when it is absent.
            object.insert(u"kdf"_s, u"argon2id"_s);
            bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
        } else if (damage == u"bad base64"_s) {
            QString payload = object.value(u"payload"_s).toString();
            // "!" is not in the Base64 alphabet. The length stays the same, so a decoder that
            // skips foreign characters without complaint would let this through to the decryption.
            payload[payload.size() / 2] = u'!';
            object.insert(u"payload"_s, payload);
            bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
        } else {
            // Keeps the first two thirds, for example 600 of 900 bytes, so the JSON is never
            // closed.
            bytes.truncate(bytes.size() * 2 / 3);
        }
        QVERIFY(backup.open(QIODevice::WriteOnly | QIODevice::Truncate));
        backup.write(bytes);
        backup.close();

        // Switched only after the backup has been made from the real vault. The snapshot that
        // follows is then of a folder that does not exist and is empty.
        if (setup)
            m_data += u"-empty"_s;
        const auto before = snapshot(m_data);
        // A set-up asks for the backup password alone, while restoring into a vault asks for the
        // master password first.
        const Result r =
            cli({u"restore"_s, file}, setup ? lines({u"backup words"_s}) : lines({kMaster, u"backup words"_s}));
        // Prints the exit code and the tool's own message on failure, which a plain comparison of
        // the code would not show.
        QVERIFY2(r.exitCode == 4, qPrintable(u"%1: %2"_s.arg(r.exitCode).arg(r.err)));
        QCOMPARE(snapshot(m_data), before);
        QVERIFY(!setup || !QFile::exists(m_data + u"/keyfile.json"_s));
    }

    // "Not found" is an answer a script can act on, not an error of the program.
    void showOfAnUnknownIdExits7()
    {
        makeVault();
        // An id in the proper form that no entry has, so the answer is "not found" and not a
        // complaint about the argument.
        const Result r = cli({u"show"_s, u"00000000-0000-4000-8000-000000000000"_s}, lines({kMaster}));
        QCOMPARE(r.exitCode, 7);
        QVERIFY(r.err.contains(u"no memo or archive entry"_s));
        QVERIFY(cli({u"--help"_s}).out.contains(u"  7  "_s));
    }

    // What a restore writes into the data folder is the user's alone, like every other file there.
    void restoredFilesAreTheUsersAlone()
    {
        QCOMPARE(cli({u"init"_s, u"--hint"_s, kHint}, lines({kMaster})).exitCode, 0);
        // Written through the storage classes because the vault needs an attachment. writeVault()
        // does not serve here, as the attachment has to be encrypted with the same key as the
        // vault.
        testing::FakeSecureStore store;
        KeyManager keys(CryptoService::instance(), store, m_data + u"/keyfile.json"_s);
        const SecretKey key = testing::wait(keys.unlockWithPassword(kMaster));
        const AttachmentStore attachments(CryptoService::instance(), m_data + u"/attachments"_s);
        Vault vault;
        PasswordEntry memo = PasswordEntry::create(u"Scanned"_s, {}, {}, Timestamp::now());
        Attachment photo;
        // save() returns the id under which the bytes were stored. The record has to carry that
        // id, or the backup would not find the photo.
        photo.id = attachments.save("photo bytes", key);
        photo.fileName = u"photo.jpg"_s;
        memo.attachments = {photo};
        vault.passwords = {memo};
        ArchiveEntry entry = ArchiveEntry::create(u"Lease"_s, {}, std::nullopt, {}, Timestamp::now());
        vault.archives = {entry};
        VaultStore(CryptoService::instance(), m_data + u"/vault.enc"_s).save(vault, key);
        const QString file = m_dir.filePath(u"modes-%1.zevrin"_s.arg(QFileInfo(m_data).fileName()));
        QCOMPARE(cli({u"backup"_s, file}, lines({kMaster, u"backup words"_s})).exitCode, 0);

        // Restoring into a new folder makes the tool create all files and folders itself, so none
        // of the modes checked below come from this test.
        m_data += u"-empty"_s;
        const Result r = cli({u"restore"_s, file}, lines({u"backup words"_s}));
        QCOMPARE(r.exitCode, 0);
        // One memo and one archive entry, each counted in the singular.
        QVERIFY2(r.out.startsWith(u"Restored 1 memo and 1 archive entry from "_s), qPrintable(r.out));
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QDirIterator it(m_data, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QFileDevice::Permissions others =
                QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
            // Checks from both sides: group and others have neither read nor write access, and the
            // owner has both. A file the owner could not write would break the next save.
            QVERIFY2((info.permissions() & others) == 0, qPrintable(info.filePath()));
            QVERIFY2((info.permissions() & owner) == owner, qPrintable(info.filePath()));
            ++files;
        }
        QVERIFY(files >= 3); // key file, vault file, the photo
        for (const QString &folder : QStringList{m_data, m_data + u"/attachments"_s}) {
            const QFileDevice::Permissions mode = QFileInfo(folder).permissions();
            // For a folder, read access shows the names in it and execute access lets a user reach
            // the files, so both matter although the files are closed themselves.
            QVERIFY2((mode & (QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                              QFileDevice::ExeGroup)) == 0,
                     qPrintable(folder));
        }
    }

    void importCsvReportsRows()
    {
        makeVault();
        QFile csv(m_dir.filePath(u"memos-%1.csv"_s.arg(QFileInfo(m_data).fileName())));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        // Starts with a UTF-8 byte order mark, which must not become part of the first heading.
        // Rows count from the heading as row 1: "Mail" is row 2 and valid, row 3 has no title, and
        // row 4 has month 13.
        csv.write("\xEF\xBB\xBFtitle,content\nMail,box,pw\n,x\nBank,y,,13/1\n");
        csv.close();
        // A script that did not say --yes cannot have confirmed: the summary, and nothing imported.
        const auto before = snapshot(m_data);
        Result r = cli({u"import-csv"_s, csv.fileName()}, lines({kMaster}));
        // The file itself is acceptable; what is missing is the confirmation, so this ends as a
        // usage error that names the option to add.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.out.contains(u"3 rows · 1 valid · 2 errors\n"_s), qPrintable(r.out));
        QVERIFY(r.err.contains(u"--yes"_s));
        QCOMPARE(snapshot(m_data), before);

        r = cli({u"import-csv"_s, csv.fileName(), u"--yes"_s}, lines({kMaster}));
        // Rows with errors do not stop the import: the valid one goes in, the others are reported
        // with their number and reason, and the command still succeeds.
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(u"3 rows · 1 valid · 2 errors\n"_s), qPrintable(r.out));
        QVERIFY(r.out.contains(u"row 3: 제목이 비어 있습니다 / title empty"_s));
        QVERIFY(r.out.contains(u"row 4: 날짜 값 오류 (MM/DD): \"13/1\""_s));
        QVERIFY(r.out.endsWith(u"Imported 1 memo(s)\n"_s));
        QVERIFY(cli({u"ls"_s}, lines({kMaster})).out.contains(u"Mail"_s));
    }

    // Files that cannot be imported are refused before the master password is asked, with the
    // reason, and the vault stays as it was.
    void importCsvRefusesHostileFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        QByteArray binary(5000, '\0');
        // A small generator with a fixed start value, so the "random" bytes are the same in each
        // run. The arithmetic wraps at 32 bits, and the top byte is taken because the low bits of
        // such a generator repeat quickly.
        quint32 state = 777;
        for (char &byte : binary) {
            state = state * 1103515245u + 12345u;
            byte = char(state >> 24);
        }
        QTest::newRow("random binary") << binary << u"NUL"_s;
        // The length is given because the constructor for a plain C string would stop at the NUL
        // and leave it out of the test.
        QTest::newRow("NUL byte") << QByteArray("Mail,box,p\0w\n", 14) << u"NUL"_s;
        // FF FE marks little-endian UTF-16, and 00 DC is then the unit 0xDC00, the second half of
        // a surrogate pair without its first half.
        QTest::newRow("UTF-16 with a broken surrogate") << QByteArray("\xFF\xFE\x00\xDC", 4) << u"UTF-16"_s;
        // Small in bytes but twice the limit in rows, so a limit on the file size alone would not
        // catch it.
        QTest::newRow("huge row count") << QByteArray(200'000, '\n') << u"more than 100000 rows"_s;
    }
    void importCsvRefusesHostileFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        makeVault();
        QFile csv(m_dir.filePath(u"hostile-%1.csv"_s.arg(QFileInfo(m_data).fileName())));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(file);
        csv.close();
        const auto before = snapshot(m_data);
        // --yes is given, so what stops the import is the file and not a missing confirmation.
        const Result r = cli({u"import-csv"_s, csv.fileName(), u"--yes"_s}, lines({kMaster}));
        QCOMPARE(r.exitCode, 5);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        QVERIFY(!r.out.contains(u"Imported"_s));
        QCOMPARE(snapshot(m_data), before);
    }

    void importCsvReadsUtf16()
    {
        makeVault();
        const QString text = u"title,content,password\r\n메일,box,pw\r\n"_s;
        // The byte order mark FF FE announces that the low byte of each unit comes first.
        QByteArray bytes("\xFF\xFE");
        // Writes the units by hand in that order: "t" (0x0074) becomes 74 00, and "메" (0xBA54)
        // becomes 54 BA.
        for (const QChar c : text)
            bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        QFile csv(m_dir.filePath(u"utf16-%1.csv"_s.arg(QFileInfo(m_data).fileName())));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(bytes);
        csv.close();
        const Result r = cli({u"import-csv"_s, csv.fileName(), u"--yes"_s}, lines({kMaster}));
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.endsWith(u"Imported 1 memo(s)\n"_s), qPrintable(r.out));
        // The summary would also look right for a garbled title, so the text is read back from the
        // vault through the JSON export.
        const Result json = cli({u"export-json"_s}, lines({kMaster}));
        QVERIFY(json.out.contains(u"\"title\":\"메일\""_s));
        QVERIFY(json.out.contains(u"\"password\":\"pw\""_s));
    }

    // Each program's export through the tool: counts, duplicates on a second run, categories.
    void importReadsEachProgramsExport_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("title");
        // The text before the first "·" counts memos that would be added; duplicates and rows with
        // errors are counted apart and do not fail the import.
        QTest::newRow("Chrome") << u"chrome.csv"_s << u"3 new · 1 duplicates skipped · 1 rows with errors"_s
                                << u"shop.example.net"_s;
        QTest::newRow("Firefox") << u"firefox.csv"_s << u"2 new · 0 duplicates skipped · 0 rows with errors"_s
                                 << u"intranet.example.com"_s;
        QTest::newRow("Bitwarden CSV") << u"bitwarden.csv"_s << u"3 new · 0 duplicates skipped · 1 rows with errors"_s
                                       << u"Git server"_s;
        QTest::newRow("Bitwarden JSON") << u"bitwarden.json"_s << u"4 new · 0 duplicates skipped · 0 rows with errors"_s
                                        << u"bank.example.com"_s;
        QTest::newRow("KeePassXC") << u"keepassxc.csv"_s << u"3 new · 0 duplicates skipped · 0 rows with errors"_s
                                   << u"Old mail"_s;
    }
    void importReadsEachProgramsExport()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, counts);
        QFETCH(QString, title);
        makeVault();
        const QString file = QStringLiteral(ZEVRIN_TEST_DATA_DIR "/importer/") + fixture;
        // No --from is given, so the tool has to tell from the file which program wrote it.
        Result r = cli({u"import"_s, file, u"--yes"_s}, lines({kMaster}));
        QCOMPARE(r.exitCode, 0);
        // The added newline ties the counts to the end of their line, so nothing may follow them
        // there.
        QVERIFY2(r.out.contains(counts + u'\n'), qPrintable(r.out));
        QVERIFY(r.out.contains(u"Imported "_s));
        // The exported file still holds the passwords in plain text after the import, and the user
        // has to be told so.
        QVERIFY(r.out.contains(u"unencrypted"_s));
        QVERIFY(QFileInfo::exists(file)); // never deleted without asking
        QVERIFY(cli({u"ls"_s}, lines({kMaster})).out.contains(title));
        // The same file again: everything is a duplicate, nothing is imported.
        r = cli({u"import"_s, file, u"--yes"_s}, lines({kMaster}));
        QCOMPARE(r.exitCode, 0);
        // Running the import twice is harmless: the entries are recognised as already in the
        // vault, and the command ends with success.
        QVERIFY2(r.out.contains(u"0 new · "_s), qPrintable(r.out));
        QVERIFY(r.out.contains(u"Nothing to import"_s));
    }

    void importRefusesBadExports_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("reason");
        // --from names the program, so the refusal has to be about the encryption and not about an
        // unknown format.
        QTest::newRow("encrypted") << QByteArray(R"({"encrypted": true, "data": "2.x|y|z"})")
                                   << QStringList{u"--from"_s, u"bitwarden"_s} << u"encrypted"_s;
        // E9 begins a sequence of three bytes in UTF-8, but a comma follows it, so the text is
        // invalid; in Latin-1 the same byte would be an accented letter.
        QTest::newRow("not UTF-8") << QByteArray("name,url,username,password\nA,https://a.example,b\xE9,c\n")
                                   << QStringList{} << u"UTF-8"_s;
        QTest::newRow("broken JSON") << QByteArray(R"({"items": [{"type": 1,)") << QStringList{} << u"JSON"_s;
        // In the raw string the NUL is still a JSON escape, so the file holds no NUL byte. It
        // appears only once the JSON is parsed, and the check has to look at the parsed values
        // too.
        QTest::newRow("password with a NUL")
            << QByteArray(R"({"items": [{"type": 1, "name": "a", "login": {"password": "p\u0000w"}}]})")
            << QStringList{} << u"NUL"_s;
        // The headings fit none of the known programs, and the message has to name the option with
        // which the user can say which one it was.
        QTest::newRow("program cannot be told")
            << QByteArray("site,url,username,password,x\nA,b,c,d,e\n") << QStringList{} << u"--from"_s;
        // One MiB over the limit of 32.
        QTest::newRow("huge file") << QByteArray(33 * 1024 * 1024, ' ') << QStringList{} << u"larger than 32 MiB"_s;
    }
    void importRefusesBadExports()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, options);
        QFETCH(QString, reason);
        makeVault();
        // Named .json in all rows, also for those that hold CSV, so the reasons tested here have
        // to come from the content.
        QFile exported(m_dir.filePath(u"export-%1.json"_s.arg(QFileInfo(m_data).fileName())));
        QVERIFY(exported.open(QIODevice::WriteOnly));
        exported.write(file);
        exported.close();
        const auto before = snapshot(m_data);
        const Result r = cli(QStringList{u"import"_s, exported.fileName(), u"--yes"_s} + options, lines({kMaster}));
        QCOMPARE(r.exitCode, 5);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        QCOMPARE(snapshot(m_data), before);
    }

    void checkListsKindsNeverPasswords()
    {
        makeVault(); // "Example" with the password "site-secret"
        // Gives a second memo the password that makeVault() used, so both count as reused, which
        // makes two and not one.
        cli({u"add"_s, u"--title"_s, u"Twin"_s, u"--url"_s, u"twin.example"_s}, lines({kMaster, u"site-secret"_s}));
        const Result r = cli({u"check"_s}, lines({kMaster}));
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(u"Checked 2 memo(s): "_s), qPrintable(r.out));
        QVERIFY(r.out.contains(u"2 reused"_s));
        QVERIFY(r.out.contains(u"Twin\t"_s));
        QVERIFY(r.out.contains(u"reused"_s));
        // The report may name the memos and the kind of problem, but the shared password itself
        // must not show up, as such a list is easily copied or printed.
        QVERIFY(!r.out.contains(u"site-secret"_s));
    }

    // "> file" on a full disk: the output is cut short, and the tool must say so instead of
    // leaving a script with a truncated export that looks whole.
    void fullStandardOutputFails_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("needsVault");
        QTest::newRow("export-json") << QStringList{u"export-json"_s} << true;
        QTest::newRow("help") << QStringList{u"--help"_s} << false;
        QTest::newRow("version") << QStringList{u"--version"_s} << false;
    }
    void fullStandardOutputFails()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, needsVault);
        // On Linux writes to this device fail as if the disk were full; systems without it skip
        // the test.
        if (!QFileInfo::exists(u"/dev/full"_s))
            QSKIP("this system has no /dev/full");
        if (needsVault)
            QVERIFY(!makeVault().isEmpty());

        // Builds the process by hand because cli() reads standard output through a pipe, and here
        // it has to go to the device.
        args.prepend(m_data);
        args.prepend(u"--data-dir"_s);
        QProcess process;
        process.setStandardOutputFile(u"/dev/full"_s);
        process.start(QStringLiteral(ZEVRIN_CLI), args);
        QVERIFY(process.waitForStarted(10'000));
        process.write(lines({kMaster}).toUtf8());
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60'000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // A short text may stay in a buffer, so its write can fail as late as the final flush. The
        // tool has to check that as well before it reports success, also for --help and --version.
        QCOMPARE(process.exitCode(), 5);
        QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(u"cannot write to standard output"_s));
    }

    // A crash while the tool holds the data key must not leave it in a core file: the tool turns
    // core files off before it asks for the password, even when its parent allowed them.
    void noCoreFileWhileTheKeyIsHeld()
    {
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_CORE, &limit), 0);
        // A hard limit of 0 cannot be raised without privileges. The child would then show 0
        // whatever the tool does, and the test would prove nothing.
        if (limit.rlim_max == 0)
            QSKIP("core files are off for this whole session; nothing to turn off");

        QProcess process;
        // Runs in the child between fork and exec. Limits outlast exec, so the tool starts with
        // core files allowed as far as the hard limit permits, and a 0 seen later is its own
        // doing.
        process.setChildProcessModifier([] {
            rlimit allowed{};
            if (::getrlimit(RLIMIT_CORE, &allowed) == 0) {
                allowed.rlim_cur = allowed.rlim_max;
                ::setrlimit(RLIMIT_CORE, &allowed);
            }
        });
        // Started without cli(), which would send all answers at once: the tool has to be
        // inspected while it still waits for the password.
        process.start(QStringLiteral(ZEVRIN_CLI), {u"--data-dir"_s, m_data, u"init"_s, u"--hint"_s, kHint});
        QVERIFY(process.waitForStarted(10'000));
        // The tool now waits for the master password on its input.
        const QString limits = u"/proc/%1/limits"_s.arg(process.processId());
        // Finds the line of the core limit and folds its padding into single spaces, leaving the
        // name, the soft limit, the hard limit and the unit. If the file cannot be read it returns
        // an empty string, and the retry below goes on.
        auto coreLimit = [&] {
            QFile file(limits);
            if (!file.open(QIODevice::ReadOnly))
                return QString();
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (line.startsWith("Max core file size"))
                    return QString::fromLatin1(line.simplified());
            }
            return QString();
        };
        // Retried, because the tool may have started without having lowered the limit yet. Both
        // values have to be 0: with the hard limit left open, the soft one could be raised again.
        QTRY_COMPARE_WITH_TIMEOUT(coreLimit(), u"Max core file size 0 0 bytes"_s, 60'000);

        // The password is sent only after the limit has been seen, which proves the order: core
        // files are off before the tool has anything to derive a key from.
        process.write(lines({kMaster}).toUtf8());
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60'000));
        QCOMPARE(process.exitCode(), 0);
    }

    void helpListsTheExitCodes()
    {
        const Result r = cli({u"--help"_s});
        QCOMPARE(r.exitCode, 0);
        // The texts are matched together with their codes, so a number in the help that moves to
        // another meaning is noticed.
        for (const char *code : {"2  wrong master password", "3  no vault", "4  damaged", "6  the vault is in use"})
            QVERIFY2(r.out.contains(QLatin1String(code)), code);
    }

    void changesWaitWhileTheProgramRuns()
    {
        QVERIFY(!makeVault().isEmpty());
        // Holds the data folder from within the test process, as the running program would, until
        // the end of this function.
        SingleInstance program(m_data);
        QCOMPARE(program.start(), SingleInstance::Outcome::primary);
        // Taken after start(), so anything the running instance keeps in the folder is part of
        // both snapshots.
        const auto before = snapshot(m_data);

        Result r = cli({u"add"_s, u"--title"_s, u"x"_s}, lines({kMaster, u"pw"_s}));
        QCOMPARE(r.exitCode, 6);
        QVERIFY(r.err.contains(u"in use"_s));
        QCOMPARE(snapshot(m_data), before);

        // Reading is safe: the program replaces the vault file in one step.
        r = cli({u"ls"_s}, lines({kMaster}));
        QCOMPARE(r.exitCode, 0);
        // One memo, one line: the refused add has left nothing that a reader would see.
        QCOMPARE(r.out.count(u'\n'), 1);
    }

    void hostileTitlesCannotSteerTheTerminal()
    {
        QVERIFY(!makeVault().isEmpty());
        // ESC, "]0;", a text and BEL is the sequence by which many terminals change their window
        // title, and the tab would add a false column to the list.
        const Result add = cli({u"add"_s, u"--title"_s, u"evil\x1b]0;owned\x07\ttitle"_s}, lines({kMaster, QString()}));
        QCOMPARE(add.exitCode, 0);
        const Result r = cli({u"ls"_s}, lines({kMaster}));
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!r.out.contains(QChar(0x1b)));
        // ESC, BEL and tab each become one "?", which gives one before "]0;owned" and two after
        // it. The printable rest stays, so the user can still recognise the memo.
        QVERIFY(r.out.contains(u"evil?]0;owned??title"_s));
    }
};

// Runs without a graphical application, so the tests need no display. The moc output has to
// follow, as the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
