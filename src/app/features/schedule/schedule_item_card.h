#pragma once

#include "state/vault_controller.h"

#include <QFrame>

class QLabel;

namespace zevrin {

class ScheduleTexts;

// One schedule item: kind badge, title, "date · kind · lunar" and the countdown.
class ScheduleItemCard : public QFrame
{
    Q_OBJECT
public:
    ScheduleItemCard(const ScheduleItem &item, const QDateTime &now, const ScheduleTexts &texts,
                     const QString &languageCode, QWidget *parent = nullptr);

    [[nodiscard]] const QString &itemId() const { return m_id; }
    // The texts as shown, for tests and screenshots.
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString countdown() const;

    [[nodiscard]] static QString kindLabel(EventKind kind, const ScheduleTexts &texts);

Q_SIGNALS:
    void tapped(const QString &id);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_id;
    QString m_subtitle;
    QString m_countdown;
    QString m_fullTitle;
    QLabel *m_title = nullptr;
};

} // namespace zevrin
