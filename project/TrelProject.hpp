#pragma once
// The measurement project database held in memory: the object tree of one database folder, its tags
// dictionary and extra data, a few run-time flags, and the fourteen events it reports every change by.
//
// Threads: workers add files while the windows read the project, so every public operation takes the
// project's lock. Events raised inside an operation are delivered, in order, when the outermost
// operation has released the lock, so a listener that waits for the main thread never blocks a main
// thread waiting for the project; the two events that answer are asked with the lock released.
// Objects handed out by pointer stay where they are while they exist; a caller that reads them while
// other threads may change the project holds `lock()` for the time it uses them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "project/DataObject.hpp"
#include "project/TrelProjectData.hpp"
#include "project/TrelProjectEvents.hpp"
#include "project/TrpExtraData.hpp"
#include "project/ViewInfo.hpp"

class CVeltramondDoc;

namespace vm::platform {
class FileLock;
class ZipActionCallback;
}  // namespace vm::platform

namespace trp {

class data_object_info;
class data_source_info;
class remove_tags_func;
class tags_dictionary;

// The base of the functors handed to the tree walk: called for each visited object; false stops the
// walk. enter and leave bracket a descent into a node's children.
class for_each_func_base {
public:
    virtual void enter() {}
    virtual void leave() {}
    virtual bool operator()(data_object& object) = 0;

protected:
    ~for_each_func_base() = default;
};

class trel_project : public trel_project_events {
public:
    // state_flags
    static constexpr std::uint32_t creating_session_flag = 0x1;
    static constexpr std::uint32_t read_from_backup_flag = 0x2;
    // The mark of track data present.
    static constexpr int track_mark = 10271;
    static constexpr int track_result_kind = 264;

    // The guard of one public operation: holds the project's lock and delivers the events raised under
    // it when the outermost guard ends.
    class scope {
    public:
        explicit scope(const trel_project& project);
        ~scope();
        scope(const scope&) = delete;
        scope& operator=(const scope&) = delete;

    private:
        const trel_project& m_project;
    };

    // Detaches the listener while it lives.
    class events_lock {
    public:
        explicit events_lock(trel_project& project);
        virtual ~events_lock();
        events_lock(const events_lock&) = delete;
        events_lock& operator=(const events_lock&) = delete;

    private:
        trel_project& m_project;
        trel_project_events* m_saved;
    };

    // Raises sequence_added for each description not in `known`.
    class notify_new_sequence {
    public:
        notify_new_sequence(trel_project& project, const data_object& object, const std::set<SeqInfo>* known)
            : m_project(project), m_object(object), m_known(known) {}
        void operator()(const SeqInfo& info) const;

    private:
        trel_project& m_project;
        const data_object& m_object;
        const std::set<SeqInfo>* m_known;
    };

    // One entry of the integrity report: a file or folder on disk that has no object.
    struct disk_entry {
        std::wstring parent_path;
        std::wstring name;
        std::wstring error_text;
        bool import_contents = true;
    };
    struct integrity_report {
        std::set<unique_id> missing_objects;
        std::set<std::wstring> missing_paths;
        std::list<disk_entry> unregistered_files;
        std::list<disk_entry> unregistered_folders;
        std::list<disk_entry> unregistered_view_folders;
        std::list<disk_entry> unregistered_report_folders;
    };
    class check_integrity_func;
    class folder_import;

    // Functors of the tree walk (TrelProjectFunctors.hpp).
    class add_object_children_func;
    class find_flagged_func;
    class find_object_children_func;
    class find_owned_objects_func;
    class find_related_views_func;
    class find_tag_owners_func;
    class find_virtual_folder_by_link_func;
    class find_virtual_folder_links_func;
    class moveup_links_to_object_func;
    class moveup_links_to_object_func_ex;
    class remove_all_calc_sequences_func;
    class remove_empty_virtual_folders_func;
    class remove_invalid_virtual_folder_links_func;
    class remove_links_to_object_func;
    class set_obj_flag_func;
    class trp_load_views_func;
    class trp_save_views_func;
    class update_virtual_folders_func;
    class update_virtual_folders_links_func;

    // The database folder: the configured one, or the default one when that does not exist.
    trel_project();
    ~trel_project() override;
    trel_project(const trel_project&) = delete;
    trel_project& operator=(const trel_project&) = delete;

