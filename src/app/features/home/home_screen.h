#pragma once

#include <QSet>
#include <QWidget>

#include <functional>

class QFrame;
class QStackedWidget;

namespace zevrin {

class GuideBubble;
class LocalizationContext;
class NavItem;
class NavRail;

// The frame of the open vault: the four sections with their navigation, laid out for the width
// of the window (bottom bar on narrow windows, a compact or expanded rail on wider ones).
class HomeScreen : public QWidget
{
    Q_OBJECT
public:
    enum class Layout
    {
        phone,
        compactRail,
        expandedRail
    };
    static constexpr int railMinWidth = 600;
    static constexpr int expandedRailMinWidth = 1100;
    [[nodiscard]] static Layout layoutFor(int width);

    // Makes the content of one section; all four are made at once and kept alive.
    using SectionFactory = std::function<QWidget *(int index, QWidget *parent)>;

    struct Actions
    {
        std::function<void()> lock;
        std::function<bool()> hideGuide; // read on every rebuild
    };

    HomeScreen(LocalizationContext &l10n, Actions actions, SectionFactory sections = {}, QWidget *parent = nullptr);

    [[nodiscard]] Layout layout() const { return m_layout; }
    [[nodiscard]] int currentSection() const { return m_selected; }
    void selectSection(int index);
    [[nodiscard]] QWidget *section(int index) const;

    // Re-reads the preferences (the hide-guide switch) and shows badges and bubble accordingly.
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void focusSection();
    void applyLayout();
    void closeGuide();
    void retranslate();

    LocalizationContext &m_l10n;
    Actions m_actions;
    Layout m_layout = Layout::phone;
    bool m_layoutApplied = false;
    int m_selected = 0;
    QSet<int> m_closedGuides;

    NavRail *m_rail;
    QFrame *m_divider;
    QStackedWidget *m_sections;
    GuideBubble *m_bubble;
    QWidget *m_bar;
    QList<NavItem *> m_barItems;
};

} // namespace zevrin
