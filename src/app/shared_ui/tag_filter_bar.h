#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace zevrin {

class LocalizationContext;

// The tag the list is filtered by, as one selected chip with a mark that removes the filter.
class TagFilterBar : public QWidget
{
    Q_OBJECT
public:
    explicit TagFilterBar(LocalizationContext &l10n, QWidget *parent = nullptr);

    void setTag(const QString &tag);
    [[nodiscard]] QString tag() const { return m_tag; }
    void retranslate();

Q_SIGNALS:
    void cleared();

private:
    LocalizationContext &m_l10n;
    QString m_tag;
    QLabel *m_text;
    QToolButton *m_clear;
};

} // namespace zevrin
