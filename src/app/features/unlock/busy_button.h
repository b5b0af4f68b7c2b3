#pragma once

#include <QPushButton>

namespace zevrin {

class Spinner;

// The primary button of both unlock forms: while busy it shows a small spinner instead of its label.
class BusyButton : public QPushButton
{
    Q_OBJECT
public:
    BusyButton(const QString &objectName, QWidget *parent = nullptr);

    // The label shown while not busy.
    void setLabel(const QString &label);
    void setBusy(bool busy);

private:
    QString m_label;
    Spinner *m_spinner = nullptr;
};

} // namespace zevrin
