#pragma once

#include <QWidget>

class QLabel;

namespace zevrin {

class LocalizationContext;

// Shown while the start-up checks run: the brand on its indigo gradient.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SplashScreen(LocalizationContext &l10n, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslate();

    LocalizationContext &m_l10n;
    QLabel *m_name;
    QLabel *m_tagline;
    QLabel *m_privacy;
};

} // namespace zevrin
