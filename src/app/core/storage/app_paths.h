#pragma once

#include <QString>

#include <functional>

namespace zevrin {

// Where the data folder lives. The folder is resolved once per run (moving the data of older
// versions out of the documents folder on the way) and shared by every caller; a failed
// resolution is not remembered, so the next call tries again. Safe to call from any thread.
// Every path is joined with "/" on every system.
class AppPaths
{
public:
    AppPaths() = delete;

    // The data folder, created if missing. Throws FileError when it cannot be found or created.
    [[nodiscard]] static QString root();
    [[nodiscard]] static QString vaultFile();
    [[nodiscard]] static QString keyfile();
    // The attachments folder, created (with missing parents) if it does not exist.
    [[nodiscard]] static QString attachmentsDir();
    // The encrypted file of one attachment. Throws FileError for an unsafe id.
    [[nodiscard]] static QString attachmentFile(const QString &id);
    // Ids come from the vault document or a backup file and become file names, so an id must be
    // one plain file name: not empty, not "." or "..", no path separator, drive colon or control
    // character, not ending in ".tmp" (the temporary file of another id) and not a Windows
    // device name.
    [[nodiscard]] static bool isSafeAttachmentId(const QString &id);
    // Throws FileError for an id that is not safe.
    static void checkAttachmentId(const QString &id);
    // Where older versions kept their data (not created). Empty when the system has no
    // documents folder.
    [[nodiscard]] static QString legacyRoot();
    // The folder of an older version that still holds a vault while the data folder holds one
    // too: it was left untouched (nothing is copied over a vault, and no vault is deleted), and
    // the user should be told where it is. Empty otherwise; known once root() has resolved.
    [[nodiscard]] static QString keptLegacyFolder();
    // Where the data folder belongs on this system (not created, no move).
    [[nodiscard]] static QString currentRootPath();

    // Factory reset: deletes the current, the legacy and the resolved data folder, trying all of
    // them even when one fails, and forgets the resolved root; then throws the last failure.
    static void wipeRoot();

    // Uses `folder` as the data folder instead of the user's (no move from the older location;
    // a wipe deletes only `folder`); empty goes back. For the command-line tool's --data-dir.
    static void setRootOverride(const QString &folder);

    // Test seams. Forgets the resolved root without deleting anything.
    static void resetForTests();
    struct TestHooks
    {
        // Runs at the start of every resolution, on the thread that performs it.
        std::function<void()> resolutionStarted;
        // Runs after the legacy folder was copied into `target`, before the copy is verified.
        std::function<void(const QString &target)> copied;
    };
    static void setTestHooks(TestHooks hooks);
    // Callers currently waiting for a resolution that another caller performs.
    [[nodiscard]] static int waitingCallersForTests();
};

} // namespace zevrin
