/*
 * Asks for one line of text in a modal dialog and returns it once an optional asynchronous check
 * accepts it. prompt() uses a scripted answer if one is waiting, otherwise it opens the dialog and
 * suspends until it finishes. Return in the field and the accept button both launch confirm(),
 * which runs the check and then either keeps the dialog open or stores the text and accepts.
 */
#include "shared_ui/text_prompt_dialog.h"
#include "shared_ui/launch.h"
#include "shared_ui/scripted_prompts.h"

#include "base/await_finished.h"
#include "shared_ui/theme.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {}

// The accept button's label is read from m_options, since `options` has been moved from by then;
// this needs m_options declared before m_accept in the class.
TextPromptDialog::TextPromptDialog(Options options, QWidget *parent)
    : QDialog(parent), m_options(std::move(options)), m_field(new QLineEdit(this)), m_error(new QLabel(this)),
      m_accept(new QPushButton(m_options.acceptLabel, this))
{
    setObjectName(u"textPromptDialog"_s);
    setWindowTitle(m_options.title);
    setModal(true);
    setMinimumWidth(340);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(10);
    auto *title = new QLabel(m_options.title, this);
    title->setFont(theme::font(18, QFont::Bold));
    title->setWordWrap(true);
    column->addWidget(title);
    if (!m_options.message.isEmpty()) {
        auto *message = new QLabel(m_options.message, this);
        message->setObjectName(u"promptMessage"_s);
        message->setWordWrap(true);
        message->setProperty("role", u"secondary"_s);
        column->addWidget(message);
    }
    m_field->setObjectName(u"promptField"_s);
    m_field->setText(m_options.text);
    m_field->setPlaceholderText(m_options.hint);
    m_field->setAccessibleName(m_options.hint.isEmpty() ? m_options.title : m_options.hint);
    if (m_options.maxLength > 0)
        m_field->setMaxLength(m_options.maxLength);
    if (m_options.digitsKeyboard)
        m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(m_field);
    m_error->setObjectName(u"promptError"_s);
    m_error->setProperty("box", u"error"_s);
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);

    auto *buttons = new QDialogButtonBox(this);
    auto *cancel = buttons->addButton(m_options.cancelLabel, QDialogButtonBox::RejectRole);
    cancel->setObjectName(u"promptCancel"_s);
    m_accept->setObjectName(u"promptAccept"_s);
    m_accept->setProperty("variant", u"primary"_s);
    // Push buttons in a dialog are auto-default unless told otherwise, and Return in the field
    // could then click this one on top of returnPressed.
    m_accept->setAutoDefault(false);
    buttons->addButton(m_accept, QDialogButtonBox::ActionRole);
    column->addWidget(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_accept, &QPushButton::clicked, this, [this] { launch(this, confirm()); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { launch(this, confirm()); });
    m_field->setFocus();
}

QString TextPromptDialog::errorText() const
{
    // isHidden() looks at the label's own flag, so the text is reported even while the dialog
    // itself is not on screen.
    return m_error->isHidden() ? QString() : m_error->text();
}

QCoro::Task<void> TextPromptDialog::confirm()
{
    // The field still reacts to Return while the accept button is disabled, so this flag is what
    // stops a second check from starting.
    if (m_checking)
        co_return;
    const QString text = m_field->text();
    if (m_options.check) {
        // The dialog may be destroyed while the check is pending, so no member is touched after
        // the wait until this pointer is tested.
        QPointer<TextPromptDialog> self(this);
        m_checking = true;
        m_accept->setEnabled(false);
        const std::optional<QString> error = co_await m_options.check(text);
        if (!self)
            co_return;
        m_checking = false;
        m_accept->setEnabled(true);
        if (error) {
            // An empty error also refuses the text and keeps the dialog open, but leaves the error
            // label as it is.
            if (!error->isEmpty()) {
                m_error->setText(*error);
                m_error->show();
            }
            co_return;
        }
    }
    // This is the text that was checked, not what the field may hold after edits made meanwhile.
    // It is stored before accept(), whose finished signal lets prompt() go on.
    m_result = text;
    accept();
}

[[nodiscard]] QCoro::Task<std::optional<QString>> prompt(QWidget *parent, TextPromptDialog::Options options)
{
    if (std::optional<std::optional<QString>> scripted = ScriptedPrompts::take<TextPromptDialog>(parent)) {
        std::optional<QString> answer = *scripted;
        if (answer && options.check) {
            // A scripted answer passes through the same check; with no dialog to correct it in, a
            // refusal ends as nullopt.
            const std::optional<QString> error = co_await options.check(*answer);
            if (error)
                co_return std::nullopt;
        }
        co_return answer;
    }
    QPointer<TextPromptDialog> dialog = new TextPromptDialog(std::move(options), parent);
    // The dialog must outlive its closing so that its result can be read after the wait;
    // deleteLater() below then disposes of it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->open();
    const std::optional<int> code = co_await awaitFinished<QDialog>(dialog.data(), &QDialog::finished);
    // The dialog is null here if its parent was destroyed during the wait.
    if (!dialog || !code)
        co_return std::nullopt;
    const std::optional<QString> result = dialog->result();
    dialog->deleteLater();
    co_return result;
}

} // namespace zevrin
