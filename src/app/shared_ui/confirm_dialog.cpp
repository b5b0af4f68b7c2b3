#include "shared_ui/confirm_dialog.h"

#include "theme.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoroSignal>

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
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *cancel = buttons->addButton(options.cancelLabel, QDialogButtonBox::RejectRole);
    QPushButton *accept = buttons->addButton(options.acceptLabel, QDialogButtonBox::AcceptRole);
    accept->setProperty("variant", options.destructive ? u"danger"_s : u"primary"_s);
    cancel->setDefault(true);
    column->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return false;
    const bool yes = dialog->result() == QDialog::Accepted;
    dialog->deleteLater();
    co_return yes;
}

} // namespace zevrin
