#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace zevrin {

// One component the program ships or links, with its licence.
struct LicensedComponent
{
    QString name;
    QString kind;      // "bundled", "compiled-in" or "linked"
    QString license;   // an SPDX expression
    QString copyright; // the holders, without the word "Copyright"
    QString homepage;
    QString package;  // linked: the Debian package whose copyright file holds the full text
    QString fullText; // bundled and compiled-in: the licence text itself
};

// The list of every component with its licence (assets/licenses/components.json). The licence page
// shows it and the Debian package's copyright file is made from it, so the two never disagree.
class LicenseList
{
public:
    static inline const QString kResource = QStringLiteral(":/zevrin/licenses/components.json");

    // The list built into the program, with the full texts it names; empty (and logged) when the
    // list cannot be read.
    [[nodiscard]] static QList<LicensedComponent> builtIn();
    // `readText` gives the text of a file the list names, relative to the assets folder.
    [[nodiscard]] static QList<LicensedComponent> parse(const QByteArray &json,
                                                        const std::function<QString(const QString &)> &readText);
};

} // namespace zevrin
