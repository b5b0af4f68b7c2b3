#pragma once

#include "features/settings/settings_group.h"
#include "features/settings/settings_services.h"

#include <QWidget>

#include <memory>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace zevrin {

class SettingsFlows;

// The Settings section: every preference and whole-vault action in one scrolling list. It holds
// no state of its own: it shows the controllers' values and refreshes on their announcements.
class SettingsScreen : public QWidget, public SettingsHost
{
    Q_OBJECT
public:
    explicit SettingsScreen(SettingsServices services, QWidget *parent = nullptr);
    ~SettingsScreen() override;

    static constexpr int kMaxListWidth = 720;

    // SettingsHost
    void toast(const QString &text) override;
    void setBusy(bool busy) override;
    [[nodiscard]] bool isBusy() const override { return m_busyCount > 0; }
    [[nodiscard]] SettingsFlows &flows() override { return *m_flows; }
    void pushPage(QWidget *page) override;
    void popPage(QWidget *page) override;

    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    [[nodiscard]] QWidget *list() const { return m_list; }
    // Re-reads every controller and the language.
    void refresh();

private:
    SettingsServices m_s;
    std::unique_ptr<SettingsFlows> m_flows;
    QStackedWidget *m_pages;
    QLabel *m_title;
    QScrollArea *m_scroll;
    QWidget *m_list;
    QList<SettingsGroup *> m_groups;
    int m_busyCount = 0;
};

} // namespace zevrin
