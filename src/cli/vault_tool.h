#pragma once

#include "cli_error.h"

#include "core/importer/csv_memo_importer.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>

namespace zevrin {
class FreedMemory;
}

namespace zevrin::cli {

// What one run of the tool was asked to do.
struct Invocation
{
    QString command;
    QStringList arguments; // after the command name
    QString title;
    QString url;
    QString user;
    QString note;
    QString hint;
    bool hintGiven = false;
    bool yes = false; // import without asking
    QString from;     // import: the program that wrote the file, or "auto"
};

// Runs the tool's commands against the vault of the data folder through the vault controller,
// exactly as the program would open and change it.
class VaultTool
{
public:
    VaultTool(QTextStream &out, QTextStream &err);
    ~VaultTool();

    // Throws CliError.
    void run(const Invocation &invocation);
    // Cleared when the last browser session of `serve` ends (none: nothing is).
    void setFreedMemory(FreedMemory *memory);

private:
    void init(const Invocation &invocation);
    void list();
    void show(const QString &id);
    void add(const Invocation &invocation);
    void changePassword();
    void exportJson();
    void upcoming();
    void suggest(const Invocation &invocation);
    void backup(const QString &file);
    void restore(const QString &file);
    void importCsv(const QString &file, bool yes);
    void importExport(const Invocation &invocation);
    // After an import from an export: the reminder that the file is unencrypted, and at a
    // terminal the offer to delete it.
    void offerToDelete(const QString &file, bool yes);
    void check();
    // Prints the summary of an import and tells whether to go on: "y" at a terminal, or `yes`.
    // Nothing to import, or no answer "y", gives false; a script without `yes` is refused.
    [[nodiscard]] bool confirmImport(const QStringList &summary, int count, bool yes);
    // The first row errors, as the window's confirmation shows them.
    static void appendRowErrors(QStringList &lines, const QList<RowError> &errors);
    static constexpr qsizetype kShownRowErrors = 20;
    void serve();

    // Opens the vault with the master password from the user; throws CliError for a wrong
    // password, a missing or damaged vault.
    void unlock();
    // The start-up checks, then a refusal unless a vault exists (and its key file reads).
    void requireVault();
    // Mutating commands hold the program's lock so the program and the tool never write in turns.
    void holdInstanceLock();
    [[nodiscard]] QString askNewMasterPassword();
    // Writes `bytes` (UTF-8) after what the output stream holds; a failed write marks the stream
    // as failed, as the stream's own failed writes do.
    void writeBytes(QByteArrayView bytes);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zevrin::cli
