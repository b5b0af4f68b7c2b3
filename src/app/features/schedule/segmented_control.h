#pragma once

#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace zevrin {

// A row of choices of which exactly one is selected (the segmented control), or of choice chips
// with gaps between them.
class SegmentedControl : public QWidget
{
    Q_OBJECT
public:
    enum class Look
    {
        segments,
        chips
    };
    SegmentedControl(Look look, int count, QWidget *parent = nullptr);

    void setLabels(const QStringList &labels);
    void setSelected(int index);
    [[nodiscard]] int selected() const;
    [[nodiscard]] QPushButton *button(int index) const;

Q_SIGNALS:
    // The user chose a segment (also the one already selected).
    void chosen(int index);

private:
    QButtonGroup *m_group;
};

} // namespace zevrin
