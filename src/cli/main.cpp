// zevrin-cli: the vault from a terminal or a script, without the program's windows.
#include "cli_error.h"
#include "vault_tool.h"

#include "base/log_categories.h"
#include "core/storage/app_paths.h"
#include "core/storage/temp_files.h"
#include "ports/process_hardening.h"
#include "zevrin_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <exception>

using namespace zevrin;
using namespace zevrin::cli;
using namespace Qt::StringLiterals;

namespace {

// Shown as it stands by --help; nothing here is generated from the parser. A new command, option
// or exit code therefore has to be written in this text as well as in the checks of main(), in
// VaultTool::run() and in ExitCode.
const char kHelp[] = R"(Usage: zevrin-cli [--data-dir DIR] COMMAND [OPTIONS]

Commands:
  init                 create a new vault: asks for a password hint and the master password
                       (twice at a terminal); --hint TEXT gives the hint
  ls                   list memos and archive entries: id, kind, title, last change (tab-separated)
  show ID              show one memo or archive entry, with its password
  add --title TITLE [--url URL] [--user LOGIN] [--note TEXT]
                       add a memo; its password is asked for (empty for none)
  passwd               change the master password
  export-json          write the decrypted vault document to standard output
  upcoming             every memo with an event date, soonest first: next occurrence (local time),
                       kind, calendar, title (tab-separated)
  suggest [--title TITLE] [--url URL]
                       a password from the vault's password rule for that site; asks for the
                       rule's base word when the rule does not store it
  backup FILE          write an encrypted backup of the vault (memos, archive, attachments) to FILE;
                       asks for the master password, then the backup password (twice at a terminal)
  restore FILE         replace the vault by the backup in FILE: asks for the master password, then
                       the backup password; in a data folder without a vault it asks only for the
                       backup password and sets the vault up from FILE (the backup password
                       becomes the master password, with no hint)
  import-csv FILE [--yes]
                       add one memo per row of a CSV file (UTF-8, UTF-16 with its byte-order mark,
                       or CP949; columns: title, content, password, month/day, year,
                       birthday/anniversary/expiry/repeat-expiry, solar/lunar); shows the number of
                       valid rows and the first row errors, then imports after "y" at a terminal;
                       --yes imports without asking (needed when standard input is not a terminal)
  import FILE [--from chrome|firefox|bitwarden|keepassxc|auto] [--yes]
                       add the logins of another program's password export: Chrome or Edge CSV,
                       Firefox CSV, Bitwarden CSV or unencrypted JSON, KeePassXC CSV; the program
                       is told by the file's columns or JSON shape (auto), or named with --from.
                       Shows the new memos, the duplicates skipped (same site, login and password
                       as a memo of the vault) and the rows with errors, then imports after "y" at
                       a terminal (or with --yes); folders and groups become categories. Afterwards
                       it offers, at a terminal, to delete the unencrypted export file
  check                the password check: memos whose password is weak, reused, reused from
                       another memo's history, older than a year, or empty (titles and kinds,
                       tab-separated; never a password)
  serve                browser access without the program: serves the Pasquet page and its API on
                       http://127.0.0.1:8787/pasquet for the vault in the data folder until
                       SIGINT (Ctrl+C) or SIGTERM; the browser unlocks with the master password

Options:
  --data-dir DIR       use the vault in DIR instead of the user's data folder
  --yes                import-csv, import: import without asking
  --from PROGRAM       import: the program that wrote the file (default auto)
  -h, --help           show this help
  -v, --version        show the version

Passwords are never taken from the command line. At a terminal they are asked for without echo;
otherwise each is read as one line from standard input, in the order asked: init reads the hint
(unless --hint is given) and the master password; ls, show, export-json, upcoming and suggest the master password
(suggest then the base word when the rule does not store it);
add the master password and the memo's password; passwd the current and the new master password;
backup the master password and the backup password; restore the master password (when there is a
vault) and the backup password; import-csv and import the master password (and, at a terminal, "y" to import); check the master
password.

Commands that change the vault (init, add, passwd, restore, import-csv, import, serve) refuse to run while the Zevrin program uses it.

Exit codes:
  0  success
  1  usage error (unknown command or option, missing argument, a password that breaks the rules,
     a backup FILE inside the data folder or the temporary folder)
  2  wrong master password (or wrong backup password for restore)
  3  no vault in the data folder (run 'zevrin-cli init')
  4  damaged vault file or key file; for restore, a file that is not a readable Zevrin backup
  5  other error (serve: port 8787 cannot be bound; import-csv: a file that cannot be imported,
     such as binary data, a file with NUL bytes or one of more than 100000 rows; import: also
     an export in another encoding than UTF-8, a damaged or encrypted export, or one whose
     program cannot be told, nothing imported)
  6  the vault is in use by the Zevrin program (or another zevrin-cli)
  7  show: no memo or archive entry has that ID
)";

