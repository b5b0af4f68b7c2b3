#pragma once

#include "data/models/password_rule.h"

#include <QWidget>

#include <QCoroTask>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace zevrin {

class Clock;
class LocalizationContext;
class RuleSegmentDelegate;
class RuleSegmentModel;
class VaultController;

// Where the user describes the habit their suggestions follow: the base word, where it gets a
// capital, and the order and options of the segments, with a live preview. It edits a working
// copy; the vault's rule changes only on "Save".
class PasswordRuleScreen : public QWidget
{
    Q_OBJECT
public:
    PasswordRuleScreen(VaultController &vault, LocalizationContext &l10n, const Clock &clock,
                       QWidget *parent = nullptr);
    ~PasswordRuleScreen() override;

    // The rule as the screen would save it (minimum length 8, character mix on).
    [[nodiscard]] PasswordRule workingRule() const;
    [[nodiscard]] QString previewText() const;
    [[nodiscard]] RuleSegmentModel *segments() const { return m_segments; }
    [[nodiscard]] QLineEdit *baseField() const { return m_base; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    void setDontStore(bool dontStore);
    void setUpperPos(CasePos position);
    // Asks for the fixed digits of the segment at `row`.
    [[nodiscard]] QCoro::Task<void> promptFixedDigits(int row);
    // What the dialog's "Save" does with the typed text: keeps the ASCII digits; none left changes nothing.
    void applyFixedDigits(int row, const QString &typed);
    [[nodiscard]] QCoro::Task<void> save();

Q_SIGNALS:
    void closeRequested();

private:
    void build();
    void retranslate();
    void refreshPreview();
    void reopenEditors();
    void moveCurrent(int delta);

    VaultController &m_vault;
    LocalizationContext &m_l10n;
    const Clock &m_clock;
    RuleSegmentModel *m_segments;
    bool m_storeBase = true;
    CasePos m_upperPos = CasePos::none;
    bool m_baseHidden = true;
    bool m_busy = false;

    QLabel *m_heading = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_info = nullptr;
    QLabel *m_baseLabel = nullptr;
    QLineEdit *m_base = nullptr;
    QAction *m_eye = nullptr;
    QCheckBox *m_dontStore = nullptr;
    QLabel *m_upperLabel = nullptr;
    QList<QPushButton *> m_upperChips;
    QLabel *m_orderLabel = nullptr;
    QListView *m_list = nullptr;
    RuleSegmentDelegate *m_delegate = nullptr;
    QLabel *m_previewCaption = nullptr;
    QLabel *m_preview = nullptr;
};

} // namespace zevrin
