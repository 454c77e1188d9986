#pragma once
// What the data browser remembers between sessions: the columns of its file list per measurement
// group and edition, the sort column of each list, the filters of the file list and of the session
// archive, and a few switches. Stored in "\\DataBrowser" below the main options.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/DateTime.hpp"

class SettingsStream;

// One column of the file list: a fixed column (SpecialColType 1-18) or a result column (SpecialColType 0,
// the result-mask bit of its result kind in ColType and ColTypeEx).
struct DataBrowserColumn {
    // Fixed column codes.
    enum SpecialType : int {
        resultColumn = 0,
        fileName = 1,
        loggerFileName = 2,
        unitType = 3,
        serialNumber = 4,
        measurementTime = 5,
        channel = 6,
        profile = 7,
        flag = 8,
        location = 9,
        user = 10,
        task = 11,
        duration = 12,
        notes = 13,
        overload = 14,
        unitName = 15,
        path = 16,
        frequencyData = 17,
        audioData = 18,
    };
    using Naming = std::tuple<int, int, int>;

    DataBrowserColumn() = default;
    static DataBrowserColumn fixed(int code);
    static DataBrowserColumn result32(std::uint32_t bit);
    static DataBrowserColumn result64(std::uint64_t bit);

    // Columns are the same column when their kind and result bit are; width and naming do not count.
    bool operator==(const DataBrowserColumn& other) const {
        return SpecialColType == other.SpecialColType && ColType == other.ColType &&
               ColTypeEx == other.ColTypeEx;
    }

    // Five values under `prefix`. A column loads when its kind and result bit were found.
    bool serialize(SettingsStream* stream, const std::wstring& prefix);

    int SpecialColType = 0;
    std::int32_t ColType = 0;
    std::int32_t ColTypeEx = 0;
    std::optional<int> spare;  // never stored nor compared
    int ColWidth = 0;          // below 1: the data browser chooses
    std::optional<Naming> naming;
};

struct DataBrowserSortColumn {
    bool operator==(const DataBrowserSortColumn& other) const = default;
    DataBrowserColumn column;
    bool Ascending = true;
};

struct DataBrowserOptions {
    using Columns = std::vector<DataBrowserColumn>;
    using DateFilter = std::pair<bool, DateTime>;
    using TextFilter = std::pair<bool, std::wstring>;

    DataBrowserOptions();
    DataBrowserOptions(const DataBrowserOptions&) = default;
    DataBrowserOptions& operator=(const DataBrowserOptions&) = default;
    virtual ~DataBrowserOptions() = default;
    bool operator==(const DataBrowserOptions&) const = default;

    bool serialize(SettingsStream* stream, const std::wstring& path);
    // Replaces every sort column that names a column the list cannot be sorted by.
    void validateSortColumns();
    // Puts `column` in front of each of the ten column lists that lacks it (not the mask lists).
    void ensureFilenameColumn(const DataBrowserColumn& column);

    Columns HAColumns, HAColumnsLite;
    Columns WBColumns, WBColumnsLite;
    Columns SLMColumns, SLMColumnsLite;
    Columns DoseColumns, DoseColumnsLite;
    Columns WaveColumns;
    Columns OtherColumns;
    DataBrowserSortColumn HASortColumn, HASortColumnLite, WBSortColumn, WBSortColumnLite, SLMSortColumn,
        SLMSortColumnLite, DoseSortColumn, DoseSortColumnLite, WaveSortColumn, OtherSortColumn;
    Columns HAMaskColumns, WBMaskColumns, SLMMaskColumns, DoseMaskColumns;
    int FilterProfileWB = 0;
    int FilterProfileHA = 0;
    int FilterProfileSLM = 1;
    int FilterProfileDose = 1;
    DateFilter FilterDateFrom;
    DateFilter FilterDateTo;
    std::pair<bool, int> FilterSN{false, 0};
    bool FilterSNEmpty = false;
    TextFilter FilterFilename{false, {}};
    bool FilterShowLog = false;
    TextFilter ArchiveFilterLocation{false, {}};
    TextFilter ArchiveFilterUser{false, {}};
    TextFilter ArchiveFilterTask{false, {}};
    DateFilter ArchiveFilterDateFrom;
    DateFilter ArchiveFilterDateTo;
    bool DeleteAssFiles = false;
    int LoggerMergeMode = 3;  // 3 multifile, 1 absolute
    bool DontExpandConfig = false;
    int ValidationHighLevelMargin = 5;
    bool AutoSizeColumns = true;

private:
    // The ten (edition) lists with their sort columns and value names, in stored order.
    struct ListSlot {
        Columns DataBrowserOptions::*columns;
        DataBrowserSortColumn DataBrowserOptions::*sort;
        const wchar_t* name;
        const wchar_t* sortName;
        const wchar_t* ascName;
        int defaultSort;
    };
    static const ListSlot listSlots[10];
};