    // Holds the lock for a caller that uses objects across several calls.
    std::unique_ptr<scope> lock() const { return std::make_unique<scope>(*this); }

    // ---- Members --------------------------------------------------------------------------------------
    std::wstring get_path() const;
    void set_path(const std::wstring& folder);
    tags_dictionary& get_tags_dictionary() { return m_data.tags; }
    const tags_dictionary& get_tags_dictionary() const { return m_data.tags; }
    trp_extra_data& get_extra_data() { return m_extra; }
    const trp_extra_data& get_extra_data() const { return m_extra; }
    const std::wstring& get_default_view_folder() const { return m_data.default_view_folder_path; }
    std::uint32_t get_state_flags() const;
    bool is_checking_integrity() const;
    // The persisted part, for the stored forms and the tests (hold the lock while using it).
    trel_project_data& data() { return m_data; }
    const trel_project_data& data() const { return m_data; }

    // ---- Events ---------------------------------------------------------------------------------------
    void set_events_handler(trel_project_events* handler);
    trel_project_events* get_events_handler() const;
    void suspend_events();
    void resume_events();

    void object_added(trel_project& project, const data_object& object, const unique_id& parent,
                      data_object_info& info) override;
    void object_changed(trel_project& project, const data_object& object, const unique_id& parent,
                        data_object_info& info, bool in_a_row) override;
    void object_mark_changed(trel_project& project, const data_object& object, int mark, bool on) override;
    void before_object_removed(trel_project& project, const unique_id& id) override;
    void object_removed(trel_project& project, const unique_id& id) override;
    void before_object_moved(trel_project& project, const unique_id& id) override;
    void object_moved(trel_project& project, const data_object& object, const unique_id& old_id,
                      const unique_id& new_parent) override;
    void sequence_added(trel_project& project, const data_object& object, const SeqInfo& info) override;
    void sequence_removed(trel_project& project, const data_object& object, const SeqInfo& info) override;
    bool confirm_remove(trel_project& project, const data_object& object, const related_views_map& views,
                        bool& remove_empty_views) override;
    void before_object_renamed(trel_project& project, const unique_id& id) override;
    void object_renamed(trel_project& project, const data_object& object, const unique_id& old_id,
                        const unique_id& parent, bool select) override;
    void rename_requested(trel_project& project, const data_object& object) override;
    bool query_continue(trel_project& project, const data_object& object, int percent) override;

    // Sequence announcements of a document bound to a view.
    void announce_sequence(const CVeltramondDoc* document, const SeqInfo& info);
    void announce_sequences(const CVeltramondDoc* document, const std::set<SeqInfo>& infos);
    // The window kinds of a view with an open document: shown or hidden, one event per kind.
    void refresh_view_windows(const data_object& view);
    bool close_document(const CVeltramondDoc* document);
    bool is_view_window(const CVeltramondDoc* document) const;

    // ---- Names and locations --------------------------------------------------------------------------
    std::optional<std::wstring> get_item_location(const unique_id& id) const;
    std::wstring get_relative_path(const std::wstring& disk_path) const;

