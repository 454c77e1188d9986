#pragma once
// One item of the project's object tree: a folder, a measurement file, a view, a report, a virtual
// folder, a special folder, a link or an external item. A copyable value: its identity (tree path and
// UUID), kind and flags, the tags of the object and of single sequences in it, cached metadata of the
// file it stands for, and the kind's own record, shared between copies.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <boost/multi_index/identity.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/types/FileInfo.hpp"
#include "core/types/ResultsMask.hpp"
#include "core/types/UnitInfo.hpp"
#include "project/UniqueId.hpp"

class MeasureTracking;

namespace trp {

class view_info;
class data_source_info;
class report_info;
class link_info;
class external_info;
class tag_category;
class tags_dictionary;
class trel_project;

// Tag ids, each once, kept in the order they were attached.
using tag_id_set = boost::multi_index_container<
    std::int32_t, boost::multi_index::indexed_by<
                      boost::multi_index::ordered_unique<boost::multi_index::identity<std::int32_t>>,
                      boost::multi_index::sequenced<>>>;

class data_object {
public:
    // type
    static constexpr std::int32_t folder_type_id = 0;
    static constexpr std::int32_t file_type_id = 1;
    static constexpr std::int32_t view_type_id = 2;
    static constexpr std::int32_t report_type_id = 3;
    static constexpr std::int32_t virtual_folder_type_id = 4;
    static constexpr std::int32_t special_folder_type_id = 8;
    static constexpr std::int32_t link_type_id = 16;
    static constexpr std::int32_t external_type_id = 32;
    // folder_type
    static constexpr std::int32_t plain_folder = 0;
    static constexpr std::int32_t objects_root = 1;
    static constexpr std::int32_t views_root = 2;
    static constexpr std::int32_t reports_root = 3;
    static constexpr std::int32_t views_folder = 4;
    // special_folder_type
    static constexpr std::int32_t recent_folder = 1;
    static constexpr std::int32_t flagged_folder = 2;
    static constexpr std::int32_t last_downloaded_folder = 3;
    static constexpr std::int32_t assigned_folder = 4;
    // flags
    static constexpr std::uint32_t template_flag = 0x01;
    static constexpr std::uint32_t system_flag = 0x02;
    static constexpr std::uint32_t flagged_flag = 0x04;
    static constexpr std::uint32_t unit_type_flag = 0x20;
    static constexpr std::uint32_t locked_flag = 0x40;
    // file_type of a measurement-tracking file
    static constexpr std::int32_t tracking_file_type = 0x10005;

    // Type -1, a new UUID.
    data_object();
    // A special folder.
    data_object(const std::wstring& path, std::int32_t special_type, std::uint32_t flags);
    // Views, reports, links and external items get a record of their own.
    data_object(std::int32_t type, const std::wstring& path, std::int32_t folder_type, std::uint32_t flags);
    virtual ~data_object();
    data_object(const data_object&);
    data_object& operator=(const data_object&);

    // A copy with records of its own (the view record's contents copied) and this object's UUID.
    void copy_to(data_object& target) const;

    bool is_folder() const { return type == folder_type_id; }
    bool is_plain_folder() const { return is_folder() && folder_type == plain_folder; }
    bool is_objects_root() const { return is_folder() && folder_type == objects_root; }
    bool is_views_root() const { return is_folder() && folder_type == views_root; }
    bool is_reports_root() const { return is_folder() && folder_type == reports_root; }
    bool is_views_folder() const { return is_folder() && folder_type == views_folder; }
    bool is_file() const { return type == file_type_id; }
    bool is_view() const { return type == view_type_id; }
    bool is_report() const { return type == report_type_id; }
    bool is_virtual_folder() const { return type == virtual_folder_type_id; }
    bool is_special_folder() const { return type == special_folder_type_id; }
    bool is_recent() const { return is_special_folder() && special_folder_type == recent_folder; }
    bool is_flagged() const { return is_special_folder() && special_folder_type == flagged_folder; }
    bool is_last_downloaded() const {
        return is_special_folder() && special_folder_type == last_downloaded_folder;
    }
    bool is_assigned() const { return is_special_folder() && special_folder_type == assigned_folder; }
    bool is_link() const { return type == link_type_id; }
    bool is_external() const { return type == external_type_id; }
    bool is_catalogue() const;
    bool has_flag(std::uint32_t mask) const { return (flags & mask) != 0; }
    // Sets or clears the bits.
    void set_flags(std::uint32_t bits, bool set);
    bool is_tracking_file() const { return file_type && file_type->type == tracking_file_type; }
    // Whether a measurement-tracking record belongs to this object's measurement file; false unless
    // the unit, file name, file type and start are known.
    bool matches_tracking_record(const MeasureTracking& record) const;

