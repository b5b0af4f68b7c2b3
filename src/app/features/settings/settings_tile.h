#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;

namespace zevrin {

// One row of the settings list: a title, an optional subtitle and an optional control at the end.
// A tile with an action is focusable and activated by a click, Enter or Space.
class SettingsTile : public QFrame
{
    Q_OBJECT
public:
    explicit SettingsTile(const QString &objectName, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    // An empty text hides the line.
    void setSubtitle(const QString &subtitle, bool error = false);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    // Whether a click does something (a plain information tile does not).
    void setActionable(bool actionable);
    [[nodiscard]] bool isActionable() const { return m_actionable; }
    // Adds a control at the end of the row; the tile keeps it.
    void addTrailing(QWidget *control);
    // A small picture before the title.
    void setLeading(QWidget *icon);

Q_SIGNALS:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    QHBoxLayout *m_row;
    QLabel *m_title;
    QLabel *m_subtitle;
    bool m_actionable = false;
};

} // namespace zevrin
