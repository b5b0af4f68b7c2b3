#pragma once

#include <QWidget>

class QLabel;

namespace zevrin {

class LocalizationContext;

// Stands in for a section whose screen is not part of this build yet.
class SectionPlaceholder : public QWidget
{
    Q_OBJECT
public:
    SectionPlaceholder(LocalizationContext &l10n, int sectionIndex, QWidget *parent = nullptr);

private:
    void retranslate();

    LocalizationContext &m_l10n;
    int m_index;
    QLabel *m_title;
    QLabel *m_body;
};

} // namespace zevrin
