#pragma once
// The project's listener in the program: turns the project's events into changes of the project
// explorer's items and of the data browser's lists. The explorer and the data browser are reached
// through the interfaces below, which the window layer implements; without an explorer every
// explorer step is left out.

#include <functional>
#include <optional>
#include <string>

#include "project/TrelProjectEvents.hpp"

namespace trp {

class view_document;

// The explorer's entry of an object shown in an open view: the results tree of that view.
class explorer_view_entry {
public:
    virtual ~explorer_view_entry() = default;
    virtual void refresh_results() = 0;
    virtual void add_object(const data_object& object, data_object_info& info) = 0;
    virtual void rebuild_item(const data_object& object, data_object_info& info) = 0;
    virtual void add_sequence(const data_object& object, const SeqInfo& info) = 0;
};

class project_explorer {
public:
    virtual ~project_explorer() = default;
    // The item of an object: its text (for a virtual folder the folder's own text), state and image
    // from the loading record.
    virtual void update_item(const data_object& object, data_object_info& info) = 0;
    virtual void sort_all() = 0;
    virtual void set_item_state(const unique_id& id, int kind, bool on) = 0;
    // Refreshes the item of an id (an item whose object is gone goes with it).
    virtual void refresh_item(const unique_id& id) = 0;
    virtual void move_item(const unique_id& id, const unique_id& new_parent) = 0;
    // The item registered under `old_id` shows the object under its current id, with its text and
    // its children listed anew.
    virtual void rekey_item(const unique_id& old_id, const data_object& object, const std::wstring& text) = 0;
    virtual void select_object(const unique_id& id) = 0;
    virtual void edit_label(const unique_id& id) = 0;
    virtual explorer_view_entry* find_view_entry(const unique_id& id) = 0;
};

class data_browser_sink {
public:
    virtual ~data_browser_sink() = default;
    virtual void object_going(const unique_id& id) = 0;
    virtual void reload_lists() = 0;
    virtual void select_object(const unique_id& id) = 0;
    // Closes a view's document through the main frame.
    virtual void close_view_document(view_document& document) = 0;
};

// The remove-object question: answers Yes and gives the "Remove empty sessions" box's state.
using remove_object_dialog = std::function<bool(const data_object& object, bool& remove_empty_sessions)>;

class trel_project_events_handler : public trel_project_events {
public:
    using ask_callback = bool (*)(const data_object& object, int percent, void* user);

    trel_project_events_handler() = default;

    void set_explorer(project_explorer* explorer) { m_explorer = explorer; }
    void set_data_browser(data_browser_sink* browser) { m_browser = browser; }
    void set_ask_callback(ask_callback callback, void* user) {
        m_ask = callback;
        m_askUser = user;
    }
    void set_remove_dialog(remove_object_dialog dialog) { m_dialog = std::move(dialog); }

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

private:
    project_explorer* m_explorer = nullptr;
    data_browser_sink* m_browser = nullptr;
    ask_callback m_ask = nullptr;
    void* m_askUser = nullptr;
    remove_object_dialog m_dialog;
};

}  // namespace trp
