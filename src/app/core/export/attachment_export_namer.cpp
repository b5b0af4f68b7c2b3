/*
 * Turns attachment names into distinct file names in three stages: unsafe characters and device
 * names are replaced, the result is cut to a byte limit, and a number is added if the name is
 * taken. The lower-cased names in the counter table are the shared state between calls. Names
 * already in the target folder must be reserved before the first name is requested, or they cannot
 * be avoided.
 */
#include "core/export/attachment_export_namer.h"

#include <QStringList>

namespace zevrin {

namespace {

bool isReplaced(QChar c)
{
    switch (c.unicode()) {
    case u'\\':
    case u'/':
    case u':':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
        return true;
    default:
        // Control characters are replaced before sanitize trims, so a leading tab ends up as "_"
        // instead of vanishing as white space.
        return c.unicode() < 0x20;
    }
}

bool isReservedBaseName(const QString &base)
{
    static const QStringList reserved = [] {
        QStringList names{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL")};
        for (int i = 1; i <= 9; ++i) {
            names << QStringLiteral("COM%1").arg(i) << QStringLiteral("LPT%1").arg(i);
        }
        return names;
    }();
    // The whole base must match, in either case: "con" is reserved, "console" is not.
    return reserved.contains(base.toUpper());
}

QString trimmedEnd(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// Index of the dot that starts the extension, or -1. A leading dot (".env") names the file
// rather than starting an extension.
qsizetype extensionDot(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? dot : -1;
}

// Measured with the encoder that writes the name, so a lone surrogate counts as it is written.
qsizetype utf8Length(QStringView text)
{
    return text.toUtf8().size();
}

} // namespace

QString AttachmentExportNamer::sanitize(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (isReplaced(c))
            c = QLatin1Char('_');
    }
    result = result.trimmed();
    // Removing a dot can expose a space and then another dot, so both are stripped in turn: "a. ."
    // becomes "a. ", then "a.", then "a".
    while (result.endsWith(QLatin1Char('.')))
        result = trimmedEnd(result.chopped(1));
    if (result.isEmpty())
        return result;

    // Checked last, because stripping can produce a device name: "CON." has become "CON" by now
    // and ends as "_CON".
    const qsizetype dot = extensionDot(result);
    const QString base = dot >= 0 ? result.left(dot) : result;
    if (isReservedBaseName(base))
        result.prepend(QLatin1Char('_'));
    return result;
}

QString AttachmentExportNamer::truncate(const QString &name)
{
    if (utf8Length(name) <= kMaxNameBytes)
        return name;

    QString extension;
    const qsizetype dot = extensionDot(name);
    // An extension of more than 12 code units, dot included, is treated as part of the stem and
    // may be cut away.
    if (dot >= 0 && name.size() - dot <= kMaxExtensionLength)
        extension = name.mid(dot);
    const QStringView stem = QStringView(name).left(name.size() - extension.size());

    // A kept extension takes at most 36 bytes, so the stem always has room. For 100 euro signs
    // plus ".pdf", the budget is 196: 65 signs use 195 bytes, a 66th would need 198, and the name
    // ends at 199 bytes.
    const qsizetype budget = kMaxNameBytes - utf8Length(extension);
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < stem.size()) {
        // A surrogate pair is measured and kept as one unit, since half of it would not be a valid
        // character.
        const bool pair = QChar::isHighSurrogate(stem[end].unicode()) && end + 1 < stem.size() &&
                          QChar::isLowSurrogate(stem[end + 1].unicode());
        const qsizetype width = pair ? 2 : 1;
        const qsizetype charBytes = utf8Length(stem.mid(end, width));
        if (bytes + charBytes > budget)
            break;
        bytes += charBytes;
        end += width;
    }
    return stem.left(end).toString() + extension;
}

QString AttachmentExportNamer::fallbackName(const QString &extension, const QString &id)
{
    QString name = QStringLiteral("attachment-") + (id.size() > 8 ? id.left(8) : id);
    // An extension that sanitises to nothing would leave a bare trailing dot.
    const QString safeExtension = sanitize(extension);
    if (!safeExtension.isEmpty())
        name += QLatin1Char('.') + safeExtension;
    return name;
}

void AttachmentExportNamer::reserve(const QString &existingName)
{
    // Reserving a name again resets its counter, which only costs extra probing because nameFor
    // tests each candidate.
    m_counters.insert(existingName.toLower(), 1);
}

QString AttachmentExportNamer::nameFor(const QString &extension, const QString &fileName, const QString &id)
{
    QString name = sanitize(fileName);
    if (name.isEmpty())
        name = fallbackName(extension, id);
    // Shortening comes before the lookup because two different long names can become equal once
    // cut.
    name = truncate(name);

    const QString key = name.toLower();
    if (const auto taken = m_counters.constFind(key); taken != m_counters.constEnd()) {
        const qsizetype dot = extensionDot(name);
        // If "a.txt" is taken with counter 1, the first try is "a (2).txt"; if that is free, the
        // counter becomes 2 and the next clash starts at 3.
        for (int k = taken.value() + 1;; ++k) {
            const QString suffix = QStringLiteral(" (%1)").arg(k);
            const QString candidate =
                dot >= 0 ? QString(name.left(dot) + suffix + name.mid(dot)) : QString(name + suffix);
            if (!m_counters.contains(candidate.toLower())) {
                m_counters.insert(key, k);
                name = candidate;
                break;
            }
        }
    }
    // The chosen name is recorded too, so a later file really called "a (2).txt" cannot collide
    // with a generated one.
    m_counters.insert(name.toLower(), 1);
    return name;
}

} // namespace zevrin
