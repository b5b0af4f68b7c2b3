#pragma once

#include <QDialog>

class QLabel;

namespace zevrin {

// A modal progress indicator that the user cannot dismiss (no close button, Escape and clicks
// outside do nothing); the flow that opened it closes it with finish().
class BusyDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BusyDialog(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    [[nodiscard]] QString text() const;
    // Closes the indicator; the only way it goes.
    void finish();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QLabel *m_label;
    bool m_finishing = false;
};

} // namespace zevrin
