#pragma once
// The stored definition of a project view: its sources (measurement objects with the sequences and
// time axes the view uses), the windows it shows, how the sources merge, its extra fields and its
// multi-file members.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "project/UniqueId.hpp"

class SingleFile;
class CVeltramondDoc;

namespace trp {

// The kinds of result windows a view shows (0 to 63), how a view merges its sources' results, and the
// application mode a view belongs to: enumerations stored as ints. They are types of their own, as
// their optionals and sets are distinct classes in the stored form.
enum window_kind : std::int32_t {};
enum merge_modes : std::int32_t {};
enum app_types : std::int32_t {};

// One source of a view.
class view_info;

class data_source_info {
public:
    data_source_info() = default;
    virtual ~data_source_info() = default;
    data_source_info(const data_source_info&) = default;
    data_source_info& operator=(const data_source_info&) = default;

    std::int32_t srcID = -1;
    std::wstring path;
    std::set<SeqInfo> results;
    std::optional<SeqCommon> seqCommon;
    std::shared_ptr<SettingsInfo> settInfo;
    std::wstring assPath;
    std::optional<std::wstring> viewName;
    std::optional<SeqCommon> meteoSeqCommon;
    std::optional<SeqCommon> srSeqCommon;
    std::wstring mfName;
    // The measurement file loaded for the source while the view is open (not stored). When set, a
    // save writes the file's time axes in place of the stored ones; copies share it.
    mutable std::shared_ptr<SingleFile> file;
};

// The open document of a view while the view is shown, filled in by the window layer: what the
// project asks of it.
class view_document {
public:
    virtual ~view_document() = default;
    // The measurement document that shows the view.
    virtual CVeltramondDoc* document() = 0;
    // Closes the document (on the main thread); the view then has no document.
    virtual void close() = 0;
    // Writes the document's and its windows' states into the view's folder.
    virtual void save_state(const std::wstring& folder) = 0;
    virtual void remove_calculated_sequences() = 0;
    // The measurement data the document shows, or null.
    virtual const SingleFile* file() const = 0;
    // The window kinds the document's results offer.
    virtual std::set<int> window_kinds() const = 0;
    // Whether each of the two optional items of the document's header record is present.
    virtual bool header_item(int index) const = 0;
    // Takes the file of the source at `path` out of the document; the descriptions it dropped.
    virtual std::set<SeqInfo> remove_source(const std::wstring& path) = 0;
    // Whether results of any source are left.
    virtual bool has_source_results() const = 0;

    // Takes the sequences out of the document; false when it cannot.
    virtual bool remove_sources(const std::set<SeqInfo>& /*infos*/) { return false; }
    // Whether any result of the source is still shown.
    virtual bool uses_source(std::int32_t /*source*/) const { return false; }
    // The window kinds whose results hold the sequence, in the document's order.
    virtual std::vector<int> window_kinds_holding(const SeqInfo& /*info*/) const { return {}; }
    // Reloads what the view shows from its stored record.
    virtual void refresh() {}
    // Puts the windows it shows and the results of its sources into the view's stored record.
    virtual void store_state(view_info& /*record*/) const {}
    // While an object the view uses moves: its sources are taken out (and given back), or, when the
    // view itself moves, its data files are let go and found again by the saved map.
    virtual std::list<data_source_info> detach_sources(const std::wstring& /*object_path*/) { return {}; }
    virtual void attach_sources(const std::wstring& /*new_path*/,
                                const std::list<data_source_info>& /*saved*/) {}
    virtual void detach_data_files(std::map<SeqInfo, std::wstring>& /*saved*/) {}
    virtual void attach_data_files(const std::map<SeqInfo, std::wstring>& /*saved*/,
                                   const std::map<SeqInfo, std::wstring>& /*edited*/) {}
};

// One member of a multi-file source with its time window.
class multifile_source_info {
public:
    multifile_source_info() = default;
    virtual ~multifile_source_info() = default;
    multifile_source_info(const multifile_source_info&) = default;
    multifile_source_info& operator=(const multifile_source_info&) = default;
    friend bool operator==(const multifile_source_info& a, const multifile_source_info& b) {
        return a.id == b.id && a.start == b.start && a.duration == b.duration;
    }

    unique_id id;
    std::optional<DateTime> start;
    std::optional<DateTimeSpan> duration;
};

class view_info {
public:
    struct id_index {};
    struct path_index {};
    using source_set = boost::multi_index_container<
        data_source_info,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<
                boost::multi_index::tag<id_index>,
                boost::multi_index::member<data_source_info, std::int32_t, &data_source_info::srcID>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<path_index>,
                boost::multi_index::member<data_source_info, std::wstring, &data_source_info::path>>>>;

    view_info() = default;
    virtual ~view_info() = default;
    view_info(const view_info&) = default;
    view_info& operator=(const view_info&) = default;

    // Copies every stored member of another view record.
    void assign_from(const view_info& other);
    // Names every source without path, associated path and multi-file name "Multi sources (n)", n the
    // smallest number from 1 that no source of this view uses yet.
    void name_unnamed_sources();
    // Sources whose path is a key of the map get the mapped path.
    void rename_source_paths(const std::map<std::wstring, std::wstring>& paths);
    // The item ids of the sources that have a path.
    std::set<unique_id> get_source_ids() const;
    // The display name of a source: its path, else its associated path, else its multi-file name or
    // "Multi sources", then " (view name)" when it has one. False for an unknown source id.
    bool get_source_name(std::int32_t source_id, std::wstring& name) const;
    // Whether some source uses the object at the tree path.
    bool has_source_path(const std::wstring& path) const;
    // Takes the sources of the object at the tree path out of the view and of its open document; the
    // sequence descriptions dropped.
    std::set<SeqInfo> remove_source_file(const std::wstring& path);
    // Whether results of any source are left: the open document's, else the stored sources'.
    bool has_source_results() const;
    // Takes the project's extra fields when the view has none of its own.
    void take_extra_fields(const std::map<std::wstring, std::wstring>& fields,
                           const std::map<std::wstring, std::int32_t>& ids);

    source_set sources;
    std::set<window_kind> visible_wnds;
    window_kind main_wnd_type{};
    std::optional<merge_modes> merge_mode;
    bool fixed_time = false;
    std::map<std::wstring, std::wstring> extra_fields;
    std::map<std::wstring, std::int32_t> extra_fields_ids;
    std::set<unique_id> multifile_sources;
    std::wstring view_description;
    std::optional<app_types> app_type;
    std::optional<unique_id> source_folder_id;
    bool tasks_visible = false;
    std::uint32_t flags = 0;
    std::list<multifile_source_info> multifile_sources_ex;
    // Unsaved changes of the open view (not stored).
    bool modified = false;
    // The document showing the view, while it is open (not stored).
    std::shared_ptr<view_document> open_document;
};

}  // namespace trp
