#include "project/TrelProjectFunctors.hpp"

#include <mutex>

#include "project/DataObjectInfo.hpp"
#include "project/ReportInfo.hpp"
#include "project/ViewInfo.hpp"

namespace trp {

namespace {
std::mutex openerMutex;
std::shared_ptr<view_opener> installedOpener;
}  // namespace

void set_view_opener(std::shared_ptr<view_opener> opener) {
    std::lock_guard lock(openerMutex);
    installedOpener = std::move(opener);
}

std::shared_ptr<view_opener> get_view_opener() {
    std::lock_guard lock(openerMutex);
    return installedOpener;
}

bool trel_project::add_object_children_func::operator()(data_object& object) {
    m_target.import_object(object);
    return true;
}

bool trel_project::find_flagged_func::operator()(data_object& object) {
    if (object.has_flag(data_object::flagged_flag))
        m_out.insert(unique_id(object));
    return true;
}

bool trel_project::find_object_children_func::operator()(data_object& object) {
    if (object.is_file())
        ids.push_back(unique_id(object));
    return true;
}

bool trel_project::find_owned_objects_func::operator()(data_object& object) {
    if (object.owner_uuid && object.uuid != m_owner && *object.owner_uuid == m_owner)
        m_out.insert(unique_id(object));
    return true;
}

bool trel_project::find_related_views_func::operator()(data_object& object) {
    if (&object == &m_target)
        return true;
    if (m_target.is_folder()) {
        m_project.find_related_views(object, m_out);
        return true;
    }
    const view_info* v = object.get_view_info();
    if (object.is_view() && v != nullptr && v->has_source_path(m_target.full_path))
        m_out[unique_id(m_target)].insert(unique_id(object));
    return true;
}

bool trel_project::find_tag_owners_func::operator()(data_object& object) {
    if (object.has_tag(m_tag))
        owners.insert(unique_id(object));
    return true;
}

bool find_view_func::operator()(data_object& object) {
    const view_info* v = object.get_view_info();
    if (object.is_view() && v != nullptr && v->open_document && v->open_document->document() == m_document) {
        result = &object;
        return false;
    }
    return true;
}

bool trel_project::find_virtual_folder_by_link_func::operator()(data_object& object) {
    if (object.is_virtual_folder() && object.virtual_folder_links.count(m_link) != 0) {
        result = &object;
        return false;
    }
    return true;
}

bool trel_project::find_virtual_folder_links_func::operator()(data_object& object) {
    if (!object.is_virtual_folder())
        return true;
    if (m_filter >= 0 && object.virtual_folder_tag_id != m_filter)
        return true;
    m_out.insert(object.virtual_folder_links.begin(), object.virtual_folder_links.end());
    if (m_filter >= 0) {
        std::set<unique_id> below;
        m_project.collect_virtual_folder_links(object, below, -1);
        m_out.insert(below.begin(), below.end());
    }
    return true;
}

bool ids_collector_func::operator()(data_object& object) {
    bool take = !m_files && !m_views && !m_folders;
    if (m_files && object.is_file())
        take = *m_files;
    if (m_views && object.is_view())
        take = *m_views;
    if (m_folders && object.is_folder())
        take = *m_folders;
    if (take)
        m_out.insert(unique_id(object));
    return true;
}

bool trel_project::moveup_links_to_object_func::operator()(data_object& object) {
    if (m_parent != nullptr && m_parent->data.is_virtual_folder())
        m_parent->data.virtual_folder_links.insert(object.virtual_folder_links.begin(),
                                                   object.virtual_folder_links.end());
    object.virtual_folder_links.clear();
    return true;
}

bool trel_project::moveup_links_to_object_func_ex::operator()(data_object& object) {
    if (object.is_virtual_folder() && object.virtual_folder_tag_id == m_tag)
        m_project.moveup_links_to_object(unique_id(object));
    return true;
}

bool trel_project::remove_all_calc_sequences_func::operator()(data_object& object) {
    view_info* v = object.get_view_info();
    if (object.is_view() && v != nullptr && v->open_document)
        v->open_document->remove_calculated_sequences();
    return true;
}

bool trel_project::remove_empty_virtual_folders_func::operator()(data_object& object) {
    std::set<unique_id> links;
    if (!m_project.collect_virtual_folder_links(object, links, -1))
        ids.insert(unique_id(object));
    return true;
}

bool trel_project::remove_invalid_virtual_folder_links_func::operator()(data_object& object) {
    if (!object.is_virtual_folder() || object.virtual_folder_links.empty())
        return true;
    std::set<unique_id> kept;
    for (const unique_id& link : object.virtual_folder_links) {
        if (m_project.find_object(link.get_path()) != nullptr)
            kept.insert(link);
    }
    object.virtual_folder_links = std::move(kept);
    return true;
}

bool trel_project::remove_links_to_object_func::operator()(data_object& object) {
    if (!object.is_virtual_folder() || object.virtual_folder_links.empty())
        return true;
    std::size_t erased = 0;
    for (const unique_id& id : m_ids)
        erased += object.virtual_folder_links.erase(id);
    if (erased > 0)
        m_project.notify_changed_up(object);
    return true;
}

bool remove_tags_func::operator()(data_object& object) {
    for (std::int32_t tag : m_tags)
        object.remove_tag_everywhere(tag);
    if (object.is_virtual_folder() && m_tags.count(object.virtual_folder_tag_id) != 0)
        virtual_folders.push_back(unique_id(object));
    return true;
}

bool trel_project::set_obj_flag_func::operator()(data_object& object) {
    if (m_on)
        object.flags |= m_mask;
    else
        object.flags &= ~m_mask;
    return true;
}

bool trel_project_inherit_tags_func::operator()(data_object& object) {
    for (std::int32_t tag : m_tags) {
        const bool had = object.add_tag(tag, true);
        if (m_single && m_first)
            result = !had;
    }
    m_first = false;
    return true;
}

bool trel_project_remove_empty_sub_tags_func::operator()(data_object& object) {
    if (object.is_view() && object.get_view_info() != nullptr)
        object.remove_empty_sub_tags();
    return true;
}

bool trp_close_func::operator()(data_object& object) {
    if (m_views && object.is_view()) {
        if (view_info* v = object.get_view_info(); v != nullptr && v->open_document) {
            views.push_back(std::move(v->open_document));
            v->open_document.reset();
            v->modified = false;
        }
    }
    if (m_reports && object.is_report()) {
        if (report_info* r = object.get_report_info(); r != nullptr && r->open_document) {
            reports.push_back(std::move(r->open_document));
            r->open_document.reset();
        }
    }
    return true;
}

void trp_close_func::close_taken() {
    for (const auto& v : views)
        v->close();
    for (const auto& r : reports)
        r->close();
    views.clear();
    reports.clear();
}

bool trel_project::trp_load_views_func::operator()(data_object& object) {
    view_info* v = object.get_view_info();
    if (!object.is_view() || v == nullptr)
        return true;
    v->take_extra_fields(m_project.get_extra_data().extra_fields,
                         m_project.get_extra_data().extra_fields_ids);
    if (const auto opener = get_view_opener())
        opener->open(m_project, object, m_open_only);
    return true;
}

bool trel_project::trp_save_views_func::operator()(data_object& object) {
    try {
        if (m_views && object.is_view()) {
            view_info* v = object.get_view_info();
            if (v != nullptr && v->modified && v->open_document) {
                std::wstring folder;
                v->open_document->save_state(object.get_name(folder, m_project));
                v->modified = false;
            }
        }
        if (m_reports && object.is_report()) {
            report_info* r = object.get_report_info();
            if (r != nullptr && r->open_document)
                r->open_document->save();
        }
    } catch (const std::exception&) {
        failed.push_back(unique_id(object));
    }
    return true;
}

bool trel_project::update_virtual_folders_func::operator()(data_object& object) {
    if (object.is_virtual_folder() && object.virtual_folder_tag_id == m_tag) {
        data_object_info info(&m_project, &object, 112);
        m_project.object_changed(m_project, object, unique_id(object).get_parent(), info, false);
    }
    return true;
}

bool trel_project::update_virtual_folders_links_func::operator()(data_object& object) {
    if (!object.is_virtual_folder())
        return true;
    std::set<unique_id> links;
    for (const unique_id& link : object.virtual_folder_links) {
        std::wstring p = link.get_path();
        if (p.compare(0, m_from.size(), m_from) == 0)
            p = m_to + p.substr(m_from.size());
        links.insert(unique_id(p));
    }
    object.virtual_folder_links = std::move(links);
    return true;
}

}  // namespace trp
