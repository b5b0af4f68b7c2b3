#pragma once

#include <QWidget>

class QLabel;

namespace zevrin {

// One rule under a field: grey dot while the field is empty, green check when the rule holds,
// red cross when it does not.
class RuleRow : public QWidget
{
    Q_OBJECT
public:
    explicit RuleRow(const QString &label, QWidget *parent = nullptr);

    void setState(bool ok, bool active);
    void setLabel(const QString &label);

    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString mark() const; // "●", "✓" or "✕"

private:
    void refresh();

    QLabel *m_mark;
    QLabel *m_label;
    bool m_ok = false;
    bool m_active = false;
};

} // namespace zevrin
