#include "project/TrelProjectEventsHandler.hpp"

#include "project/DataObject.hpp"
#include "project/DataObjectInfo.hpp"
#include "project/TrelProject.hpp"
#include "project/ViewInfo.hpp"
#include "project/WndTypeSeqInfo.hpp"

namespace trp {

namespace {
constexpr int virtualSourceResult = 16410;
}  // namespace

void trel_project_events_handler::object_added(trel_project&, const data_object& object, const unique_id&,
                                               data_object_info& info) {
    if (object.has_flag(data_object::template_flag))
        return;
    if (m_explorer != nullptr) {
        if (explorer_view_entry* entry = m_explorer->find_view_entry(unique_id(object))) {
            if (object.is_tracking_file() && !object.is_view())
                entry->refresh_results();
            entry->add_object(object, info);
        }
        m_explorer->update_item(object, info);
        m_explorer->sort_all();
    }
}

void trel_project_events_handler::object_changed(trel_project&, const data_object& object, const unique_id&,
                                                 data_object_info& info, bool in_a_row) {
    if (object.has_flag(data_object::template_flag) || m_explorer == nullptr)
        return;
    if (explorer_view_entry* entry = m_explorer->find_view_entry(unique_id(object)))
        entry->rebuild_item(object, info);
    m_explorer->update_item(object, info);
    if (!in_a_row)
        m_explorer->sort_all();
}

void trel_project_events_handler::object_mark_changed(trel_project&, const data_object& object, int mark,
                                                      bool on) {
    if (m_explorer != nullptr)
        m_explorer->set_item_state(unique_id(object), mark, on);
}

void trel_project_events_handler::before_object_removed(trel_project& project, const unique_id& id) {
    if (m_browser != nullptr)
        m_browser->object_going(id);
    std::shared_ptr<view_document> open;
    {
        const auto guard = project.lock();
        data_object* object = project.find_object(id.get_path());
        if (object != nullptr && object->is_view() && object->get_view_info() != nullptr)
            open = object->get_view_info()->open_document;
    }
    if (open && m_browser != nullptr)
        m_browser->close_view_document(*open);
}

void trel_project_events_handler::object_removed(trel_project&, const unique_id& id) {
    if (m_explorer != nullptr)
        m_explorer->refresh_item(id);
}

void trel_project_events_handler::before_object_moved(trel_project&, const unique_id&) {
    if (m_browser != nullptr)
        m_browser->reload_lists();
}

void trel_project_events_handler::object_moved(trel_project& project, const data_object& object,
                                               const unique_id& old_id, const unique_id& new_parent) {
    object_renamed(project, object, old_id, new_parent, false);
    if (m_explorer != nullptr) {
        m_explorer->move_item(unique_id(object), new_parent);
        data_object copy = object;
        data_object_info info(&project, &copy, 0x70);
        m_explorer->update_item(copy, info);
        m_explorer->sort_all();
    }
}

void trel_project_events_handler::sequence_added(trel_project& project, const data_object& object,
                                                 const SeqInfo& info) {
    const view_info* v = object.get_view_info();
    if (v == nullptr || m_explorer == nullptr)
        return;
    // A description of a source that names a project object: the virtual source goes under the view,
    // the description under the source.
    const bool windowKind = info.resultType.simple_type == wnd_type_seq_info::window_kind_result;
    const auto& byId = v->sources.get<view_info::id_index>();
    const auto found = byId.find(info.srcID);
    if (!windowKind && found != byId.end() && !found->path.empty()) {
        const data_source_info& source = *found;
        SeqInfo virtualSource;
        virtualSource.resultType = ComplexResultType(virtualSourceResult, 0, 0);
        virtualSource.srcID = source.srcID;
        virtualSource.userName = source.path;
        if (explorer_view_entry* entry = m_explorer->find_view_entry(unique_id(object)))
            entry->add_sequence(object, virtualSource);
        if (info.resultType.simple_type != virtualSourceResult) {
            if (explorer_view_entry* entry = m_explorer->find_view_entry(unique_id(source.path)))
                entry->add_sequence(object, info);
        }
        return;
    }
    (void)project;
    if (explorer_view_entry* entry = m_explorer->find_view_entry(unique_id(object)))
        entry->add_sequence(object, info);
}

void trel_project_events_handler::sequence_removed(trel_project&, const data_object& object,
                                                   const SeqInfo& info) {
    if (m_explorer != nullptr)
        m_explorer->refresh_item(unique_id(object, info));
}

bool trel_project_events_handler::confirm_remove(trel_project&, const data_object& object,
                                                 const related_views_map&, bool& remove_empty_views) {
    bool box = true;  // ticked when the dialog opens
    const bool yes = m_dialog ? m_dialog(object, box) : false;
    remove_empty_views = box;
    return yes;
}

void trel_project_events_handler::before_object_renamed(trel_project&, const unique_id&) {
    if (m_browser != nullptr)
        m_browser->reload_lists();
}

void trel_project_events_handler::object_renamed(trel_project& project, const data_object& object,
                                                 const unique_id& old_id, const unique_id&, bool select) {
    if (m_explorer == nullptr)
        return;
    data_object copy = object;
    data_object_info info(&project, &copy, 0x70);
    m_explorer->rekey_item(old_id, object, object.get_display_name());
    if (select) {
        m_explorer->select_object(unique_id(object));
        if (m_browser != nullptr)
            m_browser->select_object(unique_id(object));
    }
}

void trel_project_events_handler::rename_requested(trel_project&, const data_object& object) {
    if (m_explorer != nullptr)
        m_explorer->edit_label(unique_id(object));
}

bool trel_project_events_handler::query_continue(trel_project&, const data_object& object, int percent) {
    if (m_ask == nullptr)
        return true;
    return m_ask(object, percent, m_askUser);
}

}  // namespace trp
