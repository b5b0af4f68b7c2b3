#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace zevrin {

class LocalizationContext;

// The language sheet: "System default" and the four interface languages, each under its own
// name, with a check at the current choice. Slides over the bottom of the window it is shown in.
class LanguageSheet : public QWidget
{
    Q_OBJECT
public:
    using Choose = std::function<void(std::optional<QString>)>;

    LanguageSheet(QWidget *window, LocalizationContext &l10n, std::optional<QString> current, Choose choose);

    // Chooses an entry as a tap would: none is "System default".
    void choose(const std::optional<QString> &languageCode);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_panel;
    Choose m_choose;
};

// Opens the sheet over `window`'s top-level window; `choose` receives the chosen language (none
// for the system's) and the sheet closes.
LanguageSheet *showLanguagePicker(QWidget *window, LocalizationContext &l10n, std::optional<QString> current,
                                  LanguageSheet::Choose choose);

} // namespace zevrin
