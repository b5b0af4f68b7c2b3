#include "shared_ui/confirm_dialog.h"

#include "base/await_finished.h"
#include "shared_ui/theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {
std::optional<bool> s_next;
}

void setNextConfirmation(std::optional<bool> answer)
{
    s_next = answer;
}

QCoro::Task<bool> askConfirmation(QWidget *parent, ConfirmOptions options)
{
    if (s_next) {
        const bool answer = *s_next;
        s_next.reset();
        co_return answer;
    }
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(u"confirmDialog"_s);
    dialog->setWindowTitle(options.title);
    dialog->setModal(true);
    dialog->setMinimumWidth(340);
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 16);
    auto *title = new QLabel(options.title, dialog);
    title->setFont(theme::font(18, QFont::Bold));
    column->addWidget(title);
    auto *text = new QLabel(options.text, dialog);
    text->setWordWrap(true);
    column->addWidget(text);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Cancel first and the default, in every platform style: Enter or a stray double-click on a
    // destructive question must never delete. The confirming button never becomes the default
    // by taking the focus.
    auto *cancel = new QPushButton(options.cancelLabel, dialog);
    cancel->setObjectName(u"confirmCancel"_s);
    cancel->setProperty("variant", u"text"_s);
    auto *accept = new QPushButton(options.acceptLabel, dialog);
    accept->setObjectName(u"confirmAccept"_s);
    accept->setProperty("variant", options.destructive ? u"danger"_s : u"primary"_s);
    accept->setAutoDefault(false);
    cancel->setAutoDefault(true);
    cancel->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(accept);
    column->addLayout(buttons);
    QObject::connect(accept, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    dialog->open();
    cancel->setFocus(Qt::OtherFocusReason);
    const std::optional<int> code = co_await awaitFinished<QDialog>(dialog.data(), &QDialog::finished);
    if (!dialog || !code)
        co_return false;
    const bool yes = *code == QDialog::Accepted;
    dialog->deleteLater();
    co_return yes;
}

} // namespace zevrin
