#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zevrin {

// A modal progress indicator that the user cannot dismiss (no close button, Escape and clicks
// outside do nothing); the flow that opened it closes it with finish(). Work that can stop
// midway offers a cancel button, and work that knows how far it got shows it.
class BusyDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BusyDialog(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    [[nodiscard]] QString text() const;
    // Adds a button `label` (Escape does the same) that emits cancelRequested() once and then
    // leaves the indicator open until the flow finishes it.
    void allowCancel(const QString &label);
    // Shows how far the work got, in percent; hidden until the first call.
    void setProgress(int percent);
    [[nodiscard]] int progress() const;
    // Closes the indicator; the only way it goes.
    void finish();

Q_SIGNALS:
    void cancelRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void requestCancel();

    QLabel *m_label;
    QProgressBar *m_progress;
    QPushButton *m_cancel = nullptr;
    bool m_finishing = false;
};

} // namespace zevrin
