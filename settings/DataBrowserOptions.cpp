#include "settings/DataBrowserOptions.hpp"

#include <algorithm>
#include <cwchar>
#include <initializer_list>

#include "core/types/SettingsStream.hpp"

namespace {

using Col = DataBrowserColumn;

std::vector<DataBrowserColumn> columns(std::initializer_list<int> fixed,
                                       std::initializer_list<std::uint32_t> results) {
    std::vector<DataBrowserColumn> list;
    for (const int code : fixed)
        list.push_back(Col::fixed(code));
    for (const std::uint32_t bit : results)
        list.push_back(Col::result32(bit));
    return list;
}

DataBrowserSortColumn sortBy(int code) {
    return {Col::fixed(code), true};
}

DateTime todayAt(int hour, int minute, int second) {
    DateTime t = DateTime::Now().DatePart();
    t.SetTime(hour, minute, second);
    return t;
}

// A decimal number as the C library reads one: leading blanks and a sign allowed.
bool readInt(const std::wstring& text, std::size_t& pos, int& value) {
    if (pos >= text.size())
        return false;
    const wchar_t* start = text.c_str() + pos;
    wchar_t* end = nullptr;
    const long long v = std::wcstoll(start, &end, 10);
    if (end == start)
        return false;
    value = static_cast<int>(v);
    pos += static_cast<std::size_t>(end - start);
    return true;
}

// "f,a,b": a number, any one character, a number, any one character, a number.
std::optional<DataBrowserColumn::Naming> parseNaming(const std::wstring& text) {
    std::size_t pos = 0;
    int f = 0, a = 0, b = 0;
    if (!readInt(text, pos, f) || pos++ >= text.size() || !readInt(text, pos, a) || pos++ >= text.size() ||
        !readInt(text, pos, b))
        return std::nullopt;
    return DataBrowserColumn::Naming{f, a, b};
}

bool sortable(int code) {
    switch (code) {
        case Col::fileName:
        case Col::loggerFileName:
        case Col::unitType:
        case Col::serialNumber:
        case Col::measurementTime:
        case Col::flag:
        case Col::location:
        case Col::user:
        case Col::task:
        case Col::unitName:
        case Col::path:
            return true;
        default:
            return false;
    }
}

}  // namespace

DataBrowserColumn DataBrowserColumn::fixed(int code) {
    DataBrowserColumn c;
    c.SpecialColType = code;
    return c;
}

DataBrowserColumn DataBrowserColumn::result32(std::uint32_t bit) {
    DataBrowserColumn c;
    c.ColType = static_cast<std::int32_t>(bit);
    return c;
}

DataBrowserColumn DataBrowserColumn::result64(std::uint64_t bit) {
    DataBrowserColumn c;
    c.ColType = static_cast<std::int32_t>(static_cast<std::uint32_t>(bit));
    c.ColTypeEx = static_cast<std::int32_t>(static_cast<std::uint32_t>(bit >> 32));
    return c;
}

bool DataBrowserColumn::serialize(SettingsStream* stream, const std::wstring& prefix) {
    if (!stream)
        return false;
    bool ok = stream->exchange(prefix + L"SpecialColType", SpecialColType);
    ok = stream->exchange(prefix + L"ColType", ColType) && ok;
    stream->exchange(prefix + L"ColWidth", ColWidth);
    stream->exchange(prefix + L"ColTypeEx", ColTypeEx);
    std::wstring text;
    if (stream->isWriting()) {
        if (naming) {
            const auto [f, a, b] = *naming;
            text = std::to_wstring(f) + L',' + std::to_wstring(a) + L',' + std::to_wstring(b);
        }
        stream->exchange(prefix + L"Naming", text);
    } else {
        naming.reset();
        if (stream->exchange(prefix + L"Naming", text))
            naming = parseNaming(text);
    }
    return ok;
}

