#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace zevrin {

// The licences of the components the program ships (fonts), read by the licence page.
class LicenseRegistry
{
public:
    static LicenseRegistry &instance();
    void add(const QString &package, const QString &text);
    [[nodiscard]] QList<QPair<QString, QString>> entries() const { return m_entries; }

private:
    QList<QPair<QString, QString>> m_entries;
};

} // namespace zevrin
