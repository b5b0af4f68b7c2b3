#include "shared_ui/draft_question.h"

#include "base/await_finished.h"
#include "theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {
// The dialog's result codes beside QDialog::Rejected (cancel).
constexpr int kDiscard = 2;
constexpr int kSave = 3;
} // namespace

QCoro::Task<DraftAnswer> askAboutDraft(QWidget *parent, DraftQuestion question)
{
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(u"draftDialog"_s);
    dialog->setWindowTitle(question.title);
    dialog->setModal(true);
    dialog->setMinimumWidth(360);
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
    auto *cancel = new QPushButton(question.cancelLabel, dialog);
    cancel->setObjectName(u"draftCancel"_s);
    cancel->setProperty("variant", u"text"_s);
    auto *discard = new QPushButton(question.discardLabel, dialog);
    discard->setObjectName(u"draftDiscard"_s);
    discard->setProperty("variant", u"danger"_s);
    auto *save = new QPushButton(question.saveLabel, dialog);
    save->setObjectName(u"draftSave"_s);
    save->setProperty("variant", u"primary"_s);
    // Only Cancel ever becomes the default, also when another button takes the focus.
    discard->setAutoDefault(false);
    save->setAutoDefault(false);
    cancel->setAutoDefault(true);
    cancel->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(discard);
    buttons->addWidget(save);
    column->addLayout(buttons);
    QDialog *const raw = dialog.data();
    QObject::connect(cancel, &QPushButton::clicked, raw, &QDialog::reject);
    QObject::connect(discard, &QPushButton::clicked, raw, [raw] { raw->done(kDiscard); });
    QObject::connect(save, &QPushButton::clicked, raw, [raw] { raw->done(kSave); });
    dialog->open();
    cancel->setFocus(Qt::OtherFocusReason);
    const std::optional<int> code = co_await awaitFinished<QDialog>(dialog.data(), &QDialog::finished);
    if (!dialog || !code)
        co_return DraftAnswer::cancel;
    dialog->deleteLater();
    switch (*code) {
    case kDiscard:
        co_return DraftAnswer::discard;
    case kSave:
        co_return DraftAnswer::save;
    default:
        co_return DraftAnswer::cancel;
    }
}

} // namespace zevrin
