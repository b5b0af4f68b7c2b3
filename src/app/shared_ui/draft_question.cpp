/*
 * Asks what to do with unsaved changes by filling in the shared question frame with a discard and
 * a save button. Each button ends the dialog with its own code, and askAboutDraft() awaits that
 * code and translates it into a DraftAnswer. Every other outcome counts as cancel, so changes are
 * dropped only on an explicit click.
 */
#include "shared_ui/draft_question.h"

#include "base/await_finished.h"
#include "shared_ui/confirm_dialog.h"

#include <QDialog>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {
// The dialog's result codes beside QDialog::Rejected (cancel).
constexpr int kDiscard = 2;
// Both codes stay clear of QDialog's own 0 and 1, so a rejected dialog cannot pass for discard or
// save.
constexpr int kSave = 3;
} // namespace

[[nodiscard]] QCoro::Task<DraftAnswer> askAboutDraft(QWidget *parent, DraftQuestion question)
{
    QPointer<QDialog> dialog = openQuestion(parent, {.objectName = u"draftDialog"_s,
                                                     .title = question.title,
                                                     .text = question.text,
                                                     .cancelLabel = question.cancelLabel,
                                                     .cancelObjectName = u"draftCancel"_s,
                                                     .buttons = {{.label = question.discardLabel,
                                                                  .objectName = u"draftDiscard"_s,
                                                                  .variant = u"danger"_s,
                                                                  .code = kDiscard},
                                                                 {.label = question.saveLabel,
                                                                  .objectName = u"draftSave"_s,
                                                                  .variant = u"primary"_s,
                                                                  .code = kSave}},
                                                     .minimumWidth = 360});
    const std::optional<int> code = co_await awaitFinished<QDialog>(dialog.data(), &QDialog::finished);
    // If the dialog was destroyed with its parent there is nothing left to delete, and the answer
    // is cancel.
    if (!dialog || !code)
        co_return DraftAnswer::cancel;
    dialog->deleteLater();
    switch (*code) {
    case kDiscard:
        co_return DraftAnswer::discard;
    case kSave:
        co_return DraftAnswer::save;
    // Cancel, Escape and closing the window arrive here as QDialog::Rejected.
    default:
        co_return DraftAnswer::cancel;
    }
}

} // namespace zevrin
