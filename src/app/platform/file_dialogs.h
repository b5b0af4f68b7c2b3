#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

namespace zevrin {

// A file the user picked, with its bytes when they were asked for.
struct PickedFile
{
    QString name; // file name without folder
    QString path; // full path; may be empty where the platform hands over bytes only
    QByteArray bytes;
};

struct OpenFilesRequest
{
    bool allowMultiple = false;
    bool withData = false;
    QStringList extensions; // lower case, without dot; empty: any file
};

// The system's file dialogs. Every call gives nothing (an empty list or none) when the user
// cancels.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    [[nodiscard]] virtual QCoro::Task<QList<PickedFile>> openFiles(OpenFilesRequest request) = 0;
    // Asks where to save `bytes` under a proposed name; gives the path written.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> saveFile(QString suggestedName, QString extension,
                                                                       QByteArray bytes) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> chooseFolder() = 0;
};

} // namespace zevrin
