#pragma once
// What the result views remember between runs: the preferred view kinds and view behaviour
// ("\\Views"), the items last selected per view kind ("\\ViewsSettings" of the application settings),
// the configurator schemes per view kind ("\\Configurator"), and the map view's starting state
// ("\\MapView").

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/types/SeqInfo.hpp"

class SettingsStream;

struct ViewOptions {
    static constexpr int priorityCount = 5;
    static constexpr int noView = -1;

    ViewOptions() = default;
    ViewOptions(const ViewOptions&) = default;
    ViewOptions& operator=(const ViewOptions&) = default;
    virtual ~ViewOptions() = default;
    bool operator==(const ViewOptions&) const = default;
    // Reading starts the priorities from 13, 1, 22, 14, 15; at most five stored ones are read.
    bool serialize(SettingsStream* stream, const std::wstring& path);
    // The first priority that is a view kind among `available`; empty when none is.
    std::optional<int> preferredView(const std::vector<int>& available) const;

    std::array<int, priorityCount> ViewPriority{};
    bool ShowTSectIfNoBA = false;
    bool LoggerNoAgreg = false;
    bool LockConfigurator = false;
    int MapLibrary = 0;  // 0 "Google maps", 1 "OpenLayers"
};

struct ViewsOptions {
    // The items last selected in one view kind.
    struct ViewSelection {
        bool operator==(const ViewSelection&) const = default;
        // Always true with a stream: the entry's own values report nothing.
        bool serialize(SettingsStream* stream, const std::wstring& path);

        int ID = 0;
        std::vector<std::wstring> SelectedItems;  // stored as one text, each item followed by ";"
    };

    ViewsOptions() = default;
    ViewsOptions(const ViewsOptions&) = default;
    ViewsOptions& operator=(const ViewsOptions&) = default;
    virtual ~ViewsOptions() = default;
    bool operator==(const ViewsOptions&) const = default;
    // A section that cannot be opened counts as loaded. Entries are "\\View" + index below the path;
    // an identifier given twice keeps its first entry.
    bool serialize(SettingsStream* stream, const std::wstring& path);

    std::map<int, ViewSelection> views;
};

// The configurator schemes of the result views, per view kind.
struct ConfiguratorOptions {
    // The 29 view kinds that the single scheme list of older settings is given to.
    static const std::array<int, 29> legacyViewKinds;

    // One view kind's named schemes (name -> the configurator's settings as text) and the scheme
    // applied by default per configurator variant (-1 when the view reports none).
    struct ViewConfOptions {
        ViewConfOptions() = default;
        explicit ViewConfOptions(int id) : ID(id) {}
        ViewConfOptions(int id, std::map<std::wstring, std::wstring> schemes)
            : ID(id), Scheme(std::move(schemes)) {}
        ViewConfOptions(const ViewConfOptions&) = default;
        ViewConfOptions& operator=(const ViewConfOptions&) = default;
        virtual ~ViewConfOptions() = default;
        bool operator==(const ViewConfOptions&) const = default;
        // Always true with a stream, also when the section cannot be opened.
        bool serialize(SettingsStream* stream, const std::wstring& path);

        int ID = 0;
        std::map<std::wstring, std::wstring> Scheme;
        std::map<int, std::wstring> Default;
    };

    ConfiguratorOptions() = default;
    ConfiguratorOptions(const ConfiguratorOptions&) = default;
    ConfiguratorOptions& operator=(const ConfiguratorOptions&) = default;
    virtual ~ConfiguratorOptions() = default;
    bool operator==(const ConfiguratorOptions&) const = default;
    // A section that cannot be opened counts as loaded. Writing empties the section's values first;
    // reading converts the single scheme list of older settings.
    bool serialize(SettingsStream* stream, const std::wstring& path);

    std::map<int, ViewConfOptions> views;
};

struct MapViewOptions {
    MapViewOptions();
    MapViewOptions(const MapViewOptions&) = default;
    MapViewOptions& operator=(const MapViewOptions&) = default;
    virtual ~MapViewOptions() = default;
    bool operator==(const MapViewOptions&) const = default;
    // A section that cannot be opened counts as loaded.
    bool serialize(SettingsStream* stream, const std::wstring& path);
    // The marker back to its default: off, marker sequence kind 61 of sub-type 16.
    void resetMarker();
    // Clears the map view's own state after the view handed its settings back.
    void clearViewState();

    SeqInfo Function;
    std::pair<bool, double> MinLevel{false, 0.5};
    std::pair<bool, SeqInfo> Marker;
    bool ColorAutoScale = true;
    std::pair<double, double> ColorRange{0.0, 1.0};
    // The state of the map view, kept with the view's own stored state, not here.
    std::optional<double> viewZoom;
    std::optional<double> viewLatitude;
    std::optional<double> viewLongitude;
};
