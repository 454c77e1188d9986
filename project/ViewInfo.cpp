#include "project/ViewInfo.hpp"

#include "core/base/ResString.hpp"

namespace trp {

namespace {
constexpr unsigned multiSourcesText = 4534;

std::wstring multiSourceName(int n) {
    return LoadResString(multiSourcesText) + L" (" + std::to_wstring(n) + L")";
}
}  // namespace

void view_info::assign_from(const view_info& other) {
    const bool keepModified = modified;
    std::shared_ptr<view_document> keepDocument = open_document;
    *this = other;
    modified = keepModified;
    open_document = std::move(keepDocument);
}

void view_info::name_unnamed_sources() {
    std::set<std::wstring> used;
    for (const data_source_info& s : sources)
        used.insert(s.mfName);
    int n = 1;
    auto& byPath = sources.get<path_index>();
    for (auto it = sources.begin(); it != sources.end(); ++it) {
        if (!it->path.empty() || !it->assPath.empty() || !it->mfName.empty())
            continue;
        std::wstring name;
        do {
            name = multiSourceName(n++);
        } while (used.count(name) != 0);
        used.insert(name);
        // Through the path index, so that both indices stay ordered.
        byPath.modify(sources.project<path_index>(it), [&](data_source_info& s) { s.mfName = name; });
    }
}

void view_info::rename_source_paths(const std::map<std::wstring, std::wstring>& paths) {
    auto& byPath = sources.get<path_index>();
    for (const auto& entry : paths) {
        const std::wstring& from = entry.first;
        const std::wstring& to = entry.second;
        if (from == to)
            continue;
        for (auto it = byPath.find(from); it != byPath.end() && it->path == from; it = byPath.find(from))
            byPath.modify(it, [&to](data_source_info& s) { s.path = to; });
    }
}

std::set<unique_id> view_info::get_source_ids() const {
    std::set<unique_id> ids;
    for (const data_source_info& s : sources) {
        if (!s.path.empty())
            ids.insert(unique_id(s.path));
    }
    return ids;
}

bool view_info::get_source_name(std::int32_t source_id, std::wstring& name) const {
    const auto& byId = sources.get<id_index>();
    const auto it = byId.find(source_id);
    if (it == byId.end())
        return false;
    if (!it->path.empty())
        name = it->path;
    else if (!it->assPath.empty())
        name = it->assPath;
    else if (!it->mfName.empty())
        name = it->mfName;
    else
        name = LoadResString(multiSourcesText);
    if (it->viewName && !it->viewName->empty())
        name += L" (" + *it->viewName + L")";
    return true;
}

bool view_info::has_source_path(const std::wstring& path) const {
    return sources.get<path_index>().count(path) != 0;
}

void view_info::take_extra_fields(const std::map<std::wstring, std::wstring>& fields,
                                  const std::map<std::wstring, std::int32_t>& ids) {
    if (extra_fields.empty() && extra_fields_ids.empty()) {
        extra_fields = fields;
        extra_fields_ids = ids;
    }
}

std::set<SeqInfo> view_info::remove_source_file(const std::wstring& path) {
    std::set<SeqInfo> dropped;
    auto& byPath = sources.get<path_index>();
    const auto [first, last] = byPath.equal_range(path);
    for (auto it = first; it != last; ++it)
        dropped.insert(it->results.begin(), it->results.end());
    byPath.erase(first, last);
    if (open_document) {
        const std::set<SeqInfo> more = open_document->remove_source(path);
        dropped.insert(more.begin(), more.end());
    }
    return dropped;
}

bool view_info::has_source_results() const {
    return open_document ? open_document->has_source_results() : !sources.empty();
}

}  // namespace trp
