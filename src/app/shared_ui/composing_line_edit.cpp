#include "shared_ui/composing_line_edit.h"

#include <QInputMethodEvent>

namespace zevrin {

ComposingLineEdit::ComposingLineEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { Q_EMIT composingTextChanged(composingText()); });
}

QString ComposingLineEdit::composingText() const
{
    QString whole = text();
    if (!m_preedit.isEmpty())
        whole.insert(qBound(0, cursorPosition(), int(whole.size())), m_preedit);
    return whole;
}

void ComposingLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Take the new preedit first: a commit changes text() inside the base handler, and the text
    // reported then must not hold the committed characters twice. A commit comes with an empty
    // preedit; a read-only field ignores input and composes nothing.
    const QString before = m_preedit;
    m_preedit = isReadOnly() ? QString() : event->preeditString();
    QLineEdit::inputMethodEvent(event);
    if (m_preedit != before)
        Q_EMIT composingTextChanged(composingText());
}

} // namespace zevrin
