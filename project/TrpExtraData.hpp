#pragma once
// The project's descriptive data, kept beside the project file in "trp_extra_data.txt": title and
// comment, named extra fields, saved tag queries, the building-acoustics set-up, merging options,
// display switches and the traffic-noise parameters.

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/types/TrpMergingOptions.hpp"

struct HSOptions;

class RoomStruct {
public:
    std::wstring sRoomId = L"100";
    double dRoomVolume = 75.0;
    std::optional<double> dRoomAreaOpt;
    std::optional<double> dTemperatureOpt;
    std::optional<double> dHumidityOpt;
    std::optional<std::wstring> sDescriptionOpt;

    friend bool operator==(const RoomStruct&, const RoomStruct&) = default;
};

// The key of a dwelling: its two room ids and its name, ordered by the three joined without a
// separator (so "A"+"BC" and "AB"+"C" are one key).
class DwellingId {
public:
    std::wstring sRoom1;
    std::wstring sRoom2;
    std::wstring sDwellingName;

    std::wstring joined() const { return sRoom1 + sRoom2 + sDwellingName; }
    friend bool operator<(const DwellingId& a, const DwellingId& b) { return a.joined() < b.joined(); }
    friend bool operator==(const DwellingId& a, const DwellingId& b) { return a.joined() == b.joined(); }
};

class DwellingStruct {
public:
    DwellingId dwellingId;
    double dDwellingArea = 15.0;
    std::optional<double> dSpecificWeightOpt;
    std::optional<std::wstring> sDescriptionOpt;

    friend bool operator==(const DwellingStruct&, const DwellingStruct&) = default;
};

class MainBAStruct {
public:
    std::map<std::wstring, RoomStruct> rooms;
    std::map<DwellingId, DwellingStruct> dwellings;
    std::vector<std::wstring> vAreas;
    std::int32_t nOctavesType = 1;
    double dMinFreq = 0.0;
    double dMaxFreq = 0.0;

    friend bool operator==(const MainBAStruct&, const MainBAStruct&) = default;
};

namespace trp {

// A project's description: comment, project name and author name.
struct project_description {
    std::wstring comment;
    std::wstring project_name;
    std::wstring author_name;
};

class traffic_noise_params {
public:
    virtual ~traffic_noise_params() = default;
    bool sel_mode = false;
    bool adv_mode = false;

    friend bool operator==(const traffic_noise_params& a, const traffic_noise_params& b) {
        return a.sel_mode == b.sel_mode && a.adv_mode == b.adv_mode;
    }
};

class trp_extra_data {
public:
    // Starts with the merging options of the main options as they are now.
    trp_extra_data();
    virtual ~trp_extra_data() = default;
    trp_extra_data(const trp_extra_data&) = default;
    trp_extra_data& operator=(const trp_extra_data&) = default;

    // The field named by the text of string `id`, in both maps.
    void set_extra_field(unsigned id, const std::wstring& text);
    // Comment and the standard fields from a description; "User name" and "Location" go.
    void set_description(const project_description& description);
    // The same from the main options' project defaults (the default session header).
    void set_project_defaults(const HSOptions& defaults);

    friend bool operator==(const trp_extra_data& a, const trp_extra_data& b);

    std::list<std::wstring> saved_tag_queries;
    std::wstring title;
    std::wstring comment;
    MainBAStruct main_ba_struct;
    std::wstring data_search_query;
    std::int32_t proj_type = 0;
    std::map<std::wstring, std::wstring> extra_fields;
    std::map<std::wstring, std::int32_t> extra_fields_ids;
    TrpMergingOptions merge_options;
    bool show_unit_type_folders = false;
    bool browser_visible = false;
    std::int32_t proj_mode = 0;
    traffic_noise_params tn_params;
};

}  // namespace trp
