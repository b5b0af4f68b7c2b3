#pragma once

#include <QLineEdit>

class QInputMethodEvent;

namespace zevrin {

// A line edit that also reports the text an input method is still composing. Korean, Japanese and
// Vietnamese input methods keep the last syllable or word in a preedit until the next key; text()
// does not hold it yet, though the user already sees it in the field. A form that enables a button
// on what the user has typed reads composingText() instead.
class ComposingLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ComposingLineEdit(QWidget *parent = nullptr);

    // The field's text with the text being composed inserted where the input method shows it.
    [[nodiscard]] QString composingText() const;

Q_SIGNALS:
    // Emitted whenever composingText() may have changed: on every text change and preedit change.
    void composingTextChanged(const QString &text);

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    QString m_preedit;
};

} // namespace zevrin
