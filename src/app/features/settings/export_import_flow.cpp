/*
 * Takes the user from picking an export file to memos in the vault, as one coroutine with several
 * waits. The file is picked, its format is detected on a worker and confirmed by the user if
 * unsure, then a worker parses it and compares it with a copy of the vault. The user sees the
 * resulting plan, and only an accepted one is imported, after which deleting the file is offered.
 * The screen may disappear during a wait, so it is checked after each one, before anything is
 * shown.
 */
#include "features/settings/export_import_flow.h"

#include "base/async.h"
#include "base/await_finished.h"
#include "core/importer/export_importer.h"
#include "core/importer/import_plan.h"
#include "core/importer/import_text.h"
#include "data/models/timestamp.h"
#include "features/settings/choice_dialog.h"
#include "features/settings/export_import_dialog.h"
#include "features/settings/settings_group.h"
#include "l10n/importer/import_texts.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "ports/file_dialogs.h"
#include "shared_ui/busy_dialog.h"
#include "shared_ui/confirm_dialog.h"
#include "state/settings_flows.h"
#include "state/vault_controller.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// What the reading worker hands back. Both parts travel together because the plan is made from the
// report's memos, and the dialog needs the two of them.
struct Prepared
{
    ExportReport report;
    ImportPlan plan;
};

// The position in this array is also the index returned by the choice dialog, so entries must be
// built from it in the same order, without gaps.
constexpr ExportFormat kChoices[] = {ExportFormat::chromeCsv, ExportFormat::firefoxCsv, ExportFormat::bitwardenCsv,
                                     ExportFormat::keepassxcCsv};

// Brand names, the same in every language.
QString choiceLabel(ExportFormat format)
{
    switch (format) {
    case ExportFormat::chromeCsv:
        return u"Chrome / Edge"_s;
    case ExportFormat::firefoxCsv:
        return u"Firefox"_s;
    case ExportFormat::bitwardenCsv:
    // Both Bitwarden formats share one label, though only the CSV one is offered as a choice.
    case ExportFormat::bitwardenJson:
        return u"Bitwarden"_s;
    case ExportFormat::keepassxcCsv:
        return u"KeePassXC"_s;
    }
    return {};
}

QString refusal(const ImportTexts &t, const ImportError &error)
{
    // The size limit is given in whole mebibytes by integer division: 10485760 bytes would be
    // shown as 10.
    return t.failure(error.reason(), ExportImporter::kMaxFileBytes / (1024 * 1024), ImportText::kMaxRecords);
}

} // namespace