const DataBrowserOptions::ListSlot DataBrowserOptions::listSlots[10] = {
    {&DataBrowserOptions::HAColumns, &DataBrowserOptions::HASortColumn, L"HAColumns", L"HASortColumn",
     L"HASortColumnAsc", Col::measurementTime},
    {&DataBrowserOptions::HAColumnsLite, &DataBrowserOptions::HASortColumnLite, L"HAColumnsLite",
     L"HASortColumnLite", L"HASortColumnAscLite", Col::measurementTime},
    {&DataBrowserOptions::WBColumns, &DataBrowserOptions::WBSortColumn, L"WBColumns", L"WBSortColumn",
     L"WBSortColumnAsc", Col::measurementTime},
    {&DataBrowserOptions::WBColumnsLite, &DataBrowserOptions::WBSortColumnLite, L"WBColumnsLite",
     L"WBSortColumnLite", L"WBSortColumnAscLite", Col::measurementTime},
    {&DataBrowserOptions::SLMColumns, &DataBrowserOptions::SLMSortColumn, L"SLMColumns", L"SLMSortColumn",
     L"SLMSortColumnAsc", Col::measurementTime},
    {&DataBrowserOptions::SLMColumnsLite, &DataBrowserOptions::SLMSortColumnLite, L"SLMColumnsLite",
     L"SLMSortColumnLite", L"SLMSortColumnAscLite", Col::measurementTime},
    {&DataBrowserOptions::DoseColumns, &DataBrowserOptions::DoseSortColumn, L"DoseColumns", L"DoseSortColumn",
     L"DoseSortColumnAsc", Col::measurementTime},
    {&DataBrowserOptions::DoseColumnsLite, &DataBrowserOptions::DoseSortColumnLite, L"DoseColumnsLite",
     L"DoseSortColumnLite", L"DoseSortColumnAscLite", Col::measurementTime},
    {&DataBrowserOptions::WaveColumns, &DataBrowserOptions::WaveSortColumn, L"WaveColumns", L"WaveSortColumn",
     L"WaveSortColumnAsc", Col::measurementTime},
    {&DataBrowserOptions::OtherColumns, &DataBrowserOptions::OtherSortColumn, L"OtherColumns",
     L"OtherSortColumn", L"OtherSortColumnAsc", Col::fileName},
};

DataBrowserOptions::DataBrowserOptions()
    : HAColumns(columns({8, 1, 2, 9, 10, 11, 13, 3, 4, 15, 5, 12}, {0x4, 0x20, 0x40})),
      HAColumnsLite(columns({8, 1, 9, 10, 11, 3, 4, 5, 12}, {0x4, 0x20, 0x40})),
      WBColumns(
          columns({8, 1, 2, 9, 10, 11, 13, 3, 4, 15, 5, 12}, {0x1, 0x2, 0x8000000, 0x20, 0x40, 0x8, 0x10})),
      WBColumnsLite(columns({8, 1, 9, 10, 11, 3, 4, 5, 12}, {0x1, 0x2, 0x8000000, 0x20, 0x40, 0x8, 0x10})),
      SLMColumns(columns({8, 1, 2, 9, 10, 11, 13, 3, 4, 15, 5, 12, 6, 7, 14},
                         {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40})),
      SLMColumnsLite(columns({8, 1, 9, 10, 11, 13, 3, 4, 15, 5, 12, 6, 7, 14}, {0x1, 0x10, 0x20})),
      DoseColumns(columns({8, 1, 2, 9, 10, 11, 13, 3, 4, 15, 5, 12, 6, 7, 14},
                          {0x1, 0x2, 0x4, 0x8, 0x10, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x8000000,
                           0x2000, 0x4000, 0x8000, 0x10000, 0x80000})),
      DoseColumnsLite(columns({8, 1, 9, 10, 11, 13, 3, 4, 15, 5, 12, 6, 7, 14},
                              {0x1, 0x10, 0x80, 0x2000, 0x4000, 0x800000, 0x80000})),
      WaveColumns(columns({8, 1, 2, 9, 10, 11, 13, 3, 4, 15, 5, 12}, {})),
      OtherColumns(columns({8, 1, 9, 10, 11}, {})),
      FilterDateFrom{false, todayAt(0, 0, 0)},
      FilterDateTo{false, todayAt(23, 59, 59)},
      ArchiveFilterDateFrom{false, todayAt(0, 0, 0)},
      ArchiveFilterDateTo{false, todayAt(23, 59, 59)} {
    for (const auto& slot : listSlots)
        this->*slot.sort = sortBy(slot.defaultSort);
}

