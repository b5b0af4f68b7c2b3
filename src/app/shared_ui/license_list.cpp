/*
 * Reads a JSON list of components from the built-in resources and attaches the licence text that
 * an entry names. builtIn() supplies parse() with the list and with a function that loads texts,
 * so parse() itself touches no files. Problems are logged and cost as little as possible: a bad
 * entry is skipped and an unreadable text stays empty.
 */
#include "shared_ui/license_list.h"

#include "base/log_categories.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zevrin {

namespace {

// The list and the licence texts are a few kilobytes each; anything larger is not ours.
constexpr qint64 kMaxFileSize = 1024 * 1024;

// Gives empty bytes for a file that is too large or cannot be opened; for the list itself, parse()
// then reports invalid JSON too.
QByteArray readResource(const QString &path)
{
    QFile file(path);
    if (file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStartup, "The licence file %s cannot be read", qPrintable(path));
        return {};
    }
    return file.readAll();
}

} // namespace

QList<LicensedComponent> LicenseList::builtIn()
{
    return parse(readResource(kResource), [](const QString &relative) {
        return QString::fromUtf8(readResource(QStringLiteral(":/zevrin/") + relative));
    });
}

QList<LicensedComponent> LicenseList::parse(const QByteArray &json,
                                            const std::function<QString(const QString &)> &readText)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcStartup, "The list of licences is not valid JSON: %s", qPrintable(error.errorString()));
        return {};
    }
    QList<LicensedComponent> components;
    // A missing "components" key, or one that is not an array, yields an empty array and so an
    // empty result without a warning.
    for (const QJsonValue &value : document.object().value(QLatin1String("components")).toArray()) {
        const QJsonObject entry = value.toObject();
        LicensedComponent component{
            .name = entry.value(QLatin1String("name")).toString(),
            .kind = entry.value(QLatin1String("kind")).toString(),
            .license = entry.value(QLatin1String("license")).toString(),
            .copyright = entry.value(QLatin1String("copyright")).toString(),
            .homepage = entry.value(QLatin1String("homepage")).toString(),
            .package = entry.value(QLatin1String("package")).toString(),
            .fullText = {},
        };
        // An array element that is not an object arrives here as an empty entry and is dropped by
        // the same test.
        if (component.name.isEmpty() || component.license.isEmpty()) {
            qCWarning(lcStartup, "A licence entry without a name or licence is skipped");
            continue;
        }
        const QString text = entry.value(QLatin1String("text")).toString();
        // Without a "text" value, `readText` is not called and the full text stays empty.
        if (!text.isEmpty())
            component.fullText = readText(text);
        components.append(std::move(component));
    }
    return components;
}

} // namespace zevrin
