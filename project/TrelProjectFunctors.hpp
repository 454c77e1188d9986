#pragma once
// The functors of the project's tree walk: each is told what it is given, what it matches, what it
// collects or changes and whether it stops the walk. They live on the caller's stack for one
// operation.

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/storage/SeqCommon.hpp"
#include "project/TrelProject.hpp"

namespace trp {

// The views' results filter passes a sequence only when its time axis holds at least one record: an
// empty history has nothing to draw or list.
template <class S>
bool has_records(const S& sequence) {
    const SeqCommon* axis = sequence.getSeqCommon();
    return axis != nullptr && axis->getRecsCount() > 0;
}

class view_document;
class report_document;

class trel_project::add_object_children_func : public for_each_func_base {
public:
    explicit add_object_children_func(trel_project& target) : m_target(target) {}
    bool operator()(data_object& object) override;

private:
    trel_project& m_target;
};

class trel_project::find_flagged_func : public for_each_func_base {
public:
    explicit find_flagged_func(std::set<unique_id>& out) : m_out(out) {}
    bool operator()(data_object& object) override;

private:
    std::set<unique_id>& m_out;
};

class trel_project::find_object_children_func : public for_each_func_base {
public:
    bool operator()(data_object& object) override;
    std::list<unique_id> ids;
};

class trel_project::find_owned_objects_func : public for_each_func_base {
public:
    find_owned_objects_func(std::wstring owner, std::set<unique_id>& out)
        : m_owner(std::move(owner)), m_out(out) {}
    bool operator()(data_object& object) override;

private:
    std::wstring m_owner;
    std::set<unique_id>& m_out;
};

class trel_project::find_related_views_func : public for_each_func_base {
public:
    find_related_views_func(trel_project& project, const data_object& target, related_views_map& out)
        : m_project(project), m_target(target), m_out(out) {}
    bool operator()(data_object& object) override;

private:
    trel_project& m_project;
    const data_object& m_target;
    related_views_map& m_out;
};

class trel_project::find_tag_owners_func : public for_each_func_base {
public:
    explicit find_tag_owners_func(std::int32_t tag) : m_tag(tag) {}
    bool operator()(data_object& object) override;
    std::set<unique_id> owners;

private:
    std::int32_t m_tag;
};

class find_view_func : public for_each_func_base {
public:
    explicit find_view_func(const CVeltramondDoc* document) : m_document(document) {}
    bool operator()(data_object& object) override;
    data_object* result = nullptr;

private:
    const CVeltramondDoc* m_document;
};

class trel_project::find_virtual_folder_by_link_func : public for_each_func_base {
public:
    explicit find_virtual_folder_by_link_func(unique_id link) : m_link(std::move(link)) {}
    bool operator()(data_object& object) override;
    data_object* result = nullptr;

private:
    unique_id m_link;
};

class trel_project::find_virtual_folder_links_func : public for_each_func_base {
public:
    find_virtual_folder_links_func(trel_project& project, std::set<unique_id>& out, std::int32_t tag_filter)
        : m_project(project), m_out(out), m_filter(tag_filter) {}
    bool operator()(data_object& object) override;

private:
    trel_project& m_project;
    std::set<unique_id>& m_out;
    std::int32_t m_filter;
};

// Collects ids; with any of the options given only the objects of the kinds whose option is true.
class ids_collector_func : public for_each_func_base {
public:
    explicit ids_collector_func(std::set<unique_id>& out) : m_out(out) {}
    ids_collector_func(std::set<unique_id>& out, std::optional<bool> files, std::optional<bool> views,
                       std::optional<bool> folders)
        : m_out(out), m_files(files), m_views(views), m_folders(folders) {}
    bool operator()(data_object& object) override;

private:
    std::set<unique_id>& m_out;
    std::optional<bool> m_files, m_views, m_folders;
};

class trel_project::moveup_links_to_object_func : public for_each_func_base {
public:
    explicit moveup_links_to_object_func(object_node* parent) : m_parent(parent) {}
    bool operator()(data_object& object) override;

private:
    object_node* m_parent;
};

class trel_project::moveup_links_to_object_func_ex : public for_each_func_base {
public:
    moveup_links_to_object_func_ex(trel_project& project, std::int32_t tag)
        : m_project(project), m_tag(tag) {}
    bool operator()(data_object& object) override;

private:
    trel_project& m_project;
    std::int32_t m_tag;
};

class trel_project::remove_all_calc_sequences_func : public for_each_func_base {
public:
    bool operator()(data_object& object) override;
};

class trel_project::remove_empty_virtual_folders_func : public for_each_func_base {
public:
    explicit remove_empty_virtual_folders_func(trel_project& project) : m_project(project) {}
    bool operator()(data_object& object) override;
    std::set<unique_id> ids;

private:
    trel_project& m_project;
};

class trel_project::remove_invalid_virtual_folder_links_func : public for_each_func_base {
public:
    explicit remove_invalid_virtual_folder_links_func(trel_project& project) : m_project(project) {}
    bool operator()(data_object& object) override;

private:
    trel_project& m_project;
};

class trel_project::remove_links_to_object_func : public for_each_func_base {
public:
    remove_links_to_object_func(trel_project& project, std::set<unique_id> ids)
        : m_project(project), m_ids(std::move(ids)) {}
    bool operator()(data_object& object) override;

private:
    trel_project& m_project;
    std::set<unique_id> m_ids;
};

// Removes tags from every object and its sequences; collects the virtual folders of those tags.
class remove_tags_func : public for_each_func_base {
public:
    explicit remove_tags_func(std::set<std::int32_t> tags) : m_tags(std::move(tags)) {}
    remove_tags_func(std::int32_t tag, std::int32_t second) {
        m_tags.insert(tag);
        if (second >= 0)
            m_tags.insert(second);
    }
    bool operator()(data_object& object) override;
    std::list<unique_id> virtual_folders;

private:
    std::set<std::int32_t> m_tags;
};

class trel_project::set_obj_flag_func : public for_each_func_base {
public:
    set_obj_flag_func(std::uint32_t mask, bool on) : m_mask(mask), m_on(on) {}
    bool operator()(data_object& object) override;

private:
    std::uint32_t m_mask;
    bool m_on;
};

// Adds tags to every object and its sequences; in the single form, `result` tells whether the first
// object visited did not carry the tag before.
class trel_project_inherit_tags_func : public for_each_func_base {
public:
    explicit trel_project_inherit_tags_func(std::set<std::int32_t> tags) : m_tags(std::move(tags)) {}
    explicit trel_project_inherit_tags_func(std::int32_t tag) : m_tags{tag}, m_single(true) {}
    bool operator()(data_object& object) override;
    bool result = false;

private:
    std::set<std::int32_t> m_tags;
    bool m_single = false;
    bool m_first = true;
};

class trel_project_remove_empty_sub_tags_func : public for_each_func_base {
public:
    bool operator()(data_object& object) override;
};

// Takes the open documents of views and reports; the caller closes them once the walk is over.
class trp_close_func : public for_each_func_base {
public:
    trp_close_func(bool views, bool reports) : m_views(views), m_reports(reports) {}
    bool operator()(data_object& object) override;
    // Closes what was taken (views' documents, reports' documents without saving).
    void close_taken();
    std::vector<std::shared_ptr<view_document>> views;
    std::vector<std::shared_ptr<report_document>> reports;

private:
    bool m_views, m_reports;
};

// Opens the views' documents through the installed view opener.
class trel_project::trp_load_views_func : public for_each_func_base {
public:
    trp_load_views_func(trel_project& project, bool open_only) : m_project(project), m_open_only(open_only) {}
    bool operator()(data_object& object) override;

private:
    trel_project& m_project;
    bool m_open_only;
};

// Saves the views' states and the reports' documents; a failure is noted and the walk goes on.
class trel_project::trp_save_views_func : public for_each_func_base {
public:
    trp_save_views_func(trel_project& project, bool views, bool reports)
        : m_project(project), m_views(views), m_reports(reports) {}
    bool operator()(data_object& object) override;
    std::vector<unique_id> failed;

private:
    trel_project& m_project;
    bool m_views, m_reports;
};

class trel_project::update_virtual_folders_func : public for_each_func_base {
public:
    update_virtual_folders_func(trel_project& project, std::int32_t tag) : m_project(project), m_tag(tag) {}
    bool operator()(data_object& object) override;

private:
    trel_project& m_project;
    std::int32_t m_tag;
};

class trel_project::update_virtual_folders_links_func : public for_each_func_base {
public:
    update_virtual_folders_links_func(const unique_id& from, const unique_id& to)
        : m_from(from.get_path()), m_to(to.get_path()) {}
    bool operator()(data_object& object) override;

private:
    std::wstring m_from, m_to;
};

// How views are opened: the window layer installs an opener; without it views stay closed.
class view_opener {
public:
    virtual ~view_opener() = default;
    // Opens the view's document and, unless `open_only`, loads its sources into it.
    virtual void open(trel_project& project, data_object& view, bool open_only) = 0;
    // Shows the view's window of a kind; false when it cannot.
    virtual bool show(trel_project& /*project*/, data_object& /*view*/, int /*kind*/, int /*parameter*/) {
        return false;
    }
};
void set_view_opener(std::shared_ptr<view_opener> opener);
std::shared_ptr<view_opener> get_view_opener();

}  // namespace trp
