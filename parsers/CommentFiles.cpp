#include "parsers/CommentFiles.hpp"

#include <set>

#include "core/base/PathText.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/CompanionFolder.hpp"
#include "parsers/SingleFile.hpp"

void addCommentFiles(const SettingsInfo& settings, const SeqCommon& dataAxis, CommentMap& comments,
                     const std::wstring& fileName, const InstrumentFileReader& reader) {
    std::set<std::wstring> known;
    for (const auto& entry : comments)
        known.insert(companion::lowerCase(entry.second));
    const std::wstring myName = companion::lowerCase(FileTitleOf(FileNameOf(fileName)));
    const std::int64_t step = settings.measureInfo.bufStep.span;

    for (const std::filesystem::path& entry : companion::regularFiles(companion::folderOf(fileName))) {
        if (!companion::hasExtension(entry, L".trl"))
            continue;
        SingleFile file;
        try {
            reader(entry, companion::skipLoggerBody, file);
        } catch (const std::exception&) {
            continue;
        }
        if (file.headerInfo.fileType.type != FileInfo::FileType::CommentedLogger)
            continue;
        const UnitInfo& unit = file.settInfo.unitInfo;
        if (unit.unitType != settings.unitInfo.unitType || unit.unitNumber != settings.unitInfo.unitNumber)
            continue;
        if (companion::lowerCase(file.headerInfo.ownerName) != myName)
            continue;
        const std::wstring name = PathToText(entry.filename());
        if (known.contains(companion::lowerCase(name)))
            continue;
        const std::int64_t diff =
            (file.settInfo.measureInfo.measureDateTime - settings.measureInfo.measureDateTime).span;
        const std::int64_t idx = dataAxis.getIndexAt(DateTimeSpan(diff));
        std::pair<std::int64_t, std::int64_t> range(diff - step + 1, diff);
        if (idx >= 0) {
            const std::int64_t t = dataAxis.getRecordEndTime(idx).span;
            range = {t - step + 1, t};
        }
        const auto placed = comments.emplace(range, name).first;
        known.insert(companion::lowerCase(placed->second));
    }
}
