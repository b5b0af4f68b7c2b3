#pragma once

#include <QDialog>

#include <QCoroTask>

#include <optional>

class QPlainTextEdit;

namespace zevrin {

class ArchiveTexts;
class LocalizationContext;

// "Recognized text": the recognised text, editable, with "Cancel" and "Add to description".
class OcrResultDialog : public QDialog
{
    Q_OBJECT
public:
    OcrResultDialog(LocalizationContext &l10n, const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;
    [[nodiscard]] QPlainTextEdit *editor() const { return m_editor; }

    // What a test answers in advance (see ScriptedPrompts): the kept text, or none for Cancel.
    using ScriptedAnswer = std::optional<QString>;

private:
    QPlainTextEdit *m_editor;
};

// Opens the dialog and gives the field's text on "Add to description", none on "Cancel".
[[nodiscard]] QCoro::Task<std::optional<QString>> showOcrResultDialog(QWidget *parent, LocalizationContext &l10n,
                                                                      QString text);

} // namespace zevrin
