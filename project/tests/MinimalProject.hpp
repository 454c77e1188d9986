#pragma once
// Small hand-made project files for the cases of older class versions, the two forms of the project
// record's tail and the steps after loading: the root with one child object, written at a chosen
// data object version, and an empty tags dictionary or one given by the caller.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "project/tests/StoredForm.hpp"

namespace trp::test {

// A tag set whose insertion order is its value order.
inline void tagSet(StoredForm& b, const std::vector<std::int32_t>& tags) {
    b.object("tag_id_set", 2)
        .u32(static_cast<std::uint32_t>(tags.size()))
        .object("serialization_version<int>", 0);
    for (std::int32_t t : tags)
        b.i32(t).object("node<int>", 0, true);
    b.object("node<int>", 0, true).i16(-1);
}

struct ObjectSpec {
    std::u16string path;
    std::int32_t type = 0;
    std::int32_t folderType = 0;
    std::function<void(StoredForm&)> view;    // writes the view record after the pointer's preamble
    std::function<void(StoredForm&)> report;  // the same for a report record
    std::vector<std::int32_t> tags;
    std::vector<std::pair<std::u16string, std::vector<std::int32_t>>> subTags;
};

// A data object written at `version`: the members that version has, in table order.
inline void dataObject(StoredForm& b, unsigned version, const ObjectSpec& s) {
    b.object("data_object", version).str(s.path).i32(s.type).i32(s.folderType);
    b.object("list<wstring>", 0).collection(0);
    b.object("shared_ptr<view_info>", 1);
    if (s.view)
        s.view(b);
    else
        b.nullPointer("view_info");
    b.object("shared_ptr<report_info>", 1);
    if (s.report)
        s.report(b);
    else
        b.nullPointer("report_info");
    tagSet(b, s.tags);
    b.object("map<wstring,tag_id_set>", 0).collection(static_cast<std::uint32_t>(s.subTags.size()));
    for (const auto& [key, tags] : s.subTags) {
        b.object("pair<wstring,tag_id_set>", 0).str(key);
        tagSet(b, tags);
    }
    if (version >= 1)
        b.object("DateTimeSpan", 0).i64(0);
    if (version >= 2) {
        b.object("optional<UnitInfo>", 1).boolean(false);
        b.object("optional<wstring>", 1).boolean(false);
        b.object("optional<FileType>", 1).boolean(false);
        b.object("optional<DateTime>", 1).boolean(false);
    }
    if (version >= 3) {
        b.i32(-1).object("set<unique_id>", 0).collection(0).u32(0).str(u"uuid");
        b.object("optional<wstring>", 1).boolean(false).i32(0);
    }
    if (version >= 4)
        b.str(u"");
    if (version >= 5)
        b.object("optional<int>", 1).boolean(false);
    if (version >= 6)
        b.object("shared_ptr<link_info>", 1).nullPointer("link_info");
    if (version >= 7)
        b.object("shared_ptr<external_info>", 1).nullPointer("external_info");
    if (version >= 8)
        b.object("optional<int>", 1).boolean(false);
}

// An empty dictionary at `version`.
inline void emptyDictionary(StoredForm& b, unsigned version) {
    b.object("tags_dictionary", version);
    b.object("id_generator<int>", 0).i32(-1).plainObject("list<int>").collection(0);
    b.object("tag_categories", 2).u32(0).object("serialization_version<tag_category>", 0);
    b.object("node<tag_category>", 0, true).i16(-1);
    b.object("tag_id_mapping", 2).u32(0).object("serialization_version<pair<int,int>>", 0);
    b.object("node<pair<int,int>>", 0, true).i16(-1);
    if (version >= 1)
        b.object("map<int,wstring>", 0).collection(0);
}

struct MinimalOptions {
    unsigned dataObjectVersion = 8;
    unsigned projectVersion = 1;
    bool reservedWord = true;  // the form this program writes
    std::u16string defaultFolder = u"Project Views";
    std::function<void(StoredForm&)> dictionary = [](StoredForm& b) { emptyDictionary(b, 1); };
};

inline StoredForm minimalProject(const MinimalOptions& o, const ObjectSpec& child) {
    StoredForm b;
    b.header().object("trel_project", o.projectVersion);
    b.object("ptree", 0).collection(1);
    b.object("child", 0).str(child.path);
    b.object("ptree", 0).collection(0);
    dataObject(b, o.dataObjectVersion, child);
    dataObject(b, o.dataObjectVersion, ObjectSpec{u"", -1});
    o.dictionary(b);
    if (o.projectVersion == 0) {
        if (o.reservedWord)
            b.u32(0);
    } else {
        if (o.reservedWord)
            b.u32(0);
        b.str(o.defaultFolder);
    }
    return b;
}

}  // namespace trp::test