// Freed memory is cleared from the start (hardenProcess), and what the allocator still keeps is
// cleared once the tool is done with the vault, after everything else of main() is gone.
struct HardenedProcess
{
    // The initializer runs when main() constructs the object, so the place of that object in
    // main() decides when the hardening takes effect.
    ProcessHardening hardening = hardenProcess();
    // Needed because the deleted copy constructor below keeps the compiler from supplying a
    // default one.
    HardenedProcess() = default;
    // Locals are destroyed in reverse order, so as the first object of main() this one goes last,
    // after the tool has locked the vault and the streams are gone.
    ~HardenedProcess() { hardening.freedMemory->release(); }
    // A copy would release the memory at its own end, while the first object is still in use.
    HardenedProcess(const HardenedProcess &) = delete;
    HardenedProcess &operator=(const HardenedProcess &) = delete;
};

// Only writes the message; the caller chooses the exit code. The endl flushes, so the line is out
// before the process ends.
void fail(QTextStream &err, const QString &message)
{
    err << "zevrin-cli: " << message << Qt::endl;
}

// Pushes everything written so far to standard output and tells whether all of it arrived. A
// failed write (a full disk under "> file", a closed pipe) must not pass for success: a script
// would keep a truncated export as if it were whole. The stream's error state is sticky, so one
// check at the end covers every write before it.
bool outputComplete(QTextStream &out)
{
    // Two buffers lie between a command and the file: this empties the text stream's into stdout,
    // and fflush() below empties the one of the C library.
    out.flush();
    const bool streamOk = out.status() == QTextStream::Ok;
    // fflush() reports only on this last push. If an earlier block of a long export failed and
    // nothing is left in the buffer, it can return 0, while ferror() still remembers the failure.
    const bool fileOk = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    return streamOk && fileOk;
}

// The last step of every successful path. With the output complete, ok stays 0; with a full disk
// the same call gives 5 and a message on standard error.
int finish(QTextStream &out, QTextStream &err, ExitCode code)
{
    if (!outputComplete(out)) {
        fail(err, u"cannot write to standard output: the output is incomplete"_s);
        return int(ExitCode::other);
    }
    return int(code);
}

} // namespace

