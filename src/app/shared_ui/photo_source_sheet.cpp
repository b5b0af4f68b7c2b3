/*
 * Asks in a modal sheet where a photo should come from, then fetches one picture from that source.
 * pickPhoto drives the whole path: it takes a scripted answer if one is waiting, otherwise it
 * opens the sheet and suspends until the dialog finishes, then hands over to the camera or to the
 * file picker. A click on a choice goes through choose(), and a sheet closed any other way leaves
 * m_chosen empty, which is how a dismissal is recognised.
 */
#include "shared_ui/photo_source_sheet.h"

#include "base/await_finished.h"
#include "core/validation/file_rules.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/scripted_prompts.h"
#include "shared_ui/sheet_handle.h"
#include "shared_ui/theme.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

constexpr auto kGallery = static_cast<Icons::Glyph>(0xe413); // photo_library

QPushButton *choiceButton(Icons::Glyph glyph, const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(Icons::icon(glyph, theme::primary, 22), text, parent);
    button->setObjectName(name);
    button->setIconSize(QSize(22, 22));
    button->setMinimumHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    // With the border removed, the background shared by hover and focus is what shows which choice
    // the keyboard is on.
    button->setStyleSheet(u"QPushButton { text-align: left; padding: 0 12px; border: none; border-radius: 10px;"
                          u" background: transparent; color: %1; font-size: 15px; }"
                          u" QPushButton:hover, QPushButton:focus { background: %2; }"_s.arg(
                              theme::text.name(), theme::primarySurface.name()));
    return button;
}

} // namespace

PhotoSourceSheet::PhotoSourceSheet(LocalizationContext &l10n, bool cameraAvailable, QWidget *parent)
    : QDialog(parent), m_gallery(nullptr)
{
    const NotesTexts &t = NotesTexts::of(l10n.tr());
    setObjectName(u"photoSourceSheet"_s);
    setWindowTitle(t.addPhoto());
    setModal(true);
    setMinimumWidth(320);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 16);
    column->setSpacing(4);
    column->addWidget(makeSheetHandle(this), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    m_gallery = choiceButton(kGallery, t.chooseFromGallery(), u"galleryChoice"_s, this);
    connect(m_gallery, &QPushButton::clicked, this, [this] { choose(PhotoSource::gallery); });
    column->addWidget(m_gallery);
    // A camera is offered only where the platform can reach one; the desktop picks picture files.
    if (cameraAvailable) {
        m_camera = choiceButton(glyphs::camera, t.takePhoto(), u"cameraChoice"_s, this);
        connect(m_camera, &QPushButton::clicked, this, [this] { choose(PhotoSource::camera); });
        column->addWidget(m_camera);
    }
}

QPushButton *PhotoSourceSheet::button(PhotoSource source) const
{
    return source == PhotoSource::gallery ? m_gallery : m_camera;
}

void PhotoSourceSheet::choose(PhotoSource source)
{
    // Stored before accept(), because accept() emits finished, which lets pickPhoto resume and
    // read chosen().
    m_chosen = source;
    accept();
}

QCoro::Task<std::optional<PickedFile>> PhotoSourceSheet::pickPhoto(QWidget *parent, LocalizationContext &l10n,
                                                                   FileDialogs &dialogs, qint64 maxBytes)
{
    std::optional<PhotoSource> source;
    // The outer optional says whether an answer was scripted, the inner one is the answer: a
    // scripted nullopt means a dismissed sheet and still skips the dialog.
    if (std::optional<std::optional<PhotoSource>> scripted = ScriptedPrompts::take<PhotoSourceSheet>(parent)) {
        source = *scripted;
    } else {
        // The sheet deletes itself once closed and can also go down with its parent, so after the
        // wait it is reached only through this QPointer; a sheet that is gone counts as no choice.
        QPointer<PhotoSourceSheet> sheet = new PhotoSourceSheet(l10n, dialogs.canTakePhoto(), parent);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
        QCoro::Task<std::optional<int>> closing =
            awaitFinished(static_cast<QDialog *>(sheet.data()), &QDialog::finished);
        (void)co_await std::move(closing);
        if (sheet)
            source = sheet->chosen();
    }
    if (!source)
        co_return std::nullopt;
    if (*source == PhotoSource::camera) {
        QCoro::Task<std::optional<PickedFile>> taking = dialogs.takePhoto(maxBytes);
        co_return co_await std::move(taking);
    }
    OpenFilesRequest request{.allowMultiple = false,
                             .withData = true,
                             .extensions = FileRules::allowedExtensions(AttachmentSource::camera),
                             .maxBytes = maxBytes};
    QCoro::Task<QList<PickedFile>> picking = dialogs.openFiles(request);
    const QList<PickedFile> picked = co_await std::move(picking);
    // The picker returns a list even for a single file; an empty one ends like a dismissed sheet,
    // with nullopt.
    if (picked.isEmpty())
        co_return std::nullopt;
    co_return picked.first();
}

} // namespace zevrin
