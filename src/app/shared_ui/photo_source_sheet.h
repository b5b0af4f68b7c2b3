#pragma once

#include "ports/file_dialogs.h"

#include <QDialog>

#include <QCoroTask>

#include <optional>

class QPushButton;

namespace zevrin {

class LocalizationContext;

enum class PhotoSource
{
    gallery,
    camera
};

// The sheet from which an editor adds a photo: "Choose from gallery" and, where the platform can
// reach a camera, "Take a photo". Choosing closes it with that source.
class PhotoSourceSheet : public QDialog
{
    Q_OBJECT
public:
    PhotoSourceSheet(LocalizationContext &l10n, bool cameraAvailable, QWidget *parent = nullptr);

    [[nodiscard]] std::optional<PhotoSource> chosen() const { return m_chosen; }
    // The button of a source; none for the camera where no camera can be reached.
    [[nodiscard]] QPushButton *button(PhotoSource source) const;

    // The sheet over `parent`, then one picture from the chosen source. None when the user
    // cancels either; a picture larger than `maxBytes` comes back with its size and without its
    // bytes, so it is refused without being read. Throws when picking or reading fails.
    [[nodiscard]] static QCoro::Task<std::optional<PickedFile>> pickPhoto(QWidget *parent, LocalizationContext &l10n,
                                                                          FileDialogs &dialogs, qint64 maxBytes);

    // What a test answers in advance (see ScriptedPrompts): the source, or none for a dismissed
    // sheet.
    using ScriptedAnswer = std::optional<PhotoSource>;

private:
    void choose(PhotoSource source);

    std::optional<PhotoSource> m_chosen;
    QPushButton *m_gallery;
    QPushButton *m_camera = nullptr;
};

} // namespace zevrin
