/*
 * Carries out the commands of the terminal tool on the vault. run() picks one method by the
 * command's name; a command that changes the vault takes the instance lock before it opens or
 * creates it, and one that needs the decrypted data calls unlock() first. The controller's
 * asynchronous calls are waited for one after another, so a command runs straight through.
 * Expected failures leave as CliError with their exit code, and printable() keeps control
 * characters in titles and other stored texts from reaching the terminal.
 */
#include "vault_tool.h"

#include "core/password/password_suggester.h"

#include "memory_preferences_store.h"
#include "memory_secure_store.h"
#include "no_user_verifier.h"
#include "stop_signal.h"
#include "terminal.h"

#include "base/blocking_wait.h"
#include "core/backup/invalid_backup_exception.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/importer/csv_memo_importer.h"
#include "core/importer/export_importer.h"
#include "core/importer/import_plan.h"
#include "core/importer/import_text.h"
#include "core/password/password_check.h"
#include "core/storage/app_paths.h"
#include "core/storage/file_error.h"
#include "core/storage/program_folders.h"
#include "core/util/clock.h"
#include "core/util/single_instance.h"
#include "core/util/unlock_throttle.h"
#include "core/validation/validators.h"
#include "data/models/enum_names.h"
#include "data/models/format_error.h"
#include "data/models/utf8_text.h"
#include "state/pasquet_service.h"
#include "state/vault_controller.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <QStringList>

#include <algorithm>