QCoro::Task<void> ExportImportFlow::run(Services s)
{
    // Cleared by Qt when the widget is destroyed, which s.screen as copied at the start would not
    // show.
    QPointer<QWidget> screen(s.screen);
    const ImportTexts &t = ImportTexts::of(s.l10n.tr());
    QList<PickedFile> files;
    try {
        auto picking = s.dialogs.openFiles({.allowMultiple = false,
                                            .withData = true,
                                            .extensions = {u"csv"_s, u"json"_s},
                                            .maxBytes = ExportImporter::kMaxFileBytes});
        files = co_await std::move(picking);
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Picking the export file failed:" << error.what();
        if (screen)
            s.toast(t.failureUnreadable());
        co_return;
    }
    // Cancelling the file dialog gives no file, and the flow then ends without a message.
    if (!screen || files.size() != 1)
        co_return;
    const PickedFile file = files.first();
    // An oversized file comes back with its size and without its bytes: it is never read.
    if (file.sizeBytes > ExportImporter::kMaxFileBytes || file.bytes.size() > ExportImporter::kMaxFileBytes) {
        s.toast(t.failureTooLarge(ExportImporter::kMaxFileBytes / (1024 * 1024)));
        co_return;
    }
    // QByteArray is implicitly shared, so the copies captured by the two workers below are cheap
    // and keep the data alive for as long as a worker needs it.
    const QByteArray bytes = file.bytes;

    FormatGuess guess;
    {
        auto detecting = runOnWorker([bytes] { return ExportImporter::detect(bytes); });
        guess = co_await std::move(detecting);
    }
    if (!screen)
        co_return;
    std::optional<ExportFormat> format = guess.format;
    // No guess at all is left to the reading, which names the reason (encoding, format).
    if (guess.format && !guess.sure) {
        // Columns that do not name their program: the user says which it was.
        ChoiceDialog::Options options{
            .title = t.whichApp(), .line = t.whichAppLine(), .entries = {}, .cancelLabel = s.l10n.tr().cancel()};
        // The uncertain guess is only marked as the current value; the user still has to choose,
        // and dismissing the question ends the import.
        for (const ExportFormat choice : kChoices)
            options.entries.append({.objectName = exportFormatName(choice),
                                    .label = choiceLabel(choice),
                                    .subtitle = {},
                                    .icon = std::nullopt,
                                    .iconColor = {},
                                    .checked = guess.format == choice});
        auto choosing = ChoiceDialog::choose(screen, std::move(options));
        const std::optional<int> chosen = co_await std::move(choosing);
        if (!screen || !chosen)
            co_return;
        // Index 2, for example, stands for bitwardenCsv.
        format = kChoices[*chosen];
    }

    // The worker writes this counter and the timer reads it. Both lambdas hold a share of it, so
    // it stays valid even if the dialog or this coroutine goes first. Relaxed reading is enough
    // because no other data depends on the number.
    const auto progress = std::make_shared<std::atomic<int>>(0);
    QPointer<BusyDialog> busy = new BusyDialog(t.readingExport(0), screen);
    busy->setObjectName(u"importProgress"_s);
    // The count on screen follows the worker; the timer only repaints, it decides nothing.
    auto *repaint = new QTimer(busy);
    // The timer is a child of the dialog and the dialog is also the context of the connection, so
    // the updates stop when it is destroyed.
    QObject::connect(repaint, &QTimer::timeout, busy, [busy, progress, &t] {
        busy->setText(t.readingExport(progress->load(std::memory_order_relaxed)));
    });
    repaint->start(200);
    busy->open();
    Prepared prepared;
    try {
        // The vault and the time are taken here, before the worker starts, so the worker uses its
        // own copies and never reaches into the controller from another thread.
        const Vault vault = s.vault.vault();
        const Timestamp now = Timestamp::now();
        auto reading = runOnWorker([bytes, format, now, vault, progress] {
            Prepared result;
            result.report = ExportImporter::parse(bytes, format, now, progress.get());
            result.plan = ImportPlan::make(result.report.memos, vault);
            return result;
        });
        prepared = co_await std::move(reading);
    } catch (const ImportError &error) {
        // An ImportError carries a reason that refusal() turns into a precise message; other
        // exceptions get the general one below.
        qCWarning(lcSettings) << "The export was refused:" << error.what();
        if (busy)
            busy->finish();
        if (screen)
            s.toast(refusal(t, error));
        co_return;
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "The export could not be read:" << error.what();
        if (busy)
            busy->finish();
        if (screen)
            s.toast(t.failureUnreadable());
        co_return;
    }
    if (busy) {
        busy->finish();
        busy->deleteLater();
    }
    if (!screen)
        co_return;
    // These refer into prepared, which lives in the coroutine's frame, so they stay valid across
    // the waits that follow.
    const ExportReport &report = prepared.report;
    const ImportPlan &plan = prepared.plan;
    // A file with errors but no memos still goes on to the dialog, so the user can see what was
    // wrong with its rows.
    if (report.memos.isEmpty() && report.errors.isEmpty()) {
        s.toast(t.nothingInExport());
        co_return;
    }
    QPointer<ExportImportDialog> dialog = new ExportImportDialog(s.l10n, file.name, report, plan, screen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    auto answering = awaitFinished(static_cast<QDialog *>(dialog.data()), &QDialog::finished);
    const std::optional<int> answer = co_await std::move(answering);
    // An empty answer compares as unequal to Accepted, so a dialog that went away without a result
    // counts as a refusal.
    if (!screen || answer != QDialog::Accepted || plan.memos.isEmpty())
        co_return;
    try {
        // Only the plan's memos are passed on, so duplicates stay out, and the toast shows the
        // number the vault reports back.
        auto importing = s.vault.importPasswords(plan.memos, plan.newCategories);
        const int count = co_await std::move(importing);
        if (!screen)
            co_return;
        s.toast(s.l10n.tr().importedMemos(count));
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Importing the export failed:" << error.what();
        if (screen)
            s.toast(SettingsTexts::of(s.l10n.tr()).changeFailed(zevrin::failureText(error)));
        co_return;
    }
    // Reached only after a successful import, since a failure returns above. Without a path there
    // is no file that could be deleted.
    if (file.path.isEmpty())
        co_return;
    // The export stays on disk in clear text: offer to delete it, never delete unasked.
    auto asking = askConfirmation(screen, ConfirmOptions{.title = t.deleteExportTitle(),
                                                         .text = t.deleteExportText(file.name),
                                                         .cancelLabel = t.keepFile(),
                                                         .acceptLabel = t.deleteFile(),
                                                         .destructive = true});
    const bool remove = co_await std::move(asking);
    if (!screen || !remove)
        co_return;
    QFile exported(file.path);
    // This removes the file itself and does not move it to the trash, which is why the question
    // above is marked as destructive.
    if (exported.remove())
        s.toast(t.fileDeleted());
    else
        s.toast(t.couldNotDelete(exported.errorString()));
}

} // namespace zevrin
