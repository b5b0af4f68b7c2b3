#pragma once

#include "shared_ui/attachment_viewer.h"

namespace zevrin {

class AttachmentActions;
class FileDialogs;
class LocalizationContext;
class OcrService;
class PdfRenderer;
class PrefsController;
class UrlLauncher;
class VaultController;

// What the archive screens use of the program.
struct ArchiveContext
{
    LocalizationContext &l10n;
    VaultController &vault;
    PrefsController &prefs;
    PdfRenderer &pdfRenderer;
    FileDialogs *fileDialogs = nullptr;
    UrlLauncher *urlLauncher = nullptr;
    OcrService *ocr = nullptr;
    // Viewing, opening and exporting attachments; none leaves those actions out.
    AttachmentActions *attachments = nullptr;

    [[nodiscard]] ViewerServices viewer() const
    {
        return ViewerServices{.l10n = l10n, .pdfRenderer = pdfRenderer, .fileDialogs = fileDialogs, .ocr = ocr};
    }
};

} // namespace zevrin