namespace zevrin::cli {

namespace {

using namespace Qt::StringLiterals;

// Stored texts go to a terminal: control characters in them could move the cursor, rewrite
// earlier lines or change the terminal's settings, so they are shown as "?". Line breaks are
// kept only where a field may span lines.
bool replacedInOutput(char16_t u)
{
    // Covers the control characters below space and from 0x7f to 0x9f, the Unicode line and
    // paragraph separators, and the marks that change the direction of text, which could make a
    // title read differently from what is stored. Tab and line break fall in the first range too,
    // so a caller that wants to keep them must test for them first.
    return u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029 || (u >= 0x202a && u <= 0x202e) ||
           (u >= 0x2066 && u <= 0x2069);
}

// A line of `zevrin-cli ls`: id, kind, a title of a few words, time.
constexpr qsizetype kListLineReserve = 96;

// Without keepLineBreaks tabs and line breaks are replaced as well, which keeps the tab-separated
// lists to one line per entry: a title "a<tab>b" comes out as "a?b" and cannot add a column.
QString printable(const QString &text, bool keepLineBreaks = false)
{
    // Most texts have nothing to replace: they are passed on as they are, without a copy.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return replacedInOutput(c.unicode()); }))
        return text;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // These two cases must come before the general test, which also matches both characters.
        // The four spaces after a break set continued lines apart, so a note containing "password:
        // x" does not look like a field of its own.
        if (u == u'\n' && keepLineBreaks)
            result.append(u"\n    "_s);
        else if (u == u'\t' && keepLineBreaks)
            result.append(c);
        else if (replacedInOutput(u))
            result.append(u'?');
        else
            result.append(c);
    }
    return result;
}

// Grows the buffer to the longest the text can become, encodes straight into it and cuts off the
// unused rest. This avoids a temporary byte array for every piece.
void appendUtf8(QByteArray &out, QStringView text)
{
    // Kept as an offset because resize() may move the bytes; the pointer for encoding is taken
    // only afterwards.
    const qsizetype start = out.size();
    out.resize(start + utf8MaxLength(text.size()));
    char *const end = utf8Encode(text, out.data() + start);
    out.resize(end - out.constData());
}

// The switch has no default case, so a compiler can warn when a new kind of error is added without
// a text.
QString hintErrorText(HintError error)
{
    switch (error) {
    case HintError::empty:
        return u"please enter a password hint (--hint)"_s;
    case HintError::invalidChars:
        return u"the hint can't contain digits or symbols (letters only)"_s;
    case HintError::tooShortKo:
        return u"please make the hint at least 4 characters"_s;
    case HintError::tooShortEn:
        return u"please make the hint at least 6 characters"_s;
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// Blocks until the task has finished and gives its result. changePassword() and restore() rely on
// exceptions of the task coming out of this call, since they catch them around it.
template <typename T> T await(QCoro::Task<T> &&task)
{
    return blockingWait(std::move(task));
}

} // namespace

struct VaultTool::Private
{
    // Members are built in the order of their declaration, not of this list. The verifier must
    // therefore stand above biometric, and the stores and biometric above the controller that
    // receives them.
    Private(QTextStream &out, QTextStream &err)
        : out(out), err(err), biometric(verifier),
          controller(VaultController::Services{CryptoService::instance(), secureStore, preferences, biometric,
                                               Clock::system()})
    {}

    // Both streams belong to the caller and must outlive the tool.
    QTextStream &out;
    QTextStream &err;
    MemorySecureStore secureStore;
    MemoryPreferencesStore preferences;
    NoUserVerifier verifier;
    BiometricService biometric;
    VaultController controller;
    // Empty for commands that only read. It goes away with this struct, after the destructor of
    // VaultTool has locked the controller, so another program gets the folder only once this one
    // is done with the vault.
    std::unique_ptr<SingleInstance> instanceLock;
    // Not owned, and null until setFreedMemory() is called; only serve() passes it on.
    FreedMemory *freedMemory = nullptr;
};

VaultTool::VaultTool(QTextStream &out, QTextStream &err) : d(std::make_unique<Private>(out, err)) {}

void VaultTool::setFreedMemory(FreedMemory *memory)
{
    d->freedMemory = memory;
}

// Also runs when a command throws, as the stack of main() unwinds. The vault may not have been
// opened by then, hence the test.
VaultTool::~VaultTool()
{
    // Forget the data key and the decrypted vault before the process ends.
    if (d->controller.isOpen())
        d->controller.lock();
}

// Names are compared exactly, in lower case. A new command needs a branch here and, if it takes
// arguments or options, its rules in main(), which otherwise refuses them. value(0) gives an empty
// string when there is no argument, as with "show" alone.
void VaultTool::run(const Invocation &invocation)
{
    const QString &command = invocation.command;
    if (command == u"init")
        init(invocation);
    else if (command == u"ls")
        list();
    else if (command == u"show")
        show(invocation.arguments.value(0));
    else if (command == u"add")
        add(invocation);
    else if (command == u"passwd")
        changePassword();
    else if (command == u"export-json")
        exportJson();
    else if (command == u"upcoming")
        upcoming();
    else if (command == u"suggest")
        suggest(invocation);
    else if (command == u"backup")
        backup(invocation.arguments.value(0));
    else if (command == u"restore")
        restore(invocation.arguments.value(0));
    else if (command == u"import-csv")
        importCsv(invocation.arguments.value(0), invocation.yes);
    else if (command == u"import")
        importExport(invocation);
    else if (command == u"check")
        check();
    else if (command == u"serve")
        serve();
    else
        throw CliError(ExitCode::usage, u"unknown command '%1' (see zevrin-cli --help)"_s.arg(printable(command)));
}

// Call this before the vault is read: a state read earlier could be changed by the running program
// and then be overwritten by this tool's save. The lock is kept in the private data and so lasts
// until the tool is destroyed.
void VaultTool::holdInstanceLock()
{
    // The root already reflects --data-dir, so the lock concerns the folder this run works on.
    d->instanceLock = std::make_unique<SingleInstance>(AppPaths::root());
    if (!d->instanceLock->tryLockOnly())
        throw CliError(ExitCode::inUse,
                       u"the vault is in use by the Zevrin program or another zevrin-cli; close it and try again"_s);
}

// Loads the state of the data folder but does not open the vault. serve() and changePassword()
// call it directly because they go on without unlocking; the other commands reach it through
// unlock().
void VaultTool::requireVault()
{
    await(d->controller.bootstrap());
    if (!d->controller.errorText().isEmpty())
        throw CliError(ExitCode::other, u"cannot use the data folder: "_s + d->controller.errorText());

    // This status covers two situations, and the vault file tells them apart. A file without its
    // key means exit code 4, as setting up again would not bring the data back; no file means exit
    // code 3 and the advice to run init.
    if (d->controller.status() == AppStatus::needsSetup) {
        if (QFileInfo::exists(AppPaths::vaultFile()))
            throw CliError(
                ExitCode::damaged,
                u"the key file is missing from %1; the vault there cannot be opened"_s.arg(AppPaths::root()));
        throw CliError(ExitCode::noVault,
                       u"no vault in %1 (create one with 'zevrin-cli init')"_s.arg(AppPaths::root()));
    }
}

// Returns only with an open vault and throws in every other case, so callers can use the
// controller's vault right after it without a check.
void VaultTool::unlock()
{
    requireVault();
    auto password = Terminal::readSecret(u"Master password: "_s);
    if (!password)
        throw CliError(ExitCode::usage, u"no master password given"_s);
    const UnlockResult result = await(d->controller.unlockWithPassword(*password));
    switch (result.outcome) {
    case UnlockOutcome::opened:
        return;
    case UnlockOutcome::wrongPassword:
        throw CliError(ExitCode::wrongPassword, u"wrong master password"_s);
    // Shares exit code 2 with a wrong password, so a script that must tell the two apart has only
    // the message to go by.
    case UnlockOutcome::throttled:
        throw CliError(ExitCode::wrongPassword, u"too many wrong passwords; wait and try again"_s);
    case UnlockOutcome::keyFileMissing:
        throw CliError(ExitCode::damaged,
                       u"the key file %1 is missing; the vault there cannot be opened"_s.arg(AppPaths::keyfile()));
    case UnlockOutcome::keyFileDamaged:
        throw CliError(ExitCode::damaged, u"the key file %1 is damaged: %2"_s.arg(AppPaths::keyfile(), result.detail));
    case UnlockOutcome::vaultDamaged:
        throw CliError(ExitCode::damaged,
                       u"the vault file %1 is damaged: %2"_s.arg(AppPaths::vaultFile(), result.detail));
    // Leaves the switch for the throw below it, which also catches any value the switch does not
    // know.
    case UnlockOutcome::interrupted:
        break;
    }
    throw CliError(ExitCode::other, u"the vault was closed while it was being opened"_s);
}

// Gives back only a password that follows the rules and, at a terminal, was typed the same way
// twice. init() and changePassword() share it.
QString VaultTool::askNewMasterPassword()
{
    auto password = Terminal::readSecret(u"New master password: "_s);
    if (!password)
        throw CliError(ExitCode::usage, u"no new master password given"_s);
    // Comes before the repetition, so a password that breaks the rules does not have to be typed
    // again to be refused.
    if (!Validators::pwRules(*password).allHold())
        throw CliError(ExitCode::usage,
                       u"the master password needs at least 8 characters with upper and lower case letters, a "
                       u"number and a symbol !@#$%^&*(), and no other characters"_s);
    // A script has no typing mistakes to catch; a person at the terminal types it twice.
    if (Terminal::inputIsTerminal()) {
        const auto again = Terminal::readSecret(u"Repeat the new master password: "_s);
        if (!again || *again != *password)
            throw CliError(ExitCode::usage, u"the two passwords do not match"_s);
    }
    return *password;
}

// Takes the lock and checks the folder before it asks anything, and writes nothing until the hint
// and the password have both been accepted.
void VaultTool::init(const Invocation &invocation)
{
    holdInstanceLock();
    await(d->controller.bootstrap());
    if (!d->controller.errorText().isEmpty())
        throw CliError(ExitCode::other, u"cannot use the data folder: "_s + d->controller.errorText());
    if (d->controller.status() != AppStatus::needsSetup)
        throw CliError(ExitCode::other, u"a vault already exists in %1"_s.arg(AppPaths::root()));
    // A new key could never open the vault file that is there, and the first save would replace it.
    if (QFileInfo::exists(AppPaths::vaultFile()))
        throw CliError(ExitCode::damaged,
                       u"%1 holds a vault file without its key file; move it away before creating a new vault"_s.arg(
                           AppPaths::root()));

    // An empty --hint "" counts as given: it goes to the check below and is not replaced by a
    // question.
    QString hint = invocation.hint;
    if (!invocation.hintGiven) {
        // Asked first so that a refused hint does not cost the user the password typing.
        const auto typed = Terminal::readLine(u"Password hint (letters only, shown when unlocking): "_s);
        // If the input has ended, the hint is taken as empty and goes through the same check as a
        // typed one.
        hint = typed.value_or(QString());
    }
    if (const auto error = Validators::passwordHint(hint))
        throw CliError(ExitCode::usage, hintErrorText(*error));
    const QString password = askNewMasterPassword();

    // Spaces at the ends of the hint are dropped only here; the check above saw the text as given.
    await(d->controller.setupMasterPassword(password, hint.trimmed()));
    d->out << "Created a new vault in " << AppPaths::root() << Qt::endl;
}

void VaultTool::upcoming()
{
    unlock();
    // The schedule's own list: every memo with an event date, by its next occurrence.
    for (const ScheduleItem &item : d->controller.scheduleItems()) {
        // The table is indexed by the number of the enum value, so its order must follow
        // EventKind. A string_view need not end in a zero byte, which is why the length is passed
        // along below.
        const std::string_view kind = EnumNames<EventKind>::names[static_cast<std::size_t>(item.kind)];
        d->out << item.date.toString(Qt::ISODate) << '\t' << QLatin1StringView(kind.data(), qsizetype(kind.size()))
               << '\t' << (item.isLunar ? "lunar" : "solar") << '\t' << printable(item.title) << '\n';
    }
    d->out.flush();
}

void VaultTool::suggest(const Invocation &invocation)
{
    // Checked before unlock(), so that a missing option does not cost the user the master
    // password.
    if (invocation.title.isEmpty() && invocation.url.isEmpty())
        throw CliError(ExitCode::usage, u"suggest needs --title TITLE and/or --url URL"_s);
    unlock();
    // Refers into the controller's open vault and is valid only while that stays open and
    // unchanged, as it does in this method.
    const std::optional<PasswordRule> &rule = d->controller.vault().passwordRule;
    if (!rule || !rule->isDefined())
        throw CliError(ExitCode::other, u"the vault has no password rule yet; set one up in Zevrin first"_s);
    // Stays none when the rule stores its base word, and the generator is then given no word from
    // outside.
    std::optional<QString> baseWord;
    if (!rule->storeBase) {
        // The rule keeps its base word out of the vault, so it has to come from the user each time.
        baseWord = Terminal::readSecret(u"Base word of your password rule: "_s);
        if (!baseWord || baseWord->isEmpty())
            throw CliError(ExitCode::usage, u"the rule does not store its base word; none was given"_s);
    }
    const SuggestContext context =
        SuggestContext::fromEntry(invocation.title, invocation.url, std::nullopt, std::nullopt, Clock::system());
    // The password stands alone on its line, and prompts go to standard error, so a script can
    // take the output as it is.
    d->out << PasswordSuggester::generate(*rule, context, baseWord).password << Qt::endl;
}

void VaultTool::list()
{
    unlock();
    // A reference, so the whole vault is not copied for a listing.
    const Vault &vault = d->controller.vault();
    // The lines are written as UTF-8 in one piece: a piece at a time, the stream's own work for each
    // piece cost more than the lines themselves.
    QByteArray lines;
    // Only an estimate to save reallocations: 10 memos and 2 archive entries reserve 12 times 96,
    // or 1152 bytes. Longer titles just make the array grow.
    lines.reserve((vault.passwords.size() + vault.archives.size()) * kListLineReserve);
    // Builds one line of four columns. Id and title go through printable(), so neither can bring
    // in a tab or a line break of its own.
    const auto appendLine = [&lines](const QString &id, std::string_view kind, const QString &title,
                                     const Timestamp &updatedAt) {
        appendUtf8(lines, printable(id));
        lines.append('\t').append(kind.data(), qsizetype(kind.size())).append('\t');
        appendUtf8(lines, printable(title));
        lines.append('\t');
        appendUtf8(lines, updatedAt.toIsoString());
        lines.append('\n');
    };
    // All memos come first, then all archive entries, each group in the order the vault keeps it.
    for (const PasswordEntry &memo : vault.passwords)
        appendLine(memo.id, "memo", memo.title, memo.updatedAt);
    for (const ArchiveEntry &entry : vault.archives)
        appendLine(entry.id, "archive", entry.title, entry.updatedAt);
    writeBytes(lines);
    d->out.flush();
}

void VaultTool::show(const QString &id)
{
    if (id.isEmpty())
        throw CliError(ExitCode::usage, u"show needs the id of a memo or archive entry (see zevrin-cli ls)"_s);
    unlock();
    QTextStream &out = d->out;
    // An empty value prints no line at all, so a reader of the output must take a missing field
    // for an empty one. Only the note and the description may span lines.
    const auto field = [&out](const char *name, const QString &value, bool multiLine = false) {
        if (!value.isEmpty())
            out << name << ": " << printable(value, multiLine) << '\n';
    };
    // Lists name and size only; the contents of an attachment are not written.
    const auto attachments = [&out](const QList<Attachment> &list) {
        for (const Attachment &attachment : list)
            out << "attachment: " << printable(attachment.fileName) << " (" << attachment.sizeBytes << " bytes)\n";
    };
    // Gives an empty name when no category is found, and field() then leaves the line out.
    const auto categoryName = [this](const std::optional<QString> &categoryId) {
        const auto category = d->controller.categoryById(categoryId);
        return category ? category->name : QString();
    };

    // Memos are searched first and archive entries only when no memo has the id.
    if (const auto memo = d->controller.passwordById(id)) {
        field("id", memo->id);
        field("kind", u"memo"_s);
        field("title", memo->title);
        field("site", memo->url);
        field("user", memo->userId);
        field("password", memo->password);
        field("category", categoryName(memo->categoryId));
        field("note", memo->note, true);
        attachments(memo->attachments);
        field("created", memo->createdAt.toIsoString());
        field("updated", memo->updatedAt.toIsoString());
    } else if (const auto entry = d->controller.archiveById(id)) {
        field("id", entry->id);
        field("kind", u"archive"_s);
        field("title", entry->title);
        field("category", categoryName(entry->categoryId));
        field("description", entry->description, true);
        attachments(entry->attachments);
        field("created", entry->createdAt.toIsoString());
        field("updated", entry->updatedAt.toIsoString());
    } else {
        throw CliError(ExitCode::notFound, u"no memo or archive entry with the id %1"_s.arg(printable(id)));
    }
    out.flush();
}

void VaultTool::add(const Invocation &invocation)
{
    // Trimmed before the test, so a title of spaces is refused, and before the lock and the master
    // password are needed.
    const QString title = invocation.title.trimmed();
    if (title.isEmpty())
        throw CliError(ExitCode::usage, u"add needs a title (--title)"_s);
    holdInstanceLock();
    unlock();

    // The end of the input counts as "no password": a script that sends only the master password
    // gets a memo without one.
    auto password = Terminal::readSecret(u"Password to keep in the memo (empty for none): "_s).value_or(QString());
    // An empty password is not asked for twice, since there is nothing to mistype.
    if (!password.isEmpty() && Terminal::inputIsTerminal()) {
        const auto again = Terminal::readSecret(u"Repeat the password: "_s);
        if (!again || *again != password)
            throw CliError(ExitCode::usage, u"the two passwords do not match"_s);
    }
    PasswordEntry memo = PasswordEntry::create(title, invocation.note, password, Clock::system().timestamp());
    memo.userId = invocation.user;
    memo.url = invocation.url;
    // Waits until the controller has finished, so the id below is printed only if no exception
    // came out of the change.
    await(d->controller.upsertPassword(memo));
    // The id is the only output, ready to be passed to "show".
    d->out << memo.id << Qt::endl;
}

// Uses requireVault() and not unlock(): the controller checks the current password itself, and
// this method reads nothing from the vault.
void VaultTool::changePassword()
{
    holdInstanceLock();
    requireVault();
    const auto current = Terminal::readSecret(u"Current master password: "_s);
    if (!current)
        throw CliError(ExitCode::usage, u"no master password given"_s);
    // Checked before the new one is asked for, so a typing mistake is found at once.
    if (!await(d->controller.verifyMasterPassword(*current)))
        throw CliError(ExitCode::wrongPassword, u"wrong master password"_s);
    const QString next = askNewMasterPassword();
    // A failure to decrypt during the change gets the same exit code as the check above, instead
    // of ending as a general error in main().
    try {
        await(d->controller.changeMasterPassword(*current, next));
    } catch (const DecryptionException &) {
        throw CliError(ExitCode::wrongPassword, u"wrong master password"_s);
    }
    d->out << "Master password changed" << Qt::endl;
}

void VaultTool::exportJson()
{
    unlock();
    // Goes to standard error, so "export-json > file" leaves only the JSON in the file while the
    // user still sees the warning.
    d->err << "zevrin-cli: warning: this output holds every password of the vault in plain text; "
              "keep it away from others and delete it when done"
           << Qt::endl;
    // Written as the bytes they are, without a detour through UTF-16 text.
    writeBytes(d->controller.vault().toJsonBytes());
    d->out << Qt::endl;
}

// Writes UTF-8 bytes past the text stream's encoder, straight to its device. The flush comes first
// because text still waiting in the stream would otherwise appear after these bytes.
void VaultTool::writeBytes(QByteArrayView bytes)
{
    d->out.flush();
    // A text stream that writes into a string has no device; the bytes are then decoded and
    // written as text.
    QIODevice *const device = d->out.device();
    if (!device) {
        d->out << QString::fromUtf8(bytes);
        return;
    }
    // A short write is recorded in the stream's status, where finish() in main() finds it and
    // turns the run into exit code 5. Without this a truncated export would pass as complete.
    if (device->write(bytes.data(), bytes.size()) != bytes.size())
        d->out.setStatus(QTextStream::WriteFailed);
}

void VaultTool::backup(const QString &file)
{
    // Made absolute first, so a relative name given while standing in the data folder is
    // recognised by the test below.
    const QString path = QFileInfo(file).absoluteFilePath();
    // The data folder is the vault's own: a backup there could replace "vault.enc" or the key
    // file, and a restore or reset takes it away. The private temporary folder is wiped.
    if (ProgramFolders::holds(path))
        throw CliError(
            ExitCode::usage,
            u"%1 is inside the data folder or the temporary folder; write the backup elsewhere"_s.arg(printable(path)));
    unlock();
    // An empty password is refused like a missing one, so no backup is written without a password.
    const auto passphrase = Terminal::readSecret(u"Backup password: "_s);
    if (!passphrase || passphrase->isEmpty())
        throw CliError(ExitCode::usage, u"no backup password given"_s);
    // Asked twice because a mistyped backup password would show only when the backup is needed.
    if (Terminal::inputIsTerminal()) {
        const auto again = Terminal::readSecret(u"Repeat the backup password: "_s);
        if (!again || *again != *passphrase)
            throw CliError(ExitCode::usage, u"the two passwords do not match"_s);
    }
    await(d->controller.exportBackupTo(*passphrase, path));
    d->out << "Backup written to " << printable(path) << Qt::endl;
}

// Works in two ways: an existing vault is unlocked first and then replaced, while an empty data
// folder is set up from the backup. Both share the question for the backup password and the
// handling of errors.
void VaultTool::restore(const QString &file)
{
    const QFileInfo source(file);
    // Refuses a folder as well as a missing file, before the lock is taken or a password is asked
    // for.
    if (!source.isFile())
        throw CliError(ExitCode::other, u"cannot read %1: no such file"_s.arg(printable(file)));
    holdInstanceLock();
    await(d->controller.bootstrap());
    if (!d->controller.errorText().isEmpty())
        throw CliError(ExitCode::other, u"cannot use the data folder: "_s + d->controller.errorText());
    // Remembered now, because the restore itself changes the status it is read from.
    const bool setup = d->controller.status() == AppStatus::needsSetup;
    if (setup && QFileInfo::exists(AppPaths::vaultFile()))
        throw CliError(ExitCode::damaged,
                       u"the key file is missing from %1; the vault there cannot be opened"_s.arg(AppPaths::root()));
    if (!setup)
        unlock();
    const auto passphrase = Terminal::readSecret(u"Backup password: "_s);
    if (!passphrase)
        throw CliError(ExitCode::usage, u"no backup password given"_s);
    // Only the restore stands inside, so a DecryptionException here is about the backup password;
    // a wrong master password has already been reported by unlock().
    try {
        if (setup)
            await(d->controller.setupAndRestoreFile(source.absoluteFilePath(), *passphrase));
        else
            await(d->controller.restoreBackupFile(source.absoluteFilePath(), *passphrase));
    } catch (const DecryptionException &) {
        throw CliError(ExitCode::wrongPassword, u"wrong backup password"_s);
    } catch (const InvalidBackupException &error) {
        throw CliError(ExitCode::damaged, error.message());
    } catch (const FormatError &error) {
        // A file that calls itself a backup but is malformed (a member missing, bad Base64, cut
        // short): as unreadable as any other, and nothing was changed.
        throw CliError(ExitCode::damaged,
                       u"%1 is not a readable Zevrin backup: %2"_s.arg(printable(file), error.message()));
    }
    // Read after the restore, so these are the counts of the restored vault and not of the one it
    // replaced.
    const qsizetype memos = d->controller.vault().passwords.size();
    const qsizetype entries = d->controller.vault().archives.size();
    d->out << "Restored " << memos << (memos == 1 ? " memo and " : " memos and ") << entries
           << (entries == 1 ? " archive entry from " : " archive entries from ") << printable(file) << Qt::endl;
}

void VaultTool::importCsv(const QString &file, bool yes)
{
    holdInstanceLock();
    // The file first: one that cannot be imported is refused before the master password is asked.
    ImportReport report;
    // Parsing needs nothing from the vault, which is what lets it come before unlock().
    try {
        report = CsvMemoImporter::parse(CsvMemoImporter::readFile(file), Clock::system().timestamp());
    } catch (const ImportError &error) {
        throw CliError(ExitCode::other, u"could not read the CSV file: "_s + error.message());
    }
    unlock();
    // Covers a file without any rows and ends as a success. A file with errors but no valid row
    // goes on, so that its errors are shown before confirmImport() finds nothing to import.
    if (report.memos.isEmpty() && report.errors.isEmpty()) {
        d->out << "No valid rows to import" << Qt::endl;
        return;
    }
    // With 7 good rows and 2 bad ones the summary says "9 rows · 7 valid · 2 errors". Bad rows do
    // not stop the import of the good ones.
    const int valid = int(report.memos.size());
    const int errors = int(report.errors.size());
    QStringList lines;
    lines << printable(QFileInfo(file).fileName());
    lines << u"%1 rows · %2 valid · %3 errors"_s.arg(valid + errors).arg(valid).arg(errors);
    appendRowErrors(lines, report.errors);
    if (report.readAsCp949 && report.unreadableCharacters > 0)
        lines << u"The file is not UTF-8; it was read as CP949 and %1 character(s) could not be read and appear "
                 u"as \uFFFD."_s.arg(report.unreadableCharacters);
    lines << u"The CSV may contain plaintext passwords. Securely delete the source file after import."_s;
    if (!confirmImport(lines, valid, yes))
        return;
    // The count comes from the controller and is what gets reported, not the number of valid rows.
    const int count = await(d->controller.importPasswords(report.memos));
    d->out << "Imported " << count << " memo(s)" << Qt::endl;
}

void VaultTool::importExport(const Invocation &invocation)
{
    const QString file = invocation.arguments.value(0);
    // None stands for auto. Names are compared exactly, and an unknown one is refused before the
    // lock is taken or the file is read.
    std::optional<ExportFormat> format;
    const QString from = invocation.from.isEmpty() ? u"auto"_s : invocation.from;
    if (from == u"chrome")
        format = ExportFormat::chromeCsv;
    else if (from == u"firefox")
        format = ExportFormat::firefoxCsv;
    else if (from == u"bitwarden")
        format = ExportFormat::bitwardenCsv; // its JSON is told apart by the content
    else if (from == u"keepassxc")
        format = ExportFormat::keepassxcCsv;
    else if (from != u"auto")
        throw CliError(ExitCode::usage, u"--from takes chrome, firefox, bitwarden, keepassxc or auto"_s);
    holdInstanceLock();
    ExportReport report;
    try {
        const QByteArray bytes = ImportText::readFile(file, ExportImporter::kMaxFileBytes);
        if (!format) {
            // No guess at all is left to the reading, which names the reason (encoding, format).
            const FormatGuess guess = ExportImporter::detect(bytes);
            if (guess.format && !guess.sure)
                throw CliError(
                    ExitCode::other,
                    u"cannot tell which program wrote %1 (it looks like %2); name it with --from "
                    u"chrome|firefox|bitwarden|keepassxc"_s.arg(printable(file), exportFormatTitle(*guess.format)));
            format = guess.format;
        }
        report = ExportImporter::parse(bytes, format, Clock::system().timestamp());
    } catch (const ImportError &error) {
        throw CliError(ExitCode::other, u"could not import %1: "_s.arg(printable(file)) + error.message());
    }
    unlock();
    // Needs the open vault, because new memos are compared with those already there; so it has to
    // follow unlock().
    const ImportPlan plan = ImportPlan::make(report.memos, d->controller.vault());
    QStringList lines;
    lines << u"%1 (%2)"_s.arg(printable(QFileInfo(file).fileName()), exportFormatTitle(report.format));
    lines << u"%1 new · %2 duplicates skipped · %3 rows with errors"_s.arg(plan.memos.size())
                 .arg(plan.duplicates)
                 .arg(report.errors.size());
    if (report.cardsAsNotes > 0 || report.identitiesAsNotes > 0)
        lines << u"%1 card(s) and %2 identity(ies) are imported as memos whose notes list their fields"_s
                     .arg(report.cardsAsNotes)
                     .arg(report.identitiesAsNotes);
    if (!plan.newCategories.isEmpty()) {
        QStringList names;
        for (const MemoCategory &category : plan.newCategories)
            names << printable(category.name);
        lines << u"New categories: "_s + names.join(u", "_s);
    }
    appendRowErrors(lines, report.errors);
    lines << u"The export file holds your passwords unencrypted. Delete it after the import."_s;
    // Counts the memos left after the duplicates are dropped. Importing the same file a second
    // time can thus come to 0, and the method ends here without the offer to delete the file.
    if (!confirmImport(lines, int(plan.memos.size()), invocation.yes))
        return;
    // The new categories go along in the same call, as the memos of the plan may belong to them.
    const int count = await(d->controller.importPasswords(plan.memos, plan.newCategories));
    d->out << "Imported " << count << " memo(s)" << Qt::endl;
    // Comes last, so the file is offered for deletion only after its logins have been imported.
    offerToDelete(file, invocation.yes);
}

void VaultTool::offerToDelete(const QString &file, bool yes)
{
    // Overwriting before deleting does not reach the old blocks on SSDs and copy-on-write file
    // systems, so only deleting is offered, and said to be what it is.
    const QString reminder = u"%1 holds your passwords unencrypted. Overwriting it before deleting is not "
                             u"reliable on modern disks (SSDs, copy-on-write file systems), so only deleting it "
                             u"is offered; empty the trash or backups that hold a copy as well."_s.arg(printable(file));
    d->out << reminder << Qt::endl;
    // The reminder above is shown in any case, but a file is deleted only after a person has
    // answered. --yes agrees to the import alone and so skips the question.
    if (yes || !Terminal::inputIsTerminal())
        return;
    const auto answer = Terminal::readLine(u"Delete %1 now? [y/N] "_s.arg(printable(file)));
    // Only "y" or "Y" deletes, with spaces around it allowed. Anything else, including the end of
    // the input, keeps the file.
    if (!answer || (answer->trimmed() != u"y"_s && answer->trimmed() != u"Y"_s))
        return;
    QFile exported(file);
    // The import stands even when this fails; the message says so, since the exit code 5 alone
    // would suggest otherwise.
    if (!exported.remove())
        throw CliError(ExitCode::other,
                       u"imported, but %1 could not be deleted: "_s.arg(printable(file)) + exported.errorString());
    d->out << "Deleted " << printable(file) << Qt::endl;
}

void VaultTool::check()
{
    unlock();
    // The current time is passed in so that the age of the passwords can be judged.
    const PasswordCheckReport report = PasswordCheck::run(d->controller.vault().passwords, Clock::system().timestamp());
    d->out << "Checked " << report.checked << " memo(s): " << report.weak << " weak · " << report.reused << " reused · "
           << report.reusedFromHistory << " reused from history · " << report.old << " old · " << report.empty
           << " empty" << Qt::endl;
    // The order here is the order of the kinds in each output line, and the names are what scripts
    // read. An issue without an entry would leave no trace in the output.
    static const std::pair<PasswordIssue, const char *> kNames[] = {
        {PasswordIssue::weak, "weak"},
        {PasswordIssue::reused, "reused"},
        {PasswordIssue::reusedFromHistory, "reused-from-history"},
        {PasswordIssue::old, "old"},
        {PasswordIssue::empty, "empty"},
    };
    // A memo with two problems gives one line, such as "Mail", a tab and "weak,reused". The
    // password itself is never written.
    for (const PasswordCheckRow &row : report.rows) {
        QStringList kinds;
        for (const auto &[issue, name] : kNames) {
            if (row.has(issue))
                kinds << QString::fromLatin1(name);
        }
        d->out << printable(row.title) << '\t' << kinds.join(u',') << Qt::endl;
    }
}

void VaultTool::appendRowErrors(QStringList &lines, const QList<RowError> &errors)
{
    // Without errors not even the heading is added.
    if (errors.isEmpty())
        return;
    lines << u"Errors:"_s;
    // Shows at most kShownRowErrors lines, so a large broken file does not flood the terminal.
    // With 3 errors above that limit the list ends in "... and 3 more". Messages may quote the
    // file and therefore go through printable().
    for (qsizetype i = 0; i < std::min<qsizetype>(errors.size(), kShownRowErrors); ++i)
        lines << u"  row %1: %2"_s.arg(errors[i].row).arg(printable(errors[i].message));
    if (errors.size() > kShownRowErrors)
        lines << u"  ... and %1 more"_s.arg(errors.size() - kShownRowErrors);
}

// True means go on with the import. False is a quiet end with exit code 0, when there is nothing
// to import or the user declines; a missing confirmation in a script is an error and throws.
bool VaultTool::confirmImport(const QStringList &summary, int count, bool yes)
{
    // Printed even with --yes, so the output of a script also records skipped rows and errors.
    for (const QString &line : summary)
        d->out << line << Qt::endl;
    // Stands before the test for a terminal, so a script with nothing to import succeeds without
    // --yes.
    if (count == 0) {
        d->out << "Nothing to import" << Qt::endl;
        return false;
    }
    if (yes)
        return true;
    // A script cannot have read the summary: it must say --yes to import without a person.
    if (!Terminal::inputIsTerminal())
        throw CliError(ExitCode::usage, u"nothing imported: confirm at a terminal, or run again with --yes"_s);
    const auto answer = Terminal::readLine(u"Import %1 memo(s)? [y/N] "_s.arg(count));
    // Declining is the default: an empty answer or the end of the input imports nothing.
    if (!answer || (answer->trimmed() != u"y"_s && answer->trimmed() != u"Y"_s)) {
        d->out << "Nothing imported" << Qt::endl;
        return false;
    }
    return true;
}

void VaultTool::serve()
{
    // Served memos are changed in the vault file; the program must not write it at the same time.
    holdInstanceLock();
    // Leaves the vault locked, since the master password comes from the browser and not from this
    // terminal.
    requireVault();
    // The service works on the tool's own controller and stores. As a local it is destroyed before
    // them.
    PasquetService service(PasquetService::Services{
        .vault = d->controller,
        .crypto = CryptoService::instance(),
        .secureStore = d->secureStore,
        .preferences = d->preferences,
        .throttle = UnlockThrottle::shared(),
        .clock = Clock::system(),
    });
    // Handed over before start(), so it is in place when the first request arrives.
    service.setFreedMemory(d->freedMemory);
    if (!service.start())
        throw CliError(ExitCode::other,
                       u"port 8787 is unavailable; another program (or Zevrin's browser access) may be using it"_s);
    // Printed only once the service has started, and flushed at once, so a script can wait for
    // this line before it connects.
    d->out << "Serving " << PasquetService::kAddress << " (Ctrl+C to stop)" << Qt::endl;
    QEventLoop loop;
    StopSignal stop;
    QObject::connect(&stop, &StopSignal::stopRequested, &loop, &QEventLoop::quit);
    // Blocks here while requests are handled on this event loop, until SIGINT or SIGTERM arrives
    // as stopRequested and quits it.
    loop.exec();
    // Serving ends before the method returns; the destructor of the tool then locks the vault and
    // releases the instance lock.
    service.stop();
    d->out << "Stopped." << Qt::endl;
}

} // namespace zevrin::cli
