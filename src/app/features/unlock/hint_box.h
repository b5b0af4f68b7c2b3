#pragma once

#include <QFrame>

class QLabel;
class QVariantAnimation;

namespace zevrin {

class AppLocalizations;

// The box under "Show hint": the saved hint in quotation marks (or that there is none) and a
// nudge towards the reset link. Opens and closes by growing and shrinking.
class HintBox : public QFrame
{
    Q_OBJECT
public:
    static constexpr int animationMs = 200;
    explicit HintBox(QWidget *parent = nullptr);

    void setHint(const AppLocalizations &l10n, const std::optional<QString> &hint);
    void retranslate(const AppLocalizations &l10n);
    void open();
    void close();
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QString hintText() const;
    // Ends a running open/close animation at once.
    void finishAnimation();

private:
    QLabel *m_hint;
    QLabel *m_nudge;
    QVariantAnimation *m_animation;
    std::optional<QString> m_value;
    bool m_open = false;
};

} // namespace zevrin