    // The object's place on disk: the project folder joined with the tree path; for a link with a
    // record, the record's name.
    std::wstring& get_name(std::wstring& out, const trel_project& project) const;
    std::wstring& get_display_name(std::wstring& out) const;
    std::wstring get_display_name() const;
    std::wstring get_parent_path() const;
    std::wstring get_last_name() const;
    void rename(const std::wstring& new_name);
    void set_full_path(const std::wstring& path) { full_path = path; }
    void set_virtual_name(const std::wstring& name) { virtual_name = name; }
    void set_virtual_folder_tag_id(std::int32_t id) { virtual_folder_tag_id = id; }
    void set_meas_time(DateTimeSpan span) { meas_time = span; }

    bool get_file_unit_info(std::optional<UnitInfo>& out) const { return (out = file_unit_info).has_value(); }
    void set_file_unit_info(const UnitInfo& v) { file_unit_info = v; }
    bool get_file_name(std::optional<std::wstring>& out) const { return (out = file_name).has_value(); }
    void set_file_name(const std::wstring& v) { file_name = v; }
    bool get_file_type(std::optional<FileInfo::FileType>& out) const { return (out = file_type).has_value(); }
    void set_file_type(const FileInfo::FileType& v) { file_type = v; }
    bool get_file_meas_time(std::optional<DateTime>& out) const { return (out = file_meas_time).has_value(); }
    void set_file_meas_time(const DateTime& v) { file_meas_time = v; }
    bool get_results_mask(std::optional<ResultsMask>& out) const { return (out = results_mask).has_value(); }
    void set_results_mask(const ResultsMask& v) { results_mask = v; }

    view_info* get_view_info() const { return view_info_ptr.get(); }
    report_info* get_report_info() const { return report_info_ptr.get(); }

    // Tags of the whole object. add_tag answers true when the tag was there already.
    bool add_tag(std::int32_t tag, bool to_sequences);
    void add_tags(const std::vector<std::int32_t>& tags, bool to_sequences);
    bool remove_tag(std::int32_t tag, bool from_sequences);
    bool remove_tag_everywhere(std::int32_t tag);
    void remove_tags(const std::vector<std::int32_t>& tags);
    bool has_tag(std::int32_t tag) const;
    bool has_tag_of_category(const tag_category& category) const;
    void clear_tags();

    // Tags of single sequences, keyed by the sequence key text of an id.
    void ensure_sub_tags(const unique_id& id);
    bool add_sub_tag(const unique_id& id, std::int32_t tag, bool propagate);
    void add_sub_tags(const unique_id& id, const std::vector<std::int32_t>& tags, bool propagate);
    bool remove_sub_tag(const unique_id& id, std::int32_t tag, bool propagate);
    // Tagging a channel container tags every profile and sequence of that channel; a profile
    // container every sequence of that profile.
    void propagate_sub_tag(const std::wstring& key, std::int32_t tag, bool add);
    void remove_empty_sub_tags();
    // Re-expresses every key in the current key form; keys that do not read are dropped, keys that
    // give the same current key are merged (the first wins).
    void normalize_sub_tags();

    // For a virtual folder: the text and id of its tag value, and the string id of its category when
    // the category is named by one (-1 otherwise, and the result is false).
    bool get_virtual_folder_tag(const tags_dictionary& dictionary, int& string_id, std::wstring& text,
                                std::int32_t& tag_id) const;

    std::wstring full_path;
    std::int32_t type = -1;
    std::int32_t folder_type = plain_folder;
    std::list<std::wstring> linked_objects;
    std::shared_ptr<view_info> view_info_ptr;
    std::optional<ResultsMask> results_mask;  // not stored
    std::shared_ptr<report_info> report_info_ptr;
    std::shared_ptr<link_info> link_info_ptr;
    std::shared_ptr<external_info> external_info_ptr;
    DateTimeSpan meas_time;
    std::optional<UnitInfo> file_unit_info;
    std::optional<std::wstring> file_name;
    std::optional<FileInfo::FileType> file_type;
    std::optional<DateTime> file_meas_time;
    tag_id_set tags;
    std::map<std::wstring, tag_id_set> sub_tags;
    std::int32_t virtual_folder_tag_id = -1;
    std::set<unique_id> virtual_folder_links;
    std::uint32_t flags = 0;
    std::wstring uuid;
    std::optional<std::wstring> owner_uuid;
    std::int32_t special_folder_type = 0;
    std::wstring virtual_name;
    std::optional<std::int32_t> dynamic_name_id;
    std::optional<std::int32_t> lang_id;
};

// A random (version 4) UUID in its 36-character lower-case text form.
std::wstring make_uuid_text();

}  // namespace trp
