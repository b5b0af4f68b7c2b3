/*
 * Keeps one process-wide list of package and licence text pairs in the order they were added,
 * ignoring exact repeats.
 */
#include "shared_ui/license_registry.h"

namespace zevrin {

LicenseRegistry &LicenseRegistry::instance()
{
    static LicenseRegistry registry;
    return registry;
}

void LicenseRegistry::add(const QString &package, const QString &text)
{
    for (const auto &entry : std::as_const(m_entries)) {
        if (entry.first == package && entry.second == text)
            return;
    }
    m_entries.append({package, text});
}

} // namespace zevrin
