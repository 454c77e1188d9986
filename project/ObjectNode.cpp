#include "project/ObjectNode.hpp"

namespace trp {

object_node::object_node(const object_node& other) : data(other.data) {
    children.reserve(other.children.size());
    for (const child& c : other.children)
        children.push_back({c.name, std::make_unique<object_node>(*c.node)});
}

object_node& object_node::operator=(const object_node& other) {
    if (this != &other) {
        object_node copy(other);
        *this = std::move(copy);
    }
    return *this;
}

object_node* object_node::find_child(std::wstring_view name) {
    for (child& c : children) {
        if (c.name == name)
            return c.node.get();
    }
    return nullptr;
}

const object_node* object_node::find_child(std::wstring_view name) const {
    return const_cast<object_node*>(this)->find_child(name);
}

object_node& object_node::add_child(std::wstring name, const data_object& object) {
    children.push_back({std::move(name), std::make_unique<object_node>(object)});
    return *children.back().node;
}

bool object_node::erase_child(std::wstring_view name) {
    return take_child(name) != nullptr;
}

std::unique_ptr<object_node> object_node::take_child(std::wstring_view name) {
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->name == name) {
            std::unique_ptr<object_node> node = std::move(it->node);
            children.erase(it);
            return node;
        }
    }
    return nullptr;
}

std::size_t object_node::count_below() const {
    std::size_t n = children.size();
    for (const child& c : children)
        n += c.node->count_below();
    return n;
}

}  // namespace trp