// Goes from hardening through parsing and the checks of arguments and options to the folder
// overrides, and creates the tool only then. A usage error found here so ends the run before a
// password is asked for or a vault file is touched.
int main(int argc, char *argv[])
{
    // Before anything holds a key: a crash must not leave the data key in a core file.
    const HardenedProcess process;
    // Only remembered here and reported below, once the application exists and the filter rules
    // are installed. The reference stays valid because process lives until the end of main().
    const QString &dumpProblem = process.hardening.coreDumpProblem;
    QCoreApplication app(argc, argv);
    // The tool reports every failure itself in one line; the core's diagnostic log stays out of
    // its error output unless asked for with QT_LOGGING_RULES, which takes precedence.
    QLoggingCategory::setFilterRules(QStringLiteral("zevrin.*.warning=false\nzevrin.*.info=false"));
    // Logged, not treated as a failure: the command goes on even if core dumps could not be
    // switched off.
    if (!dumpProblem.isEmpty())
        qCWarning(lcCli, "Cannot disable core dumps: %s", qPrintable(dumpProblem));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEVRIN_VERSION_TEXT));
    // Declared before the tool, which keeps references to both streams, so they outlive it.
    QTextStream out(stdout);
    QTextStream err(stderr);

    // The options have empty descriptions because the help text is written by hand above. A value
    // name such as DIR is what makes an option take a value; --yes, --help and --version have none
    // and are plain switches.
    QCommandLineParser parser;
    const QCommandLineOption dataDir(u"data-dir"_s, {}, u"DIR"_s);
    const QCommandLineOption title(u"title"_s, {}, u"TITLE"_s);
    const QCommandLineOption url(u"url"_s, {}, u"URL"_s);
    const QCommandLineOption user(u"user"_s, {}, u"LOGIN"_s);
    const QCommandLineOption note(u"note"_s, {}, u"TEXT"_s);
    const QCommandLineOption hint(u"hint"_s, {}, u"TEXT"_s);
    const QCommandLineOption yes(u"yes"_s);
    const QCommandLineOption from(u"from"_s, {}, u"PROGRAM"_s);
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    parser.addOptions({dataDir, title, url, user, note, hint, yes, from, help, version});
    // parse() hands errors back, whereas process() would print them and exit by itself, without
    // running the destructors of main().
    if (!parser.parse(app.arguments())) {
        fail(err, parser.errorText());
        return int(ExitCode::usage);
    }
    // Tested before the command is looked at, so "zevrin-cli --help" works without one and
    // "zevrin-cli ls --help" shows the help instead of opening the vault.
    if (parser.isSet(help)) {
        out << kHelp;
        return finish(out, err, ExitCode::ok);
    }
    if (parser.isSet(version)) {
        out << "zevrin-cli " << QCoreApplication::applicationVersion() << Qt::endl;
        return finish(out, err, ExitCode::ok);
    }

    // Whatever is not an option, in the order given: "show 42" gives the command "show" and the
    // one argument "42".
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        fail(err, u"no command given (see zevrin-cli --help)"_s);
        return int(ExitCode::usage);
    }
    // An option that was not given has an empty value. That is enough for most fields, but init
    // must tell --hint "" from no hint at all, hence the separate hintGiven.
    Invocation invocation;
    invocation.command = positional.first();
    invocation.arguments = positional.mid(1);
    invocation.title = parser.value(title);
    invocation.url = parser.value(url);
    invocation.user = parser.value(user);
    invocation.note = parser.value(note);
    invocation.hint = parser.value(hint);
    invocation.hintGiven = parser.isSet(hint);
    invocation.yes = parser.isSet(yes);
    invocation.from = parser.value(from);

    const bool takesFile = invocation.command == u"backup" || invocation.command == u"restore" ||
                           invocation.command == u"import-csv" || invocation.command == u"import";
    // Only the upper limit is checked here: "ls x" has 1 argument where 0 are allowed and is
    // refused, while "show" without an id passes and is refused by VaultTool::show(). An unknown
    // command without arguments also passes, and run() names it.
    const int expectedArguments = (invocation.command == u"show" || takesFile) ? 1 : 0;
    if (invocation.arguments.size() > expectedArguments) {
        fail(err, u"too many arguments for %1"_s.arg(invocation.command));
        return int(ExitCode::usage);
    }
    // The list is tested first because first() must not be called on an empty one. An empty name,
    // as from an unset variable in a script, counts as a missing file.
    if (takesFile && (invocation.arguments.isEmpty() || invocation.arguments.first().isEmpty())) {
        fail(err, u"%1 needs a FILE (see zevrin-cli --help)"_s.arg(invocation.command));
        return int(ExitCode::usage);
    }
    // A misplaced option is refused, not ignored, so that nobody believes it had an effect. For
    // example "ls --title x" sets siteOptions while takesSite is false, and "suggest --user bob"
    // fails because only add takes a login. --data-dir is missing from these tests since it goes
    // with every command.
    const bool siteOptions = parser.isSet(title) || parser.isSet(url);
    const bool loginOptions = parser.isSet(user) || parser.isSet(note);
    const bool takesSite = invocation.command == u"add" || invocation.command == u"suggest";
    if ((siteOptions && !takesSite) || (loginOptions && invocation.command != u"add") ||
        (invocation.hintGiven && invocation.command != u"init") ||
        (invocation.yes && invocation.command != u"import-csv" && invocation.command != u"import") ||
        (parser.isSet(from) && invocation.command != u"import")) {
        fail(err, u"an option was given that %1 does not take (see zevrin-cli --help)"_s.arg(invocation.command));
        return int(ExitCode::usage);
    }

    // An empty value is refused because QDir takes an empty path for the current folder, and the
    // command would then work on whatever lies there.
    if (parser.isSet(dataDir)) {
        const QString folder = parser.value(dataDir);
        if (folder.isEmpty()) {
            fail(err, u"--data-dir needs a folder"_s);
            return int(ExitCode::usage);
        }
        // Has to come before the tool is created and uses the data folder. The path is made
        // absolute against the folder the command was started in.
        AppPaths::setRootOverride(QDir(folder).absolutePath());
    }
    // The vault controller wipes its folder of decrypted copies at start and at every lock. The
    // tool makes no such copies, and it must not wipe the ones the running program has open.
    QTemporaryDir privateTemp;
    // Without a folder of its own the tool would share the program's temporary copies, so it stops
    // here.
    if (!privateTemp.isValid()) {
        fail(err, u"cannot create a temporary folder: "_s + privateTemp.errorString());
        return int(ExitCode::other);
    }
    // privateTemp is declared outside the try block and so outlives the tool; its destructor
    // removes the folder when main() returns.
    TempFiles::setParentOverride(privateTemp.path());

    try {
        // Created inside the try block: when a command throws, the tool is destroyed and its vault
        // locked before a handler below prints the message.
        VaultTool tool(out, err);
        // Lent, not handed over: the process object still owns it and outlives the tool.
        tool.setFreedMemory(process.hardening.freedMemory.get());
        tool.run(invocation);
        return finish(out, err, ExitCode::ok);
    } catch (const CliError &error) {
        // Pushes out what the command had already written, so that it comes before the error line
        // when both go to the same terminal. The result is not checked here, because the command's
        // own exit code says more.
        out.flush();
        fail(err, error.message());
        return int(error.code());
    } catch (const std::exception &error) {
        // Errors that carry no exit code of their own, such as a failed save, end up here and all
        // become 5.
        out.flush();
        fail(err, QString::fromUtf8(error.what()));
        return int(ExitCode::other);
    }
}
