/*
 * Shows text in an editable box and hands back whatever the box holds when the user accepts.
 * showOcrResultDialog drives it: it first looks for a scripted answer, otherwise it opens an
 * OcrResultDialog without blocking, suspends until the dialog finishes, and then reads text() from
 * the still living dialog. Both buttons only end the dialog, so the result code alone decides
 * whether the text is returned.
 */
#include "shared_ui/ocr_result_dialog.h"
#include "shared_ui/scripted_prompts.h"

#include "base/await_finished.h"
#include "l10n/archive/archive_texts.h"
#include "l10n/localization_context.h"
#include "shared_ui/theme.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zevrin {

namespace {} // namespace

OcrResultDialog::OcrResultDialog(LocalizationContext &l10n, const QString &text, QWidget *parent)
    : QDialog(parent), m_editor(new QPlainTextEdit(text, this))
{
    const ArchiveTexts &texts = ArchiveTexts::of(l10n.tr());
    setObjectName(QStringLiteral("ocrResultDialog"));
    setWindowTitle(texts.recognizedText());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto *title = new QLabel(texts.recognizedText(), this);
    title->setFont(theme::font(17, QFont::Bold));
    column->addWidget(title);

    m_editor->setObjectName(QStringLiteral("ocrText"));
    m_editor->setFixedWidth(420);
    // Four to ten lines high, as much as the text needs.
    const int line = m_editor->fontMetrics().lineSpacing();
    const int frame = 2 * m_editor->frameWidth() + 12;
    // Lines are counted by newlines, so text without any gets 4, six newlines give 7 and thirty
    // give 10. Lines that wrap at the fixed width are not counted; what does not fit scrolls
    // inside the editor.
    const int lines = qBound(4, int(text.count(QLatin1Char('\n'))) + 1, 10);
    m_editor->setFixedHeight(lines * line + frame);
    column->addWidget(m_editor);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel = buttons->addButton(l10n.tr().cancel(), QDialogButtonBox::RejectRole);
    QPushButton *add = buttons->addButton(texts.addToDescription(), QDialogButtonBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("ocrCancel"));
    add->setObjectName(QStringLiteral("ocrAdd"));
    add->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    m_editor->setFocus();
}

QString OcrResultDialog::text() const
{
    return m_editor->toPlainText();
}

[[nodiscard]] QCoro::Task<std::optional<QString>> showOcrResultDialog(QWidget *parent, LocalizationContext &l10n,
                                                                      QString text)
{
    // The outer optional tells whether an answer was scripted at all, the inner one is that
    // answer, where none stands for Cancel.
    if (std::optional<std::optional<QString>> scripted = ScriptedPrompts::take<OcrResultDialog>(parent))
        co_return *scripted;
    // The parent owns the dialog and may delete it during the wait; the QPointer then turns null,
    // which is checked before the dialog is touched again.
    QPointer<OcrResultDialog> dialog = new OcrResultDialog(l10n, text, parent);
    dialog->open();
    const std::optional<int> result = co_await awaitFinished<QDialog>(dialog.data(), &QDialog::finished);
    if (!dialog || !result)
        co_return std::nullopt;
    std::optional<QString> answer;
    if (*result == QDialog::Accepted)
        answer = dialog->text();
    dialog->deleteLater();
    co_return answer;
}

} // namespace zevrin