void DataBrowserOptions::validateSortColumns() {
    for (const auto& slot : listSlots) {
        if (!sortable((this->*slot.sort).column.SpecialColType))
            this->*slot.sort = sortBy(slot.defaultSort);
    }
}

void DataBrowserOptions::ensureFilenameColumn(const DataBrowserColumn& column) {
    for (const auto& slot : listSlots) {
        Columns& list = this->*slot.columns;
        if (std::find(list.begin(), list.end(), column) == list.end())
            list.insert(list.begin(), column);
    }
}

bool DataBrowserOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream || !stream->open(path))
        return false;
    const bool reading = !stream->isWriting();
    bool ok = stream->exchange(L"HAColumns", HAColumns);
    ok = stream->exchange(L"HAColumnsLite", HAColumnsLite) && ok;
    if (reading) {
        // The hand-arm group does not show the result of bit 1.
        const auto bit1 = Col::result64(1);
        for (Columns* list : {&HAColumns, &HAColumnsLite})
            list->erase(std::remove(list->begin(), list->end(), bit1), list->end());
    }
    for (std::size_t i = 2; i < 10; ++i)
        ok = stream->exchange(listSlots[i].name, this->*listSlots[i].columns) && ok;
    for (const auto& slot : listSlots)
        ok = (this->*slot.sort).column.serialize(stream, slot.sortName) && ok;
    for (const auto& slot : listSlots)
        ok = stream->exchange(slot.ascName, (this->*slot.sort).Ascending) && ok;
    if (reading)
        validateSortColumns();

    ok = stream->exchange(L"HAMaskColumns", HAMaskColumns) && ok;
    ok = stream->exchange(L"WBMaskColumns", WBMaskColumns) && ok;
    ok = stream->exchange(L"SLMMaskColumns", SLMMaskColumns) && ok;
    ok = stream->exchange(L"DoseMaskColumns", DoseMaskColumns) && ok;
    ok = stream->exchange(L"FilterProfileWB", FilterProfileWB) && ok;
    ok = stream->exchange(L"FilterProfileHA", FilterProfileHA) && ok;
    ok = stream->exchange(L"FilterProfileSLM", FilterProfileSLM) && ok;
    ok = stream->exchange(L"FilterProfileDose", FilterProfileDose) && ok;
    ok = stream->exchange(L"FilterDateFrom", FilterDateFrom) && ok;
    ok = stream->exchange(L"FilterDateTo", FilterDateTo) && ok;
    ok = stream->exchange(L"FilterSN", FilterSN) && ok;
    ok = stream->exchange(L"FilterSNEmpty", FilterSNEmpty) && ok;
    ok = stream->exchange(L"FilterFilename", FilterFilename) && ok;
    ok = stream->exchange(L"FilterShowLog", FilterShowLog) && ok;
    if (reading) {
        ensureFilenameColumn(Col::fixed(Col::fileName));
        // The file list's date filter covers whole days.
        FilterDateFrom.second.SetTime(0, 0, 0);
        FilterDateTo.second.SetTime(23, 59, 59);
    }

    ok = stream->exchange(L"ArchiveFilterLocation", ArchiveFilterLocation) && ok;
    ok = stream->exchange(L"ArchiveFilterUser", ArchiveFilterUser) && ok;
    ok = stream->exchange(L"ArchiveFilterTask", ArchiveFilterTask) && ok;
    ok = stream->exchange(L"ArchiveFilterDateFrom", ArchiveFilterDateFrom) && ok;
    ok = stream->exchange(L"ArchiveFilterDateTo", ArchiveFilterDateTo) && ok;
    ok = stream->exchange(L"DeleteAssFiles", DeleteAssFiles) && ok;
    ok = stream->exchange(L"LoggerMergeMode", LoggerMergeMode) && ok;
    ok = stream->exchange(L"DontExpandConfig", DontExpandConfig) && ok;
    ok = stream->exchange(L"ValidationHighLevelMargin", ValidationHighLevelMargin) && ok;
    ok = stream->exchange(L"AutoSizeColumns", AutoSizeColumns) && ok;
    stream->close();
    return ok;
}