    // ---- Tree walk and look-ups -----------------------------------------------------------------------
    bool for_each(for_each_func_base& func, bool recursive, const std::wstring& path);
    // The node at a tree path ("/" or "\" between levels) and its parent node; null when missing.
    object_node* find_node(const std::wstring& path, object_node** parent = nullptr);
    // The same with the levels above the last separated by "/" only.
    object_node* find_node_native(const std::wstring& path, object_node** parent = nullptr);
    data_object* find_object(const std::wstring& path);
    data_object* find_parent_object(const std::wstring& path);
    data_object* find_top_level_object(const std::wstring& path);
    data_object* find_object_by_file(const std::wstring& disk_path);
    data_object* find_object_by_file_nocase(const std::wstring& disk_path);
    bool get_persistently_flagged(std::set<unique_id>& ids);
    bool get_session_flagged(std::set<unique_id>& ids) const;
    bool get_flagged(std::set<unique_id>& ids);
    std::list<unique_id> get_children(const data_object& object);
    bool find_owned_objects(const data_object& owner, std::set<unique_id>& ids);
    std::set<unique_id> find_tag_owners(std::int32_t tag);
    std::set<unique_id> find_tag_value_owners(const std::wstring& category, const tag_value& value,
                                              std::int32_t& value_id);
    data_object* find_object_by_document(const CVeltramondDoc* document);
    data_object* find_virtual_folder_by_link(const unique_id& link);
    void collect_ids(std::set<unique_id>& ids);
    void collect_ids(std::set<unique_id>& ids, bool files, bool views, bool folders);
    std::set<std::int32_t> collect_used_tag_values();
    bool copy_tags_to_items(const unique_id& source, const std::vector<unique_id>& targets);
    // Attaches a tag to the object of the id, or to its sequence for an id that names one; with
    // `propagate` it also goes into the sequence sets below (and, for a folder, to every object below).
    // `added` receives the object's answer. False when the object does not exist.
    bool assign_tag(const unique_id& id, std::int32_t tag, bool* added, bool propagate);
    // Adds tag ids to an object, or to one of its sequences for an id with a sequence.
    bool assign_tags(const unique_id& id, const std::vector<std::int32_t>& tags, bool children);
    // The tags of an object (own and sequences), or of one sequence for an id that names one.
    void collect_object_tags(std::set<std::int32_t>& tags, const unique_id& id);
    // Links of the virtual folders at and below an object; true when any were found.
    bool collect_virtual_folder_links(data_object& object, std::set<unique_id>& links,
                                      std::int32_t tag_filter);
    void find_related_views(const data_object& object, related_views_map& views);
    bool moveup_links_to_object(const unique_id& virtual_folder);
    // Sets each object's stored path below `path` to the path the walk meets it at.
    void refresh_tree_paths(const std::wstring& path);

    // ---- Adding objects -------------------------------------------------------------------------------
    data_object& add_file(const std::wstring& folder, const std::wstring& source,
                          const std::wstring& sub_path, int mode,
                          std::list<std::wstring>* receiving_list = nullptr);
    data_object& create_folder(const std::wstring& parent, const std::wstring& name, int folder_type,
                               bool fail_if_exists, std::uint32_t flags);
    data_object& create_special_folder(const std::wstring& parent, const std::wstring& name, int special_type,
                                       bool fail_if_exists, std::uint32_t flags);
    data_object& create_virtual_folder(std::int32_t tag_value, const std::wstring& parent,
                                       bool fail_if_exists);
    bool link_to_virtual_folder(const unique_id& folder, const std::set<unique_id>& ids);
    data_object& import_folder(const std::wstring& parent, const std::wstring& disk_folder,
                               bool unique_names);
    data_object& import_object(const data_object& other);
    data_object* import_subtree(trel_project& other, const data_object& other_object);
    void flag_for_session(const unique_id& id);
    bool request_rename(const std::wstring& path);

    // ---- Marks and notifications ----------------------------------------------------------------------
    // object_changed for the object and each ancestor with a display name, in a row.
    void notify_changed_up(const data_object& object);
    // Bit 264 of a folder from its files and plain sub-folders, then up to "Project Objects"
    // (mark_result_kind on the folder's node).
    void update_track_mark(object_node& folder, int mark);
    // Loads the folder's files again with their tracks, then updates the folder's mark.
    void refresh_folder_tracks(object_node& folder);
    // The Catalogue rule for an object just inserted.
    void note_catalogue_object(const data_object& object);
    // The project's title, comment and extra fields as tags of "Project Objects".
    void update_project_info_tags();

