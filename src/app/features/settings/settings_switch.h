#pragma once

#include <QAbstractButton>

namespace zevrin {

// An on/off switch: a pill with a knob, reachable with Tab and toggled with Space.
class SettingsSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SettingsSwitch(QWidget *parent = nullptr);

    // Shows a value without announcing it as the user's toggle.
    void showValue(bool on);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zevrin
