#pragma once

#include "core/password/password_check.h"

#include <QWidget>

#include <QCoroTask>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace zevrin {

class Clock;
class LocalizationContext;
class VaultController;

// "Password check": the memos whose password is weak, reused, reused from another memo's history,
// over a year old or empty, with a count per kind at the top. Computed on a worker from the open
// vault, again whenever the vault changes. No password is ever shown here: a row opens its memo,
// where the editor's reveal rules apply.
class PasswordCheckScreen : public QWidget
{
    Q_OBJECT
public:
    PasswordCheckScreen(VaultController &vault, LocalizationContext &l10n, const Clock &clock,
                        QWidget *parent = nullptr);

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] const PasswordCheckReport &report() const { return m_report; }
    // The count shown for `issue` (the label's text), for tests and screenshots.
    [[nodiscard]] QString countText(PasswordIssue issue) const;

Q_SIGNALS:
    void memoRequested(const QString &id);
    void closeRequested();
    // The report on screen changed (a check finished).
    void checked();

private:
    [[nodiscard]] QCoro::Task<void> recheck();
    void show(const PasswordCheckReport &report);
    void retranslate();
    [[nodiscard]] QString kindsText(unsigned issues) const;

    VaultController &m_vault;
    LocalizationContext &m_l10n;
    const Clock &m_clock;
    PasswordCheckReport m_report;
    bool m_ready = false;
    int m_generation = 0;

    QToolButton *m_back;
    QLabel *m_title;
    QLabel *m_explanation;
    QLabel *m_status;
    QList<QLabel *> m_counts;
    QListWidget *m_list;
};

} // namespace zevrin