    // ---- Object operations ---------------------------------------------------------------------------
    // What a rename or a move hands the views that use an object: where it is and will be, the sources
    // and data files taken out of the open views meanwhile. Mode 1: a view or views folder renamed.
    struct views_relink_context {
        views_relink_context() = default;
        explicit views_relink_context(int m) : mode(m) {}
        std::wstring current_disk_path, new_disk_path, current_full_path, new_full_path;
        std::map<unique_id, std::list<data_source_info>> saved_sources;
        std::map<SeqInfo, std::wstring> saved_files;
        std::map<SeqInfo, std::wstring> edited_files;
        int mode = 0;
    };
    bool set_object_flags(const unique_id& id, bool recursive, std::uint32_t bits, bool set);
    bool set_flagged(const unique_id& id, bool on);
    void set_flagged_all(const std::set<unique_id>& ids, bool on);
    bool all_flagged(const std::set<unique_id>& ids);
    bool set_default_view_folder(const std::wstring& folder);
    bool is_default_view_folder(const std::wstring& folder) const;
    bool show_report(data_object& report);
    bool show_report(const unique_id& id);
    bool show_view(data_object& view, int kind, int parameter);
    // Shows the view of the id, in the window kind that holds the id's sequence when it names one.
    bool show_view_for(const unique_id& id, int kind, int parameter);
    bool load_view(data_object& view);
    // A folder's bit 264 from its files and plain sub-folders, carried up while it changes.
    void mark_result_kind(data_object& folder, int state_kind);
    bool update_result_marks(int state_kind);
    void mark_special_folders();
    void check_unit_type_folders();
    void update_views_sources(views_relink_context& context, const std::set<unique_id>& views, bool attach);
    bool refresh_views_info(const std::wstring& path);
    // Links the object into the virtual folder of its location, user and task (given, else from the
    // tags of the object and its ancestors), one inside the other below the assignment folder.
    bool assign_object(const unique_id& id, std::optional<std::int32_t> location,
                       std::optional<std::int32_t> user, std::optional<std::int32_t> task);
    void update_assignment_folders(std::int32_t value);
    void update_virtual_folder_links(const unique_id& from, const unique_id& to);
    void collect_inherited_tags(const data_object& object, std::set<std::int32_t>& tags);
    data_object& get_virtual_folder(std::int32_t value, const std::wstring& parent);
    void unassign_object(const unique_id& id);

    // ---- Removing objects ----------------------------------------------------------------------------
    void remove_items(const std::set<unique_id>& ids);
    bool remove_item(const unique_id& id);
    // Removes an object with what it keeps on disk (inside the database only), its place in the views,
    // the objects it owns and the links to it. Roots and locked objects are refused (false).
    bool remove_object(const std::wstring& full_path);
    bool remove_view_sources(data_object& view, const std::set<SeqInfo>& infos);
    bool erase_node(const std::wstring& full_path);
    void remove_empty_virtual_folders();
    void remove_invalid_virtual_folder_links();
    void remove_links_to_objects(const std::set<unique_id>& ids);
    void remove_links_to_object(const unique_id& id);

    // ---- Removing tags -------------------------------------------------------------------------------
    bool remove_tag(const std::list<unique_id>& ids, std::int32_t tag, bool recursive);
    bool remove_object_tag(const unique_id& id, std::int32_t tag, bool recursive);
    bool remove_tag_from_object(const unique_id& id, data_object& object, std::int32_t tag, bool recursive);
    void remove_category_tags(const unique_id& id, const std::wstring& category_name);
    void remove_tag_from_all(std::int32_t tag);
    void remove_tags_from_all(const std::vector<std::int32_t>& tags);
    void purge_unused_automatic_tags();

    // ---- Integrity -----------------------------------------------------------------------------------
    void check_integrity(integrity_report& report);

    // ---- Opening -------------------------------------------------------------------------------------
    // Bits of load's flags.
    static constexpr int load_no_views = 1;
    static constexpr int load_no_unpack = 2;
    static constexpr int load_allow_backup = 4;
    // Fills the project from its folder: "trp.bin", else the older "trp.txt", else (when allowed) the
    // backup. A damaged "trp.bin" falls back to the backup when allowed; a newer one never does.
    void read_project(bool allow_backup);
    void read_binary_archive(const std::wstring& file);
    void read_text_archive(const std::wstring& file);
    // The extra-data side file; false (the extra data unchanged) when it is missing or does not read.
    bool read_extra_data();
    void load_all_views();
    void load_object_views(data_object& view);
    // Resets the project and opens its folder, after unpacking an exported project into it unless
    // told not to; takes the folder's lock ("trp.lck") for as long as the project keeps this folder.
    void load(const std::wstring& archive, vm::platform::ZipActionCallback* progress, int flags);

