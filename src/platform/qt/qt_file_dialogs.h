#pragma once

#include "ports/file_dialogs.h"

#include <QPointer>
#include <QWidget>

namespace zevrin::platform {

// The desktop's own open, save and folder dialogs (through Qt, which uses the portal or the
// desktop's native dialog where there is one).
class QtFileDialogs final : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    QCoro::Task<QList<PickedFile>> openFiles(OpenFilesRequest request) override;
    QCoro::Task<std::optional<QString>> saveFile(QString suggestedName, QString extension, QByteArray bytes) override;
    QCoro::Task<std::optional<QString>> saveFileTitled(QString title, QString suggestedName, QString extension,
                                                       QByteArray bytes) override;
    QCoro::Task<std::optional<QString>> chooseFolder(QString title) override;
    QCoro::Task<std::optional<QString>> chooseSavePath(QString title, QString suggestedName,
                                                       QString extension) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace zevrin::platform
