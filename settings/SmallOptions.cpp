#include "settings/SmallOptions.hpp"

#include "settings/OptionSection.hpp"

bool HSOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, false, [&](SettingsStream& s) {
        bool ok = s.exchange(L"Comment", Comment);
        ok = s.exchange(L"ProjectName", ProjectName) && ok;
        return s.exchange(L"AuthorName", AuthorName) && ok;
    });
}

bool AddCalculationsOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, false,
                            [&](SettingsStream& s) { return s.exchange(L"StandardDev", StandardDev); });
}

bool CalcIntervalsOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, false, [&](SettingsStream& s) {
        const bool ok = s.exchange(L"CutIntervals", CutIntervals);
        return s.exchange(L"ShowMptView", ShowMptView) && ok;
    });
}

bool ExcelOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, false, [&](SettingsStream& s) {
        bool ok = s.exchange(L"InsertPos", InsertPos);
        ok = s.exchange(L"BlankCol", BlankCol) && ok;
        ok = s.exchange(L"BlankRow", BlankRow) && ok;
        ok = s.exchange(L"Remember", Remember) && ok;
        ok = s.exchange(L"InsertHdr", InsertHdr) && ok;
        return s.exchange(L"InsertHdrInfo", InsertHdrInfo) && ok;
    });
}