    // ---- Saving --------------------------------------------------------------------------------------
    // Bits of flush's flags.
    static constexpr int flush_no_zip = 0x01;
    static constexpr int flush_no_reports = 0x02;
    static constexpr int flush_partial_export = 0x04;
    static constexpr int flush_backup = 0x10;
    // Writes "trp.bin" (atomically) and, when asked, its backup; the older "trp.txt" goes afterwards.
    void save(bool backup);
    // Writes the extra-data side file (atomically); false when it cannot be written.
    bool write_extra_data();
    void write_version_file();
    // Saves the states of open views and the documents of open reports; the objects that failed.
    std::vector<unique_id> save_views(bool views, bool reports);
    bool save_view(data_object& view);
    // Purge, views, extra data, version file, project file, then (unless told not to) a zip of the
    // whole folder into `zip_target`.
    void flush(const std::wstring& zip_target, vm::platform::ZipActionCallback* progress, int flags);

    // ---- Reset, default tree and closing -------------------------------------------------------------
    void close() noexcept;
    void close_views();
    void close_reports();
    void close_views_below(const std::wstring& path);
    void reset();
    void create_default_tree();

private:
    friend class scope;
    friend class check_integrity_func;
    friend class folder_import;

    // Queues an event for delivery at the end of the operation (at once outside any operation).
    void raise(std::function<void()> event);
    // Runs `ask` with the lock released (the events queued so far are delivered first).
    template <class F>
    auto unlocked(F&& ask);
    void require_path() const;
    std::wstring disk_path_of(const std::wstring& tree_path) const;
    data_object& insert_object(const std::wstring& tree_path, const data_object& object);
    data_object* find_object_locked(const std::wstring& path);
    // "trp.txt", "trp.bin" and its backup in the project's folder.
    struct project_files {
        std::filesystem::path text, binary, backup;
    };
    project_files get_project_files() const;
    void take_folder_lock();
    bool remove_object_locked(const std::wstring& full_path);
    bool is_inside_database(const std::filesystem::path& candidate) const;
    void delete_on_disk(const std::wstring& disk_path, bool whole_folder);
    void remove_tags_walk(remove_tags_func& func);
    void unpack_exported(const std::wstring& archive, vm::platform::ZipActionCallback* progress);
    void check_integrity_walk(object_node& node, const std::wstring& path, check_integrity_func& func);
    void folder_import_step(folder_import& state, const std::wstring& parent,
                            const std::wstring& disk_folder);
    data_object& add_file_locked(const std::wstring& folder, const std::wstring& source,
                                 const std::wstring& sub_path, int mode,
                                 std::list<std::wstring>* receiving_list);
    template <class Visit>
    bool walk(object_node& node, for_each_func_base& func, bool recursive, Visit&& visit);

    mutable std::recursive_mutex m_mutex;
    mutable int m_depth = 0;
    mutable std::vector<std::function<void()>> m_pending;

    trel_project_events* events_handler = nullptr;
    trel_project_events* suspended_events_handler = nullptr;
    std::wstring path;
    trel_project_data m_data;
    trp_extra_data m_extra;
    std::uint32_t state_flags = 0;
    std::set<unique_id> session_flagged;
    bool checking_integrity = false;
    // The backup was read because "trp.bin" did not: the damaged file is kept aside before the next
    // save replaces it.
    bool keep_damaged_project = false;
    std::unique_ptr<vm::platform::FileLock> m_folder_lock;
};

template <class F>
auto trel_project::unlocked(F&& ask) {
    const int depth = m_depth;
    std::vector<std::function<void()>> events;
    events.swap(m_pending);
    m_depth = 0;
    for (int i = 0; i < depth; ++i)
        m_mutex.unlock();
    struct Relock {
        const trel_project& project;
        int depth;
        ~Relock() {
            for (int i = 0; i < depth; ++i)
                project.m_mutex.lock();
            project.m_depth = depth;
        }
    } relock{*this, depth};
    for (std::function<void()>& event : events)
        event();
    return ask();
}

// Whether a prefix of the path names an object with flag 0x10; the path then comes back with '/'
// between its parts.
bool find_flagged_ancestor(trel_project& project, std::wstring& path);

// The default database folder: the program's data folder joined with "trp".
std::wstring get_default_database_folder();
// "virtual_folder_" and the decimal value.
std::wstring make_virtual_folder_name(int value);
std::wstring get_report_start_page_name(bool us_letter, bool rtf);
// Whether a folder holds a project ("trp.bin" or "trp.txt"; a backup alone does not count).
bool is_database_folder(const std::wstring& folder);
// A name in `folder` not used on disk: `name` when free, else "stem (n)ext" with n from 2.
std::wstring make_unique_name(const std::wstring& full_path);

}  // namespace trp
