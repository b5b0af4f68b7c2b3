#pragma once

#include <QHash>
#include <QString>

namespace zevrin {

// Gives every exported attachment a file-system-safe name that is unique (ignoring letter case)
// among the files already in the target folder and the names handed out in this run.
// One namer per export run.
class AttachmentExportNamer
{
public:
    static constexpr int kMaxNameBytes = 200;      // UTF-8 bytes, before a " (n)" suffix
    static constexpr int kMaxExtensionLength = 12; // UTF-16 code units, the dot included

    // A name that is safe on every desktop file system: characters that Windows or POSIX
    // reserve become "_", surrounding white space and trailing dots go, and a reserved device
    // name ("CON", "LPT1" …) gets a leading "_". Empty when nothing usable is left.
    [[nodiscard]] static QString sanitize(const QString &text);
    // Shortens a name to at most kMaxNameBytes UTF-8 bytes, keeping a short extension and never
    // splitting a character.
    [[nodiscard]] static QString truncate(const QString &name);

    // Records a name that already exists in the target folder.
    void reserve(const QString &existingName);
    // The name under which to write one attachment; `extension` is without the dot.
    [[nodiscard]] QString nameFor(const QString &extension, const QString &fileName, const QString &id);

private:
    [[nodiscard]] static QString fallbackName(const QString &extension, const QString &id);

    // Lower-cased name → the last number used to make it unique (1 when it is only taken).
    QHash<QString, int> m_counters;
};

} // namespace zevrin
