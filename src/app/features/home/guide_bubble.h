#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

namespace zevrin {

class LocalizationContext;

// The phone layout's hint above the navigation bar: what the selected section is for.
class GuideBubble : public QFrame
{
    Q_OBJECT
public:
    explicit GuideBubble(LocalizationContext &l10n, QWidget *parent = nullptr);

    void setText(const QString &text);
    [[nodiscard]] QString text() const;
    void retranslate();

Q_SIGNALS:
    void closeRequested();

private:
    LocalizationContext &m_l10n;
    QLabel *m_pill;
    QLabel *m_text;
    QToolButton *m_close;
};

} // namespace zevrin
