#include "project/TagsDictionary.hpp"

#include <algorithm>

#include "project/TagsCodec.hpp"

namespace trp {

template <class Change>
bool tags_dictionary::modify_category(std::int32_t id, Change&& change) {
    auto& byId = categories.get<cat_id_index>();
    const auto it = byId.find(id);
    if (it == byId.end())
        return false;
    bool result = false;
    // The change touches neither the id nor the name, so the category keeps its places.
    byId.modify(it, [&](tag_category& c) { result = change(c); });
    return result;
}

bool tags_dictionary::add_category(const std::wstring& name, int type, int val_type, std::int32_t* id) {
    tag_category category(name, type, val_type);
    category.id = tags_id_generator.new_id();
    const auto inserted = categories.get<cat_seq_index>().push_back(category);
    if (id != nullptr)
        *id = inserted.first->id;
    if (!inserted.second)
        tags_id_generator.release(category.id);
    return inserted.second;
}

const tag_category* tags_dictionary::get_or_create_category(int n) {
    const std::wstring name = encode_tag(n, L"");
    if (const tag_category* found = find_category_by_name(name))
        return found;
    std::int32_t id = -1;
    add_category(name, tag_category::user_type, tag_value::text_kind, &id);
    return find_category_by_id(id);
}

const tag_category* tags_dictionary::find_category_by_name(const std::wstring& name) const {
    const auto& byName = categories.get<cat_name_index>();
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : &*it;
}

const tag_category* tags_dictionary::find_category_by_id(std::int32_t id) const {
    const auto& byId = categories.get<cat_id_index>();
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : &*it;
}

const tag_category* tags_dictionary::find_category_by_display_name(const std::wstring& text) const {
    if (is_encoded_tag(text))
        return find_category_by_name(text);
    for (const tag_category& c : categories.get<cat_id_index>()) {
        if (c.is_automatic() && is_encoded_tag(c.name) && decode_tag(c.name) == text)
            return &c;
    }
    return nullptr;
}

bool tags_dictionary::get_category_name(std::int32_t id, std::wstring& name) const {
    const tag_category* c = find_category_by_id(id);
    if (c == nullptr)
        return false;
    name = c->name;
    return true;
}

bool tags_dictionary::get_category_value_type(std::int32_t id, int& val_type) const {
    const tag_category* c = find_category_by_id(id);
    if (c == nullptr)
        return false;
    val_type = c->val_type;
    return true;
}

void tags_dictionary::get_category_value_ids(std::int32_t id, std::vector<std::int32_t>& ids) const {
    if (const tag_category* c = find_category_by_id(id))
        c->get_value_ids(ids);
}

std::int32_t tags_dictionary::category_of_value(std::int32_t value_id) const {
    const auto& byValue = ids_mapping.get<tag_id_index>();
    const auto it = byValue.find(value_id);
    return it == byValue.end() ? -1 : it->second;
}

bool tags_dictionary::rename_category(std::int32_t id, const std::wstring& name) {
    auto& byId = categories.get<cat_id_index>();
    const auto it = byId.find(id);
    if (it == byId.end() || find_category_by_name(name) != nullptr)
        return false;
    return byId.modify(it, [&](tag_category& c) { c.name = name; });
}

bool tags_dictionary::remove_category(std::int32_t id) {
    auto& byId = categories.get<cat_id_index>();
    const auto it = byId.find(id);
    if (it == byId.end())
        return false;
    std::vector<std::int32_t> valueIds;
    it->get_value_ids(valueIds);
    byId.erase(it);
    tags_id_generator.release(id);
    tags_id_generator.release_all(valueIds);
    for (std::int32_t v : valueIds)
        ids_mapping.get<tag_id_index>().erase(v);
    for (std::int32_t v : valueIds)
        ids_notes.erase(v);
    return true;
}

bool tags_dictionary::convert_category_to_text(const std::wstring& name) {
    const tag_category* c = find_category_by_name(name);
    if (c == nullptr)
        return false;
    return modify_category(c->id, [](tag_category& cat) {
        cat.convert_values_to_text();
        return true;
    });
}

int tags_dictionary::count_user_categories() const {
    return static_cast<int>(std::count_if(categories.begin(), categories.end(), [](const tag_category& c) {
        return c.type == tag_category::user_type;
    }));
}

bool tags_dictionary::add_value(std::int32_t category_id, const tag_value& v, std::int32_t* id) {
    if (find_category_by_id(category_id) == nullptr)
        return false;
    tag_value copy = v;
    copy.id = tags_id_generator.new_id();
    std::int32_t reported = -1;
    const bool inserted =
        modify_category(category_id, [&](tag_category& c) { return c.add_value(copy, reported); });
    if (id != nullptr)
        *id = reported;
    if (inserted)
        ids_mapping.insert({reported, category_id});
    else
        tags_id_generator.release(copy.id);
    return inserted;
}

bool tags_dictionary::add_value_by_category_name(const std::wstring& name, const tag_value& v,
                                                 std::int32_t* id) {
    const tag_category* c = find_category_by_name(name);
    if (c == nullptr)
        return false;
    return add_value(c->id, v, id);
}

const tag_value* tags_dictionary::find_value(std::int32_t value_id, const tag_category** category) const {
    return find_value_in_category(category_of_value(value_id), value_id, category);
}

const tag_value* tags_dictionary::find_value_in_category(std::int32_t category_id, std::int32_t value_id,
                                                         const tag_category** category) const {
    if (category != nullptr)
        *category = nullptr;
    const tag_category* c = find_category_by_id(category_id);
    if (c == nullptr)
        return nullptr;
    if (category != nullptr)
        *category = c;
    return c->find_value_by_id(value_id);
}

const tag_value* tags_dictionary::find_value_by_category_name(const std::wstring& name,
                                                              const tag_value& v) const {
    const tag_category* c = find_category_by_name(name);
    if (c == nullptr && is_encoded_tag(name))
        c = find_category_by_name(decode_tag(name));
    return c == nullptr ? nullptr : c->find_value(v);
}

bool tags_dictionary::update_value(const std::wstring& category_name, const tag_value& old_value,
                                   const tag_value& new_value) {
    const tag_category* c = find_category_by_name(category_name);
    if (c == nullptr)
        return false;
    return modify_category(c->id, [&](tag_category& cat) { return cat.update_value(old_value, new_value); });
}

bool tags_dictionary::update_value_by_id(std::int32_t category_id, std::int32_t value_id,
                                         const tag_value& new_value) {
    return modify_category(category_id,
                           [&](tag_category& cat) { return cat.update_value_by_id(value_id, new_value); });
}

bool tags_dictionary::remove_value(std::int32_t category_id, std::int32_t value_id) {
    if (!modify_category(category_id, [&](tag_category& cat) { return cat.remove_value(value_id); }))
        return false;
    tags_id_generator.release(value_id);
    ids_mapping.get<tag_id_index>().erase(value_id);
    ids_notes.erase(value_id);
    return true;
}

void tags_dictionary::remove_values(const std::set<std::int32_t>& value_ids, bool remove_empty_categories) {
    for (std::int32_t id : value_ids) {
        const std::int32_t category = category_of_value(id);
        if (category < 0)
            continue;
        remove_value(category, id);
        if (remove_empty_categories) {
            const tag_category* c = find_category_by_id(category);
            if (c != nullptr && c->values.empty())
                remove_category(category);
        }
    }
}

std::set<std::int32_t> tags_dictionary::collect_automatic_value_ids() const {
    std::set<std::int32_t> ids;
    for (const tag_category& c : categories) {
        if (!c.is_automatic())
            continue;
        for (const tag_value& v : c.values)
            ids.insert(v.id);
    }
    return ids;
}

std::int32_t tags_dictionary::find_equivalent_value(std::int32_t value_id) const {
    const tag_category* category = nullptr;
    const tag_value* v = find_value(value_id, &category);
    if (v == nullptr || v->text() == nullptr || !is_encoded_tag(*v->text()))
        return -1;
    const tag_value displayed(decode_tag(*v->text()));
    const tag_value* found = find_value_by_category_name(decode_tag(category->name), displayed);
    return found == nullptr ? -1 : found->id;
}

bool tags_dictionary::set_note(std::int32_t value_id, const std::wstring& text) {
    const auto [it, inserted] = ids_notes.insert_or_assign(value_id, text);
    return inserted;
}

bool tags_dictionary::get_note(std::int32_t value_id, std::wstring& text) const {
    const auto it = ids_notes.find(value_id);
    if (it == ids_notes.end())
        return false;
    text = it->second;
    return true;
}

int tags_dictionary::erase_note(std::int32_t value_id) {
    return static_cast<int>(ids_notes.erase(value_id));
}

void tags_dictionary::repair_id_generator() {
    std::set<std::int32_t> used;
    for (const tag_category& c : categories) {
        used.insert(c.id);
        for (const tag_value& v : c.values)
            used.insert(v.id);
    }
    if (!used.empty() && *used.rbegin() > tags_id_generator.last_id)
        tags_id_generator.last_id = *used.rbegin();
    std::set<std::int32_t> seen;
    tags_id_generator.unused_ids.remove_if([&](std::int32_t id) {
        return used.count(id) != 0 || id > tags_id_generator.last_id || id < 0 || !seen.insert(id).second;
    });
}

}  // namespace trp
