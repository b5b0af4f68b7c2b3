#pragma once

#include <QDialog>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zevrin {

// A small modal question with one text field: a title, an optional message, the field (focused)
// with an error line under it, "Cancel" and one confirming button. An optional check runs when the
// user confirms; when it gives an error text the dialog shows it and stays open.
class TextPromptDialog : public QDialog
{
    Q_OBJECT
public:
    struct Options
    {
        QString title;
        QString message;
        QString text; // initial content
        QString hint; // placeholder
        QString cancelLabel;
        QString acceptLabel;
        int maxLength = 0; // 0: no limit
        bool digitsKeyboard = false;
        // Gives an error text to show (the dialog stays open) or none (the dialog closes).
        std::function<QCoro::Task<std::optional<QString>>(QString text)> check;
    };

    explicit TextPromptDialog(Options options, QWidget *parent = nullptr);

    [[nodiscard]] std::optional<QString> result() const { return m_result; }
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QLineEdit *field() const { return m_field; }

    // The confirming button's action (also Enter in the field).
    [[nodiscard]] QCoro::Task<void> confirm();

    // What a test answers in advance (see ScriptedPrompts): the text, or none for Cancel; the
    // check still runs on a given text.
    using ScriptedAnswer = std::optional<QString>;

private:
    Options m_options;
    QLineEdit *m_field;
    QLabel *m_error;
    QPushButton *m_accept;
    std::optional<QString> m_result;
    bool m_checking = false;
};

// Opens the dialog and gives the confirmed text, or none when the user cancels.
[[nodiscard]] QCoro::Task<std::optional<QString>> prompt(QWidget *parent, TextPromptDialog::Options options);

} // namespace zevrin
