/*
 * Builds the modal question dialogs and turns the way they end into an answer. openQuestion()
 * makes and shows the dialog, then returns without waiting; askConfirmation() opens one with a
 * single accepting button, awaits its finished signal and maps the result code to true or false.
 * Whoever awaits the dialog also disposes of it, because nothing here deletes it on close.
 */
#include "shared_ui/confirm_dialog.h"

#include "base/await_finished.h"
#include "shared_ui/scripted_prompts.h"
#include "shared_ui/theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

QPointer<QDialog> openQuestion(QWidget *parent, const Question &question)
{
    // The parent owns the dialog and may delete it while a caller waits; the QPointer then reads
    // as null.
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(question.objectName);
    dialog->setWindowTitle(question.title);
    dialog->setModal(true);
    dialog->setMinimumWidth(question.minimumWidth);
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 16);
    auto *title = new QLabel(question.title, dialog);
    title->setFont(theme::font(18, QFont::Bold));
    column->addWidget(title);
    auto *text = new QLabel(question.text, dialog);
    text->setWordWrap(true);
    column->addWidget(text);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Cancel first and the default, in every platform style: Enter or a stray double-click on a
    // destructive question must never act. The other buttons never become the default by taking
    // the focus.
    auto *cancel = new QPushButton(question.cancelLabel, dialog);
    cancel->setObjectName(question.cancelObjectName);
    cancel->setProperty("variant", u"text"_s);
    cancel->setAutoDefault(true);
    cancel->setDefault(true);
    buttons->addWidget(cancel);
    QDialog *const raw = dialog.data();
    QObject::connect(cancel, &QPushButton::clicked, raw, &QDialog::reject);
    for (const QuestionButton &entry : question.buttons) {
        auto *button = new QPushButton(entry.label, dialog);
        button->setObjectName(entry.objectName);
        button->setProperty("variant", entry.variant);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        // done() passes the code on through finished. Cancel ends with QDialog::Rejected, which is
        // 0, so a button's code must be another number to be told apart.
        QObject::connect(button, &QPushButton::clicked, raw, [raw, code = entry.code] { raw->done(code); });
    }
    column->addLayout(buttons);
    // open() returns at once, so the answer can only come through the finished signal.
    dialog->open();
    cancel->setFocus(Qt::OtherFocusReason);
    return dialog;
}

[[nodiscard]] QCoro::Task<bool> askConfirmation(QWidget *parent, ConfirmOptions options)
{
    // A scripted answer is taken before any dialog is built, so nothing appears on screen.
    if (const std::optional<bool> scripted = ScriptedPrompts::take<Confirmation>(parent))
        co_return *scripted;
    QPointer<QDialog> dialog =
        openQuestion(parent, {.objectName = u"confirmDialog"_s,
                              .title = options.title,
                              .text = options.text,
                              .cancelLabel = options.cancelLabel,
                              .cancelObjectName = u"confirmCancel"_s,
                              .buttons = {{.label = options.acceptLabel,
                                           .objectName = u"confirmAccept"_s,
                                           .variant = options.destructive ? u"danger"_s : u"primary"_s,
                                           .code = QDialog::Accepted}}});
    const std::optional<int> code = co_await awaitFinished<QDialog>(dialog.data(), &QDialog::finished);
    // A dialog that vanished or gave no code counts as a no.
    if (!dialog || !code)
        co_return false;
    const bool yes = *code == QDialog::Accepted;
    // Deleted later because this may be running inside the dialog's own finished signal.
    dialog->deleteLater();
    co_return yes;
}

} // namespace zevrin
