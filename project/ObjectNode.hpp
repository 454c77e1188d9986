#pragma once
// A node of the project's object tree: one data object and its children in the order they were
// inserted, each under one path component. Several children may bear one name; look-ups take the
// first. Nodes own their children, and a node's address stays the same while it lives.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "project/DataObject.hpp"

namespace trp {

class object_node {
public:
    struct child {
        std::wstring name;
        std::unique_ptr<object_node> node;
    };

    object_node() = default;
    explicit object_node(const data_object& object) : data(object) {}
    object_node(const object_node& other);
    object_node& operator=(const object_node& other);
    object_node(object_node&&) noexcept = default;
    object_node& operator=(object_node&&) noexcept = default;
    virtual ~object_node() = default;

    // The first child of that name, or null.
    object_node* find_child(std::wstring_view name);
    const object_node* find_child(std::wstring_view name) const;
    // Appends a child (also where one of the name exists) and returns it.
    object_node& add_child(std::wstring name, const data_object& object);
    // Removes the first child of that name; false when there is none.
    bool erase_child(std::wstring_view name);
    // Takes out the first child of that name; null when there is none.
    std::unique_ptr<object_node> take_child(std::wstring_view name);
    void clear() {
        children.clear();
        data = data_object();
    }
    std::size_t size() const { return children.size(); }
    bool empty() const { return children.empty(); }
    // The number of nodes below this one.
    std::size_t count_below() const;

    data_object data;
    std::vector<child> children;
};

}  // namespace trp
