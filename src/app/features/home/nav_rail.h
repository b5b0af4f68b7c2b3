#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zevrin {

class BrandLogo;
class LocalizationContext;
class NavItem;

// The navigation rail of wide windows: brand header, the four sections and the lock button.
// Expanded (212 wide, labels beside the icons) or compact (104 wide, labels under the icons).
class NavRail : public QWidget
{
    Q_OBJECT
public:
    static constexpr int expandedWidth = 212;
    static constexpr int compactWidth = 104;

    explicit NavRail(LocalizationContext &l10n, QWidget *parent = nullptr);

    void setExpanded(bool expanded);
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    void setSelected(int index);
    void setArchiveBadge(const QString &badge);
    [[nodiscard]] NavItem *item(int index) const { return m_items.value(index); }

Q_SIGNALS:
    void sectionChosen(int index);
    void lockRequested();

private:
    void retranslate();

    LocalizationContext &m_l10n;
    bool m_expanded = false;
    QWidget *m_expandedHeader;
    QWidget *m_compactHeader;
    QLabel *m_expandedName;
    QLabel *m_expandedCaption;
    QLabel *m_compactName;
    QList<NavItem *> m_items;
    QPushButton *m_lock;
};

} // namespace zevrin
