// The project's tree walk, look-ups and searches.

#include <cwctype>

#include "core/base/PathText.hpp"
#include "project/TagsDictionary.hpp"
#include "project/TrelProject.hpp"
#include "project/TrelProjectFunctors.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/ViewInfo.hpp"

namespace trp {

namespace {

std::vector<std::wstring> splitLevels(std::wstring_view path, bool backslashToo) {
    std::vector<std::wstring> levels;
    std::wstring current;
    for (wchar_t c : path) {
        if (c == L'/' || (backslashToo && c == L'\\')) {
            levels.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    levels.push_back(std::move(current));
    return levels;
}

// The path split at its last separator into the part above and the last name.
std::pair<std::wstring, std::wstring> splitLast(const std::wstring& path) {
    const auto pos = path.find_last_of(L"/\\");
    if (pos == std::wstring::npos)
        return {std::wstring(), path};
    return {path.substr(0, pos), path.substr(pos + 1)};
}

object_node* lookUp(object_node& root, const std::wstring& path, object_node** parent, bool generic) {
    if (parent != nullptr)
        *parent = nullptr;
    const auto [above, last] = splitLast(path);
    object_node* node = &root;
    if (!above.empty()) {
        for (const std::wstring& level : splitLevels(above, generic)) {
            node = node->find_child(level);
            if (node == nullptr)
                return nullptr;
        }
    }
    if (parent != nullptr)
        *parent = node;
    if (last.empty() && above.empty())
        return nullptr;  // the root is never found as an object
    return node->find_child(last);
}

}  // namespace

template <class Visit>
bool trel_project::walk(object_node& node, for_each_func_base& func, bool recursive, Visit&& visit) {
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        object_node& child = *node.children[i].node;
        if (!visit(child))
            return false;
        if (recursive && !child.children.empty()) {
            func.enter();
            if (!walk(child, func, recursive, visit))
                return false;
            func.leave();
        }
    }
    return true;
}

bool trel_project::for_each(for_each_func_base& func, bool recursive, const std::wstring& start) {
    scope s(*this);
    try {
        object_node* node = start.empty() ? &m_data.data_objects : find_node(start);
        if (node == nullptr)
            return false;
        return walk(*node, func, recursive, [&](object_node& child) { return func(child.data); });
    } catch (const std::exception&) {
        return false;
    }
}

object_node* trel_project::find_node(const std::wstring& path, object_node** parent) {
    scope s(*this);
    return lookUp(m_data.data_objects, path, parent, true);
}

object_node* trel_project::find_node_native(const std::wstring& path, object_node** parent) {
    scope s(*this);
    return lookUp(m_data.data_objects, path, parent, false);
}

data_object* trel_project::find_object(const std::wstring& path) {
    object_node* node = find_node(path);
    return node == nullptr ? nullptr : &node->data;
}

data_object* trel_project::find_object_locked(const std::wstring& path) {
    return find_object(path);
}

data_object* trel_project::find_parent_object(const std::wstring& path) {
    object_node* parent = nullptr;
    find_node(path, &parent);
    return parent == nullptr ? nullptr : &parent->data;
}

data_object* trel_project::find_top_level_object(const std::wstring& path) {
    scope s(*this);
    data_object* parent = find_parent_object(path);
    if (parent == nullptr || parent == &m_data.data_objects.data)
        return find_object(path);
    data_object* current = parent;
    for (;;) {
        data_object* up = find_parent_object(current->full_path);
        if (up == &m_data.data_objects.data || up == nullptr)
            return current;
        current = up;
    }
}

data_object* trel_project::find_object_by_file(const std::wstring& disk_path) {
    scope s(*this);
    const std::wstring relative = get_relative_path(disk_path);
    return relative.empty() ? nullptr : find_object(relative);
}

data_object* trel_project::find_object_by_file_nocase(const std::wstring& disk_path) {
    scope s(*this);
    std::wstring generic = disk_path;
    for (wchar_t& c : generic)
        if (c == L'\\')
            c = L'/';
    const std::wstring fileRelative = get_relative_path(generic);
    const std::wstring folderRelative = get_relative_path(FolderOf(generic));
    if (fileRelative.empty() || folderRelative.empty())
        return nullptr;
    object_node* folder = find_node(folderRelative);
    if (folder == nullptr)
        return nullptr;
    auto upper = [](std::wstring t) {
        for (wchar_t& c : t)
            c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
        return t;
    };
    const std::wstring wanted = upper(fileRelative);
    for (object_node::child& c : folder->children) {
        if (upper(c.node->data.full_path) == wanted)
            return &c.node->data;
    }
    return nullptr;
}

bool trel_project::get_persistently_flagged(std::set<unique_id>& ids) {
    find_flagged_func f(ids);
    for_each(f, true, L"");
    return !ids.empty();
}

bool trel_project::get_session_flagged(std::set<unique_id>& ids) const {
    scope s(*this);
    ids.insert(session_flagged.begin(), session_flagged.end());
    return !ids.empty();
}

bool trel_project::get_flagged(std::set<unique_id>& ids) {
    std::set<unique_id> found;
    get_persistently_flagged(found);
    get_session_flagged(found);
    if (found.empty())
        return false;
    ids = std::move(found);
    return true;
}

std::list<unique_id> trel_project::get_children(const data_object& object) {
    scope s(*this);
    find_object_children_func f;
    if (object.is_file())
        f.ids.push_back(unique_id(object));
    else if (object.is_folder())
        for_each(f, true, object.full_path);
    return f.ids;
}

bool trel_project::find_owned_objects(const data_object& owner, std::set<unique_id>& ids) {
    find_owned_objects_func f(owner.uuid, ids);
    for_each(f, true, L"");
    return !ids.empty();
}

std::set<unique_id> trel_project::find_tag_owners(std::int32_t tag) {
    find_tag_owners_func f(tag);
    for_each(f, true, L"");
    return f.owners;
}

std::set<unique_id> trel_project::find_tag_value_owners(const std::wstring& category, const tag_value& value,
                                                        std::int32_t& value_id) {
    scope s(*this);
    value_id = -1;
    const tag_value* found = m_data.tags.find_value_by_category_name(category, value);
    if (found == nullptr)
        return {};
    value_id = found->id;
    return find_tag_owners(value_id);
}

data_object* trel_project::find_object_by_document(const CVeltramondDoc* document) {
    if (document == nullptr)
        return nullptr;
    find_view_func f(document);
    for_each(f, true, L"");
    return f.result;
}

data_object* trel_project::find_virtual_folder_by_link(const unique_id& link) {
    find_virtual_folder_by_link_func f(link);
    for_each(f, true, std::wstring(objects_root_name) + L"/" + assigned_folder_name);
    return f.result;
}

void trel_project::collect_ids(std::set<unique_id>& ids) {
    ids_collector_func f(ids);
    for_each(f, true, L"");
}

void trel_project::collect_ids(std::set<unique_id>& ids, bool files, bool views, bool folders) {
    ids_collector_func f(ids, files, views, folders);
    for_each(f, true, L"");
}

void trel_project::collect_object_tags(std::set<std::int32_t>& tags, const unique_id& id) {
    scope s(*this);
    const data_object* o = find_object(id.get_path());
    if (o == nullptr)
        return;
    if (const auto key = id.get_seq_info_text()) {
        const auto it = o->sub_tags.find(*key);
        if (it != o->sub_tags.end())
            tags.insert(it->second.begin(), it->second.end());
        return;
    }
    tags.insert(o->tags.begin(), o->tags.end());
    for (const auto& [key, set] : o->sub_tags)
        tags.insert(set.begin(), set.end());
}

std::set<std::int32_t> trel_project::collect_used_tag_values() {
    scope s(*this);
    std::set<unique_id> ids;
    collect_ids(ids);
    std::set<std::int32_t> used;
    for (const unique_id& id : ids)
        collect_object_tags(used, id);
    std::set<std::int32_t> automatic;
    for (std::int32_t id : used) {
        const tag_category* category = nullptr;
        if (m_data.tags.find_value(id, &category) != nullptr && category != nullptr &&
            category->is_automatic())
            automatic.insert(id);
    }
    return automatic;
}

bool trel_project::assign_tag(const unique_id& id, std::int32_t tag, bool* added, bool propagate) {
    scope s(*this);
    if (added != nullptr)
        *added = false;
    data_object* o = find_object(id.get_path());
    if (o == nullptr)
        return false;
    bool answer = false;
    if (id.get_seq_info_text()) {
        answer = o->add_sub_tag(id, tag, propagate);
    } else {
        answer = o->add_tag(tag, propagate);
        if (propagate && o->is_folder()) {
            trel_project_inherit_tags_func f(tag);
            for_each(f, true, o->full_path);
        }
    }
    if (added != nullptr)
        *added = answer;
    return true;
}

bool trel_project::assign_tags(const unique_id& id, const std::vector<std::int32_t>& tags, bool children) {
    scope s(*this);
    data_object* o = find_object(id.get_path());
    if (o == nullptr)
        return false;
    if (id.get_seq_info_text())
        o->add_sub_tags(id, tags, true);
    else
        o->add_tags(tags, false);
    if (children && !id.get_seq_info_text()) {
        trel_project_inherit_tags_func f(std::set<std::int32_t>(tags.begin(), tags.end()));
        for_each(f, true, o->full_path);
    }
    return true;
}

bool trel_project::copy_tags_to_items(const unique_id& source, const std::vector<unique_id>& targets) {
    scope s(*this);
    const data_object* o = find_object(source.get_path());
    if (o == nullptr)
        return false;
    std::vector<std::int32_t> tags;
    auto take = [&](const tag_id_set& set) {
        for (std::int32_t t : set) {  // ascending
            const tag_category* category = nullptr;
            if (m_data.tags.find_value(t, &category) != nullptr && category != nullptr &&
                category->type == tag_category::user_type)
                tags.push_back(t);
        }
    };
    if (const auto key = source.get_seq_info_text()) {
        const auto it = o->sub_tags.find(*key);
        if (it != o->sub_tags.end())
            take(it->second);
    } else {
        take(o->tags);
    }
    for (const unique_id& target : targets)
        assign_tags(target, tags, false);
    return true;
}

bool trel_project::collect_virtual_folder_links(data_object& object, std::set<unique_id>& links,
                                                std::int32_t tag_filter) {
    scope s(*this);
    find_virtual_folder_links_func f(*this, links, tag_filter);
    if (f(object))
        for_each(f, true, object.full_path);
    return !links.empty();
}

void trel_project::find_related_views(const data_object& object, related_views_map& views) {
    scope s(*this);
    if (object.is_plain_folder() || object.is_objects_root()) {
        find_related_views_func f(*this, object, views);
        for_each(f, true, object.full_path);
    } else if (object.is_file()) {
        find_related_views_func f(*this, object, views);
        for_each(f, true, L"");
    }
}

bool trel_project::moveup_links_to_object(const unique_id& virtual_folder) {
    scope s(*this);
    object_node* parent = nullptr;
    object_node* node = find_node(virtual_folder.get_path(), &parent);
    if (node == nullptr || !node->data.is_virtual_folder())
        return false;
    moveup_links_to_object_func f(parent);
    f(node->data);
    if (!node->children.empty())
        for_each(f, true, node->data.full_path);
    return true;
}

void trel_project::refresh_tree_paths(const std::wstring& start) {
    scope s(*this);
    object_node* node = start.empty() ? &m_data.data_objects : find_node(start);
    if (node == nullptr)
        return;
    struct Walk {
        static void go(object_node& n, const std::wstring& p) {
            for (object_node::child& c : n.children) {
                const std::wstring childPath = p.empty() ? c.name : p + L"/" + c.name;
                c.node->data.full_path = childPath;
                go(*c.node, childPath);
            }
        }
    };
    Walk::go(*node, start);
}

}  // namespace trp
