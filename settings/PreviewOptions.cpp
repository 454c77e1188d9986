#include "settings/PreviewOptions.hpp"

#include "settings/OptionSection.hpp"

const wchar_t* const PreviewOptions::defaultTexts[4] = {
    L"22 serialization::archive 7 0 1 0 0 0 7 0 0 0 2 0 0 0 0 0 0 0 3 0 0 0 0 0 4 0 0 0 0 0 0 1 0 0 0 0 0 4 "
    L"0 0 0 "
    L"0 0 32 0 0 0 0 0 64 0 0 0 0 3 0 1 0 4 0 0 4 1 0 4 0 0 8 1 0 4 0 0 16 1 0 1 0",
    L"22 serialization::archive 7 0 1 1 0 0 9 0 0 0 2 0 0 0 0 0 0 0 3 0 0 0 0 0 4 0 0 0 0 0 0 1 0 0 0 0 0 2 "
    L"0 0 0 "
    L"0 0 8 0 0 0 0 0 16 0 0 0 0 0 32 0 0 0 0 0 64 0 0 0 0 3 0 1 0 4 0 0 4 1 0 4 0 0 8 1 0 4 0 0 16 1 0 1 0",
    L"22 serialization::archive 7 0 1 2 0 0 7 0 0 0 2 0 0 0 0 0 0 0 3 0 0 0 0 0 4 0 0 0 0 0 6 0 0 0 0 0 0 1 "
    L"0 0 0 "
    L"0 0 8 0 0 0 0 0 16 0 0 0 0 2 0 1 0 6 0 0 0 1 0 1 0 0 2 1 0 1 0",
    L"22 serialization::archive 11 0 2 3 0 0 7 1 0 1 2 0 0 0 0 0 0 0 0 3 0 0 0 0 0 0 4 0 0 0 0 0 0 6 0 0 0 0 "
    L"0 0 0 "
    L"16384 0 0 0 0 0 0 524288 0 0 0 0 0 0 1 0 0 0 0 0 3 1 1 0 0 1 0 0 2 1 0 0 6 0 0 0 1 0 0 19 0 0 0 0 "
    L"4.00000000000000000e+001 1.40000000000000000e+002 0 0 0 0 0 0 0 0 2 0 0 0 0",
};

PreviewOptions::PreviewOptions() {
    for (int kind = 0; kind < 4; ++kind)
        summary_report_info::fromText(defaultTexts[kind], preview(kind));
    GeneralPreview.app_type = 4;
    GeneralPreview.results.clear();
    for (const int code : {2, 3, 11, 12, 13})
        GeneralPreview.results.emplace_back(code);
}

summary_report_info& PreviewOptions::preview(int kind) {
    switch (kind) {
        case 0:
            return HAPreview;
        case 1:
            return WBPreview;
        case 2:
            return SLMPreview;
        case 3:
            return DosePreview;
        default:
            return GeneralPreview;
    }
}

bool PreviewOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, true, [&](SettingsStream& s) {
        bool ok = s.exchange(L"AppType", AppType);
        static const wchar_t* const names[4] = {L"HAPreview", L"WBPreview", L"SLMPreview", L"DosePreview"};
        for (int kind = 0; kind < 4; ++kind) {
            summary_report_info& info = preview(kind);
            std::wstring text = info.toText();
            ok = s.exchange(names[kind], text) && ok;
            if (!s.isWriting()) {
                ok = summary_report_info::fromText(text, info) && ok;
                info.app_type = kind;
            }
        }
        return s.exchange(L"dBxUnit", dBxUnit) && ok;
    });
}
