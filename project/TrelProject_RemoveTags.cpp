// Taking tag values off project objects: from a selection, from one object or sequence, a whole
// category from one object, from every object, and the automatic values no object uses any more.
// Every removal takes the tag's equivalent value (the same display text in the category of the same
// display name) along with it.

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "project/TagsDictionary.hpp"
#include "project/TrelProject.hpp"
#include "project/TrelProjectFunctors.hpp"

namespace trp {

bool trel_project::remove_tag_from_object(const unique_id& id, data_object& object, std::int32_t tag,
                                          bool recursive) {
    scope s(*this);
    const std::int32_t equivalent = m_data.tags.find_equivalent_value(tag);
    bool removed = false;
    if (id.get_seq_info_text()) {
        removed = object.remove_sub_tag(id, tag, recursive);
        if (equivalent >= 0)
            removed = object.remove_sub_tag(id, equivalent, recursive) || removed;
        return removed;
    }
    removed = object.remove_tag(tag, recursive);
    if (equivalent >= 0)
        removed = object.remove_tag(equivalent, recursive) || removed;
    if (recursive && object.is_folder()) {
        remove_tags_func f(tag, equivalent);
        for_each(f, true, object.full_path);
    }
    return removed;
}

bool trel_project::remove_object_tag(const unique_id& id, std::int32_t tag, bool recursive) {
    scope s(*this);
    data_object* object = find_object(id.get_path());
    return object != nullptr && remove_tag_from_object(id, *object, tag, recursive);
}

bool trel_project::remove_tag(const std::list<unique_id>& ids, std::int32_t tag, bool recursive) {
    scope s(*this);
    if (ids.size() == 1)
        return remove_object_tag(ids.front(), tag, recursive);
    for (const unique_id& id : ids)
        remove_object_tag(id, tag, recursive);
    return true;
}

void trel_project::remove_category_tags(const unique_id& id, const std::wstring& category_name) {
    scope s(*this);
    data_object* object = find_object(id.get_path());
    const tag_category* category = m_data.tags.find_category_by_name(category_name);
    if (object == nullptr || category == nullptr)
        return;
    std::vector<std::int32_t> values;
    category->get_value_ids(values);
    for (std::int32_t value : values) {
        // Each removal may look the object up again: the pointer stays valid, the tree is not changed.
        remove_tag_from_object(id, *object, value, true);
    }
}

void trel_project::remove_tags_walk(remove_tags_func& func) {
    for_each(func, true, L"");
    if (func.virtual_folders.empty())
        return;
    try {
        remove_items(std::set<unique_id>(func.virtual_folders.begin(), func.virtual_folders.end()));
    } catch (const std::exception&) {
        // The tags are gone; a virtual folder that stays shows nothing and goes with the next check.
    }
}

void trel_project::remove_tag_from_all(std::int32_t tag) {
    scope s(*this);
    remove_tags_func f(tag, m_data.tags.find_equivalent_value(tag));
    remove_tags_walk(f);
}

void trel_project::remove_tags_from_all(const std::vector<std::int32_t>& tags) {
    scope s(*this);
    std::set<std::int32_t> all;
    for (std::int32_t tag : tags) {
        const std::int32_t equivalent = m_data.tags.find_equivalent_value(tag);
        if (equivalent >= 0)
            all.insert(equivalent);
    }
    all.insert(tags.begin(), tags.end());
    remove_tags_func f(std::move(all));
    remove_tags_walk(f);
}

void trel_project::purge_unused_automatic_tags() {
    scope s(*this);
    const std::set<std::int32_t> used = collect_used_tag_values();
    const std::set<std::int32_t> automatic = m_data.tags.collect_automatic_value_ids();
    std::set<std::int32_t> unused;
    std::set_difference(automatic.begin(), automatic.end(), used.begin(), used.end(),
                        std::inserter(unused, unused.end()));
    if (!unused.empty())
        m_data.tags.remove_values(unused, true);
    trel_project_remove_empty_sub_tags_func f;
    for_each(f, true, L"");
}

}  // namespace trp
