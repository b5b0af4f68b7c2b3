// The import of other programs' exports on arbitrary bytes, read as every program and as
// detected: a report or ImportError, never anything else. Every memo has a title and no NUL, and
// the plan made from the report never makes two categories of one name.
#include "core/importer/export_importer.h"
#include "core/importer/import_plan.h"

#include <QSet>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace zevrin;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Timestamp now = Timestamp::fromLocal(QDate(2025, 1, 1), 0);
    const std::optional<ExportFormat> formats[] = {std::nullopt,
                                                   ExportFormat::chromeCsv,
                                                   ExportFormat::firefoxCsv,
                                                   ExportFormat::bitwardenCsv,
                                                   ExportFormat::bitwardenJson,
                                                   ExportFormat::keepassxcCsv};
    (void)ExportImporter::detect(bytes);
    for (const auto &format : formats) {
        try {
            std::atomic<int> progress{0};
            const ExportReport report = ExportImporter::parse(bytes, format, now, &progress);
            for (const ImportedMemo &m : report.memos) {
                if (m.memo.title.trimmed().isEmpty() || m.memo.password.contains(QChar(0)))
                    std::abort();
            }
            const ImportPlan plan = ImportPlan::make(report.memos, Vault());
            QSet<QString> names;
            for (const MemoCategory &category : plan.newCategories) {
                if (names.contains(category.name.toLower()))
                    std::abort();
                names.insert(category.name.toLower());
            }
            if (plan.memos.size() + plan.duplicates != report.memos.size())
                std::abort();
        } catch (const ImportError &) {
        }
    }
    return 0;
}
