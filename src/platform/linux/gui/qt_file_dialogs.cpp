/*
 * Turns file dialogs into coroutines: each method configures a QFileDialog under m_parent, awaits
 * run() and converts the selected paths into its own result. run() takes over the dialog and
 * disposes of it, so a method must finish configuring it first and not touch it afterwards.
 * Cancelling and losing the dialog with its parent both arrive as an empty selection.
 */
#include "platform/linux/gui/qt_file_dialogs.h"

#include "core/util/await_finished.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <QPointer>

using namespace Qt::StringLiterals;

namespace zevrin::platform {

namespace {

// Runs a configured dialog without a nested event loop and gives its selection (empty on cancel).
QCoro::Task<QStringList> run(QFileDialog *dialog)
{
    // The parent may delete the dialog while this coroutine is suspended; the guard then turns
    // null, where the raw pointer would dangle.
    QPointer<QFileDialog> guard(dialog);
    dialog->open();
    // Gives none when the dialog went away with its parent window, instead of never resuming.
    const std::optional<int> result = co_await awaitFinished<QDialog>(dialog, &QDialog::finished);
    if (!result || !guard)
        co_return QStringList{};
    const QStringList files = *result == QDialog::Accepted ? dialog->selectedFiles() : QStringList{};
    // Deferred because the coroutine may be resumed from inside the dialog's own finished signal,
    // where an immediate delete would destroy the sender.
    dialog->deleteLater();
    co_return files;
}

} // namespace

QCoro::Task<QList<PickedFile>> QtFileDialogs::openFiles(OpenFilesRequest request)
{
    auto *dialog = new QFileDialog(m_parent);
    dialog->setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // Extensions come without a dot: "png" and "jpg" become the single filter "*.png *.jpg". With
    // none given, no filter is set.
    if (!request.extensions.isEmpty()) {
        QStringList patterns;
        for (const QString &ext : std::as_const(request.extensions))
            patterns << u"*."_s + ext;
        dialog->setNameFilter(patterns.join(u' '));
    }
    const QStringList paths = co_await run(dialog);
    QList<PickedFile> picked;
    for (const QString &path : paths) {
        PickedFile file{QFileInfo(path).fileName(), path, {}};
        // Without withData, bytes stays empty and the file is not opened, so an unreadable one is
        // still listed.
        if (request.withData) {
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly))
                continue; // unreadable: treated like a file that was not picked
            file.bytes = in.readAll();
        }
        picked.append(file);
    }
    co_return picked;
}

QCoro::Task<std::optional<QString>> QtFileDialogs::saveFile(QString suggestedName, QString extension, QByteArray bytes)
{
    auto *dialog = new QFileDialog(m_parent);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(suggestedName);
    if (!extension.isEmpty()) {
        // A name typed without a suffix gets this one: "notes" with "txt" is saved as "notes.txt".
        dialog->setDefaultSuffix(extension);
        dialog->setNameFilter(u"*."_s + extension);
    }
    const QStringList paths = co_await run(dialog);
    if (paths.isEmpty())
        co_return std::nullopt;
    QFile out(paths.first());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        co_return std::nullopt;
    co_return paths.first();
}

QCoro::Task<std::optional<QString>> QtFileDialogs::chooseFolder()
{
    auto *dialog = new QFileDialog(m_parent);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    const QStringList paths = co_await run(dialog);
    if (paths.isEmpty())
        co_return std::nullopt;
    // Directory mode selects one folder, so the first path is the whole answer.
    co_return paths.first();
}

} // namespace zevrin::platform
