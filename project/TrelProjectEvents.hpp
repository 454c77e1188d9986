#pragma once
// The fourteen notifications of the project, to its one listener. Every operation receives the project
// that raises it first. The project delivers them on the thread of the operation that raised them,
// in the order raised, before that operation returns; the two that answer (confirm_remove,
// query_continue) are asked while the operation waits.

#include <map>
#include <set>

#include "core/types/SeqInfo.hpp"
#include "project/UniqueId.hpp"

namespace trp {

class trel_project;
class data_object;
class data_object_info;

// For each file about to be removed, the views whose sources hold it.
using related_views_map = std::map<unique_id, std::set<unique_id>>;

class trel_project_events {
public:
    virtual ~trel_project_events() = default;

    // An object was created and inserted into the tree.
    virtual void object_added(trel_project& project, const data_object& object, const unique_id& parent,
                              data_object_info& info) = 0;
    // An object's stored information changed; `in_a_row` when the project raises it for an object and
    // then for each of its ancestors (the listener then leaves out its final refresh).
    virtual void object_changed(trel_project& project, const data_object& object, const unique_id& parent,
                                data_object_info& info, bool in_a_row) = 0;
    // A display mark of an object is set or cleared (10271: track data present).
    virtual void object_mark_changed(trel_project& project, const data_object& object, int mark, bool on) = 0;
    virtual void before_object_removed(trel_project& project, const unique_id& id) = 0;
    virtual void object_removed(trel_project& project, const unique_id& id) = 0;
    virtual void before_object_moved(trel_project& project, const unique_id& id) = 0;
    virtual void object_moved(trel_project& project, const data_object& object, const unique_id& old_id,
                              const unique_id& new_parent) = 0;
    virtual void sequence_added(trel_project& project, const data_object& object, const SeqInfo& info) = 0;
    virtual void sequence_removed(trel_project& project, const data_object& object, const SeqInfo& info) = 0;
    // Before a removal of an object that views show: true to go on; `remove_empty_views` receives the
    // listener's option to remove the views left without sources.
    virtual bool confirm_remove(trel_project& project, const data_object& object,
                                const related_views_map& views, bool& remove_empty_views) = 0;
    virtual void before_object_renamed(trel_project& project, const unique_id& id) = 0;
    virtual void object_renamed(trel_project& project, const data_object& object, const unique_id& old_id,
                                const unique_id& parent, bool select) = 0;
    // The user should type a name for the object.
    virtual void rename_requested(trel_project& project, const data_object& object) = 0;
    // While a file being added is parsed: true to go on.
    virtual bool query_continue(trel_project& project, const data_object& object, int percent) = 0;
};

}  // namespace trp
