#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QLineEdit;

namespace zevrin {

class LocalizationContext;

// One eye button that shows or hides the characters of several password fields together, so a
// password and its confirmation are always shown the same way.
class PasswordVisibility : public QObject
{
    Q_OBJECT
public:
    // Puts the eye button at the end of `owner`, which is also governed.
    PasswordVisibility(QLineEdit *owner, LocalizationContext &l10n);

    void govern(QLineEdit *field);
    void setObscured(bool obscured);
    void toggle() { setObscured(!m_obscured); }
    [[nodiscard]] bool obscured() const { return m_obscured; }
    [[nodiscard]] QAction *action() const { return m_action; }

private:
    void refresh();

    LocalizationContext &m_l10n;
    QAction *m_action;
    QList<QPointer<QLineEdit>> m_fields;
    bool m_obscured = true;
};

} // namespace zevrin
