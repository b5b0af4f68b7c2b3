#include "platform/qt/qt_file_dialogs.h"

#include "base/await_finished.h"

#include "core/storage/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <QPointer>

using namespace Qt::StringLiterals;

namespace zevrin::platform {

namespace {

// Runs a configured dialog without a nested event loop and gives its selection (empty on cancel).
QCoro::Task<QStringList> run(QFileDialog *dialog)
{
    QPointer<QFileDialog> guard(dialog);
    dialog->open();
    // Gives none when the dialog went away with its parent window, instead of never resuming.
    const std::optional<int> result = co_await awaitFinished<QDialog>(dialog, &QDialog::finished);
    if (!result || !guard)
        co_return QStringList{};
    const QStringList files = *result == QDialog::Accepted ? dialog->selectedFiles() : QStringList{};
    dialog->deleteLater();
    co_return files;
}

// Where every dialog opens: the user's documents folder, or the home folder where there is none
// (Qt would otherwise start in whatever folder the program was launched from).
QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

QCoro::Task<QList<PickedFile>> QtFileDialogs::openFiles(OpenFilesRequest request)
{
    auto *dialog = new QFileDialog(m_parent);
    dialog->setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setDirectory(startFolder());
    if (!request.extensions.isEmpty()) {
        QStringList patterns;
        for (const QString &ext : std::as_const(request.extensions))
            patterns << u"*."_s + ext;
        dialog->setNameFilter(patterns.join(u' '));
    }
    const QStringList paths = co_await run(dialog);
    QList<PickedFile> picked;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        PickedFile file{info.fileName(), path, {}, info.size()};
        if (request.withData && !(request.maxBytes > 0 && file.sizeBytes > request.maxBytes)) {
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly))
                continue; // unreadable: treated like a file that was not picked
            // Read no more than one byte past the limit, in case the file grew since it was measured.
            file.bytes = request.maxBytes > 0 ? in.read(request.maxBytes + 1) : in.readAll();
            file.sizeBytes = file.bytes.size();
            if (request.maxBytes > 0 && file.sizeBytes > request.maxBytes)
                file.bytes.clear();
        }
        picked.append(file);
    }
    co_return picked;
}

QCoro::Task<std::optional<QString>> QtFileDialogs::saveFile(QString suggestedName, QString extension, QByteArray bytes)
{
    const QString title = suggestedName;
    return saveFileTitled(title, std::move(suggestedName), std::move(extension), std::move(bytes));
}

QCoro::Task<std::optional<QString>> QtFileDialogs::saveFileTitled(QString title, QString suggestedName,
                                                                  QString extension, QByteArray bytes)
{
    auto *dialog = new QFileDialog(m_parent);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setWindowTitle(title);
    dialog->setDirectory(startFolder());
    dialog->selectFile(suggestedName);
    if (!extension.isEmpty()) {
        dialog->setDefaultSuffix(extension);
        dialog->setNameFilter(u"*."_s + extension);
    }
    const QStringList paths = co_await run(dialog);
    if (paths.isEmpty())
        co_return std::nullopt;
    // Written beside the target under a name of its own, then moved over it: a full disk or a
    // vanished folder leaves the user's existing file whole.
    const QString target = paths.first();
    const QString temp = QFileInfo(target).absolutePath() + u"/.zevrin-save-"_s +
                         QUuid::createUuid().toString(QUuid::WithoutBraces) + u".part"_s;
    writeFileAtomically(temp, target, bytes);
    co_return target;
}

QCoro::Task<std::optional<QString>> QtFileDialogs::chooseSavePath(QString title, QString suggestedName,
                                                                  QString extension)
{
    auto *dialog = new QFileDialog(m_parent);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setWindowTitle(title);
    dialog->setDirectory(startFolder());
    dialog->selectFile(suggestedName);
    if (!extension.isEmpty()) {
        dialog->setDefaultSuffix(extension);
        dialog->setNameFilter(u"*."_s + extension);
    }
    const QStringList paths = co_await run(dialog);
    if (paths.isEmpty())
        co_return std::nullopt;
    co_return paths.first();
}

QCoro::Task<std::optional<QString>> QtFileDialogs::chooseFolder(QString title)
{
    auto *dialog = new QFileDialog(m_parent);
    dialog->setWindowTitle(title);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setDirectory(startFolder());
    const QStringList paths = co_await run(dialog);
    if (paths.isEmpty())
        co_return std::nullopt;
    co_return paths.first();
}

} // namespace zevrin::platform
