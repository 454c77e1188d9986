#include "project/TagCategory.hpp"

#include "project/TagsCodec.hpp"

namespace trp {

bool tag_category::add_value(const tag_value& v, std::int32_t& id) {
    auto& byValue = values.get<val_index>();
    const auto found = byValue.find(v);
    if (found != byValue.end()) {
        id = found->id;
        return false;
    }
    const auto inserted = values.get<seq_index>().push_back(v);
    if (!inserted.second) {  // the id is taken already
        id = inserted.first->id;
        return false;
    }
    id = v.id;
    return true;
}

bool tag_category::remove_value(std::int32_t id) {
    return values.get<id_index>().erase(id) > 0;
}

const tag_value* tag_category::find_value(const tag_value& v) const {
    const auto& byValue = values.get<val_index>();
    const auto found = byValue.find(v);
    if (found != byValue.end())
        return &*found;
    if (v.text() && is_encoded_tag(*v.text())) {
        const auto again = byValue.find(tag_value(decode_tag(*v.text())));
        if (again != byValue.end())
            return &*again;
    }
    return nullptr;
}

const tag_value* tag_category::find_value_by_id(std::int32_t id) const {
    const auto& byId = values.get<id_index>();
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : &*found;
}

const tag_value* tag_category::find_value_by_display_text(const tag_value& v) const {
    if (!is_automatic() || val_type != tag_value::text_kind || !v.text())
        return nullptr;
    if (is_encoded_tag(*v.text()))
        return find_value(v);
    for (const tag_value& candidate : values.get<id_index>()) {
        if (candidate.text() && is_encoded_tag(*candidate.text()) &&
            decode_tag(*candidate.text()) == *v.text())
            return &candidate;
    }
    return nullptr;
}

bool tag_category::update_at(tag_values::iterator it, const tag_value& new_value) {
    tag_value changed = *it;
    if (changed.val_str && new_value.val_str)
        changed.val_str = std::make_shared<tag_value_wrapper<std::wstring>>(*new_value.val_str);
    else if (changed.val_int && new_value.val_int)
        changed.val_int = std::make_shared<tag_value_simple_wrapper<std::int64_t>>(new_value.val_int->val);
    else if (changed.val_date && new_value.val_date)
        changed.val_date = std::make_shared<tag_value_wrapper<DateTime>>(*new_value.val_date);
    else if (changed.val_double && new_value.val_double)
        changed.val_double = std::make_shared<tag_value_simple_wrapper<double>>(new_value.val_double->val);
    values.replace(it, changed);
    return true;
}

bool tag_category::update_value(const tag_value& old_value, const tag_value& new_value) {
    auto& byValue = values.get<val_index>();
    const auto found = byValue.find(old_value);
    if (found == byValue.end())
        return false;
    return update_at(values.project<0>(found), new_value);
}

bool tag_category::update_value_by_id(std::int32_t id, const tag_value& new_value) {
    const auto found = values.get<id_index>().find(id);
    if (found == values.get<id_index>().end())
        return false;
    return update_at(found, new_value);
}

void tag_category::convert_values_to_text() {
    if (val_type == tag_value::text_kind)
        return;
    val_type = tag_value::text_kind;
    auto& byId = values.get<id_index>();
    for (auto it = byId.begin(); it != byId.end(); ++it) {
        if (it->text())
            continue;
        tag_value converted = *it;
        converted.val_str = std::make_shared<tag_value_wrapper<std::wstring>>(it->to_text());
        converted.val_int.reset();
        converted.val_date.reset();
        converted.val_double.reset();
        byId.replace(it, converted);
    }
}

void tag_category::get_value_ids(std::vector<std::int32_t>& ids) const {
    ids.clear();
    for (const tag_value& v : values.get<id_index>())
        ids.push_back(v.id);
}

}  // namespace trp
