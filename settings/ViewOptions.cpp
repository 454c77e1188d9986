#include "settings/ViewOptions.hpp"

#include <algorithm>

#include "settings/OptionSection.hpp"

namespace {

constexpr std::array<int, ViewOptions::priorityCount> loadedPriorities{13, 1, 22, 14, 15};

// A sequence description of sequence level 2 and result kind (kind, 0, 0).
SeqInfo sequenceOfKind(int kind) {
    SeqInfo seq;
    seq.seqType = 2;
    seq.resultType = ComplexResultType(kind, 0, ComplexResultType::extraOrdinary);
    return seq;
}

}  // namespace

bool ViewOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, false, [&](SettingsStream& s) {
        int count = priorityCount;
        bool ok = s.exchange(L"NumberOfViewPriority", count);
        if (!s.isWriting())
            ViewPriority = loadedPriorities;
        for (int i = 0; i < count && i < priorityCount; ++i)
            ok = s.exchange(L"ViewPriority" + std::to_wstring(i), ViewPriority[i]) && ok;
        ok = s.exchange(L"ShowTSectIfNoBA", ShowTSectIfNoBA) && ok;
        ok = s.exchange(L"LoggerNoAgreg", LoggerNoAgreg) && ok;
        ok = s.exchange(L"LockConfigurator", LockConfigurator) && ok;
        return s.exchange(L"MapLibrary", MapLibrary) && ok;
    });
}

std::optional<int> ViewOptions::preferredView(const std::vector<int>& available) const {
    for (const int kind : ViewPriority) {
        if (kind != noView && std::find(available.begin(), available.end(), kind) != available.end())
            return kind;
    }
    return std::nullopt;
}

bool ViewsOptions::ViewSelection::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream)
        return false;
    serializeSection(stream, path, true, [&](SettingsStream& s) {
        s.exchange(L"ID", ID);
        std::wstring text;
        if (s.isWriting()) {
            for (const auto& item : SelectedItems)
                text += item + L';';
            s.exchange(L"SelectedItems", text);
        } else if (s.exchange(L"SelectedItems", text)) {
            SelectedItems.clear();
            std::size_t start = 0;
            while (start < text.size()) {
                auto end = text.find(L';', start);
                if (end == std::wstring::npos)
                    end = text.size();
                SelectedItems.push_back(text.substr(start, end - start));
                start = end + 1;
            }
        }
        return true;
    });
    return true;
}

// The entries of a map kept as numbered sub-sections "\\View" + index, after a count in the section
// itself. Reading inserts an entry under its own identifier; the first of two with one identifier stays.
template <class Entry, class Make>
bool serializeViewEntries(SettingsStream& s, const std::wstring& path, std::map<int, Entry>& views, int count,
                          bool countRead, Make make, bool stopInsertingAfterFailure) {
    bool ok = true;
    if (s.isWriting()) {
        int i = 0;
        for (auto& [id, entry] : views)
            ok = entry.serialize(&s, path + L"\\View" + std::to_wstring(i++)) && ok;
        return ok;
    }
    views.clear();
    for (int i = 0; i < count; ++i) {
        Entry entry = make();
        ok = entry.serialize(&s, path + L"\\View" + std::to_wstring(i)) && ok;
        if (countRead && (ok || !stopInsertingAfterFailure))
            views.emplace(entry.ID, std::move(entry));
    }
    return ok;
}

bool ViewsOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream)
        return false;
    int count = static_cast<int>(views.size());
    bool countRead = false;
    if (!serializeSection(stream, path, false, [&](SettingsStream& s) {
            countRead = s.exchange(L"NumberOfViews", count);
            return true;
        }))
        return true;
    // Each entry has at least its identifier: a damaged count walks no further than the store can hold.
    count = std::clamp(count, 0, 100000);
    return serializeViewEntries(
               *stream, path, views, count, countRead, [] { return ViewSelection(); }, false) &&
           countRead;
}

const std::array<int, 29> ConfiguratorOptions::legacyViewKinds = {
    10001, 10002, 10004, 10005, 10006, 10007, 10008, 10009, 10014, 10015, 10016, 10017, 10018, 10019, 10020,
    10022, 10239, 10243, 10244, 10283, 10289, 10290, 10291, 10299, 10303, 10309, 10310, 10311, 10319};

bool ConfiguratorOptions::ViewConfOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream)
        return false;
    serializeSection(stream, path, true, [&](SettingsStream& s) {
        s.exchange(L"ID", ID);
        s.exchange(L"Scheme", Scheme);
        s.exchange(L"Default", Default);
        return true;
    });
    return true;
}

bool ConfiguratorOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream)
        return false;
    std::map<std::wstring, std::wstring> legacySchemes;
    std::map<int, std::wstring> legacyDefaults;
    int count = static_cast<int>(views.size());
    bool ok = true;
    if (!serializeSection(stream, path, false, [&](SettingsStream& s) {
            if (s.isWriting())
                ok = s.deleteAllValues() && ok;
            s.exchange(L"Scheme", legacySchemes);
            s.exchange(L"DefaultScheme", legacyDefaults);
            ok = s.exchange(L"NumberOfViews", count) && ok;
            return true;
        }))
        return true;
    count = std::clamp(count, 0, 100000);
    ok = serializeViewEntries(
             *stream, path, views, count, true, [] { return ViewConfOptions(); }, true) &&
         ok;
    if (!stream->isWriting()) {
        if (!legacySchemes.empty() && views.empty()) {
            for (const int kind : legacyViewKinds)
                views.emplace(kind, ViewConfOptions(kind, legacySchemes));
        }
        const bool anyDefaults =
            std::any_of(views.begin(), views.end(), [](const auto& v) { return !v.second.Default.empty(); });
        if (!legacyDefaults.empty() && !anyDefaults) {
            for (auto& [id, view] : views)
                view.Default = legacyDefaults;
        }
    }
    return ok;
}

MapViewOptions::MapViewOptions() : Function(sequenceOfKind(40)) {
    resetMarker();
}

void MapViewOptions::resetMarker() {
    Marker.first = false;
    Marker.second = sequenceOfKind(61);
    Marker.second.resSubType = 16;
}

void MapViewOptions::clearViewState() {
    viewZoom.reset();
    viewLatitude.reset();
    viewLongitude.reset();
}

bool MapViewOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, true, [&](SettingsStream& s) {
        std::wstring function = Function.toText();
        bool ok = s.exchange(L"Function", function);
        if (!s.isWriting())
            Function = SeqInfo::fromText(function);
        ok = s.exchange(L"MinLevel", MinLevel) && ok;
        std::pair<bool, std::wstring> marker{Marker.first, Marker.second.toText()};
        ok = s.exchange(L"Marker", marker) && ok;
        if (!s.isWriting()) {
            Marker = {marker.first, SeqInfo::fromText(marker.second)};
            if (!Marker.first)
                resetMarker();
        }
        ok = s.exchange(L"ColorAutoScale", ColorAutoScale) && ok;
        return s.exchange(L"ColorRange", ColorRange) && ok;
    });
}
