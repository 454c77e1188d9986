#pragma once
// The golden project: a small project file written by hand from the record tables. The three root
// folders; under "Project Objects" a measurement file with tags (attached out of order) and a
// sub-tag, a link and an external item; a view with two sources; a report; a tags dictionary with the
// four value kinds, a note and a freed identifier.

#include <string>

#include "core/types/SeqInfo.hpp"
#include "project/tests/StoredForm.hpp"

namespace trp::test {

inline std::u16string u16(const std::wstring& s) {
    return std::u16string(s.begin(), s.end());
}

// The sequence key of the file's sub-tag.
inline std::wstring goldenSubTagKey() {
    SeqInfo s;
    s.seqType = 0;
    s.resultType = ComplexResultType(1, 0, 0);
    s.chan = 0;
    s.prof = 0;
    return s.toText();
}

inline std::u16string goldenUuid(int n) {
    return u16(L"00000000-0000-4000-8000-00000000000" + std::to_wstring(n));
}

// Members 1 to 4 of a data object (no linked objects in the fixture).
inline void objectHead(StoredForm& b, const std::u16string& path, int type, int folderType) {
    b.object("data_object", 8).str(path).i32(type).i32(folderType);
    b.object("list<wstring>", 0).collection(0);
}

inline void nullPointer(StoredForm& b, const std::string& cls) {
    b.object("shared_ptr<" + cls + ">", 1).nullPointer(cls);
}

// An empty tag set: count 0, the header node, the sequenced order unchanged.
inline void emptyTagSet(StoredForm& b) {
    b.object("tag_id_set", 2).u32(0).object("serialization_version<int>", 0);
    b.object("node<int>", 0, true).i16(-1);
}

inline void emptySubTags(StoredForm& b) {
    b.object("map<wstring,tag_id_set>", 0).collection(0);
}

struct Tail {
    std::int64_t measTime = 0;
    bool fileMembers = false;
    std::int32_t flags = 0;
    std::u16string uuid;
    std::int32_t specialType = 0;
    std::string linkOrExternal;  // "link" or "external": a record follows instead of null
};

// Members 9 to 24 of a data object; `record` writes the link or external record when there is one.
template <class Record>
void objectTail(StoredForm& b, const Tail& t, Record&& record) {
    b.object("DateTimeSpan", 0).i64(t.measTime);
    b.object("optional<UnitInfo>", 1).boolean(false);
    if (t.fileMembers) {
        b.object("optional<wstring>", 1).boolean(true).str(u"a.trl");
        b.object("optional<FileType>", 1).boolean(true).object("FileType", 0).i32(3);
        b.object("optional<DateTime>", 1).boolean(true).object("DateTime", 0).f64(45000.5).boolean(true);
    } else {
        b.object("optional<wstring>", 1).boolean(false);
        b.object("optional<FileType>", 1).boolean(false);
        b.object("optional<DateTime>", 1).boolean(false);
    }
    b.i32(-1);                                        // virtual_folder_tag_id
    b.object("set<unique_id>", 0).collection(0);      // virtual_folder_links
    b.u32(static_cast<std::uint32_t>(t.flags));       // flags
    b.str(t.uuid);                                    // uuid
    b.object("optional<wstring>", 1).boolean(false);  // owner_uuid
    b.i32(t.specialType);                             // special_folder_type
    b.str(u"");                                       // virtual_name
    b.object("optional<int>", 1).boolean(false);      // dynamic_name_id
    if (t.linkOrExternal == "link") {
        b.object("shared_ptr<link_info>", 1);
        record(b);
    } else {
        nullPointer(b, "link_info");
    }
    if (t.linkOrExternal == "external") {
        b.object("shared_ptr<external_info>", 1);
        record(b);
    } else {
        nullPointer(b, "external_info");
    }
    b.object("optional<int>", 1).boolean(false);  // lang_id
}

inline void objectTail(StoredForm& b, const Tail& t) {
    objectTail(b, t, [](StoredForm&) {});
}

// A node without children: count 0, item version 0.
inline void leafNode(StoredForm& b) {
    b.object("ptree", 0).collection(0);
}

// A plain folder's data object (no view, report or tags).
inline void folderObject(StoredForm& b, const std::u16string& path, int folderType, int uuid) {
    objectHead(b, path, 0, folderType);
    nullPointer(b, "view_info");
    nullPointer(b, "report_info");
    emptyTagSet(b);
    emptySubTags(b);
    objectTail(b, Tail{0, false, 0, goldenUuid(uuid), 0, ""});
}

inline void child(StoredForm& b, const std::u16string& name) {
    b.object("child", 0).str(name);
}

inline StoredForm goldenProject() {
    StoredForm b;
    b.header().object("trel_project", 1);
    // data_objects: the root with its three folders.
    b.object("ptree", 0).collection(3);

    // "Project Objects" with a file, a link and an external item.
    child(b, u"Project Objects");
    b.collection(3);

    child(b, u"a.trl");
    leafNode(b);
    objectHead(b, u"Project Objects/a.trl", 1, 0);
    nullPointer(b, "view_info");
    nullPointer(b, "report_info");
    // tags: 3 attached before 1. Values in ascending order with their nodes (objects 0 and 1), the
    // header node (2), then the sequenced order: 3 stands displaced before 1.
    b.object("tag_id_set", 2).u32(2).object("serialization_version<int>", 0);
    b.i32(1).object("node<int>", 0, true);
    b.i32(3).object("node<int>", 0, true);
    b.object("node<int>", 0, true);
    b.pointerTo("node<int>", 1).pointerTo("node<int>", 1).i16(-1).i16(-1);
    // sub_tags: one key with tag 1 (nodes 3 and 4).
    b.object("map<wstring,tag_id_set>", 0).collection(1);
    b.object("pair<wstring,tag_id_set>", 0).str(u16(goldenSubTagKey()));
    b.object("tag_id_set", 2).u32(1).object("serialization_version<int>", 0);
    b.i32(1).object("node<int>", 0, true).object("node<int>", 0, true).i16(-1);
    objectTail(b, Tail{60000, true, 4, goldenUuid(2), 0, ""});

    child(b, u"link.lnk");
    leafNode(b);
    objectHead(b, u"Project Objects/link.lnk", 16, 0);
    nullPointer(b, "view_info");
    nullPointer(b, "report_info");
    emptyTagSet(b);
    emptySubTags(b);
    objectTail(b, Tail{0, false, 0, goldenUuid(3), 0, "link"}, [](StoredForm& r) {
        r.newPointer("link_info", 0).str(u"Project Objects/a.trl");
        r.object("optional<unique_params>", 1).boolean(false);
    });

    child(b, u"ext");
    leafNode(b);
    objectHead(b, u"Project Objects/ext", 32, 0);
    nullPointer(b, "view_info");
    nullPointer(b, "report_info");
    emptyTagSet(b);
    emptySubTags(b);
    objectTail(b, Tail{0, false, 0, goldenUuid(4), 0, "external"}, [](StoredForm& r) {
        r.newPointer("external_info", 0).i32(2);
        r.object("optional<UnitInfo>", 1).boolean(false);
        r.object("optional<int>", 1).boolean(true).i32(5);
        r.object("optional<int>", 1).boolean(false);
        r.str(u"dev:1").str(u"Unit").str(u"Remote");
    });
    folderObject(b, u"Project Objects", 1, 1);

    // "Project Views" with one view of two sources.
    child(b, u"Project Views");
    b.collection(1);
    child(b, u"View 1");
    leafNode(b);
    objectHead(b, u"Project Views/View 1", 2, 0);
    b.object("shared_ptr<view_info>", 1).newPointer("view_info", 7);
    // sources: in source-id order, each with its node; the path index holds no equal paths.
    b.object("source_set", 2).u32(2).object("serialization_version<data_source_info>", 3);
    b.object("data_source_info", 3).i32(0).str(u"Project Objects/a.trl");
    b.object("set<SeqInfo>", 0).collection(0, 2);  // results: item version of SeqInfo
    b.object("optional<SeqCommon>", 1).boolean(false);
    nullPointer(b, "SettingsInfo");
    b.str(u"");
    b.object("optional<wstring>", 1).boolean(true).str(u"Main");
    b.object("optional<SeqCommon>", 1).boolean(false).boolean(false);
    b.str(u"");
    b.object("node<data_source_info>", 0, true);
    b.object("data_source_info", 3).i32(1).str(u"");
    b.object("set<SeqInfo>", 0).collection(0, 2);
    b.boolean(false);
    b.object("shared_ptr<SettingsInfo>", 1).i16(-1);
    b.str(u"");
    b.boolean(false);
    b.boolean(false).boolean(false);
    b.str(u"Multi sources (1)");
    b.object("node<data_source_info>", 0, true);
    b.object("node<data_source_info>", 0, true).i16(-1);
    b.object("set<window_kind>", 0).collection(2).i32(1).i32(13);  // visible_wnds
    b.i32(13);                                                     // main_wnd_type
    b.object("optional<merge_modes>", 1).boolean(true).i32(2);     // merge_mode
    b.boolean(true);                                               // fixed_time
    b.object("map<wstring,wstring>", 0).collection(1);
    b.object("pair<wstring,wstring>", 0).str(u"Project name").str(u"P");
    b.object("map<wstring,int>", 0).collection(1);
    b.object("pair<wstring,int>", 0).str(u"Project name").i32(4622);
    b.object("list<unique_id>", 0).collection(1);
    b.object("unique_id", 0).u16(u'|').str(u"Project Objects/a.trl");
    b.str(u"Desc");
    b.object("optional<app_types>", 1).boolean(true).i32(1);
    b.object("optional<unique_id>", 1).boolean(true).u16(u'|').str(u"Project Objects");
    b.boolean(true);  // tasks_visible
    b.u32(3);         // flags
    b.object("list<multifile_source_info>", 0).collection(1);
    b.object("multifile_source_info", 0).u16(u'|').str(u"Project Objects/a.trl");
    b.object("optional<DateTime>", 1).boolean(true).f64(45000.25).boolean(true);
    b.object("optional<DateTimeSpan>", 1).boolean(true).i64(1000);
    nullPointer(b, "report_info");
    emptyTagSet(b);
    emptySubTags(b);
    objectTail(b, Tail{0, false, 0, goldenUuid(6), 0, ""});
    folderObject(b, u"Project Views", 2, 5);

    // "Project Reports" with one report of document type 2.
    child(b, u"Project Reports");
    b.collection(1);
    child(b, u"Report 1");
    leafNode(b);
    objectHead(b, u"Project Reports/Report 1", 3, 0);
    nullPointer(b, "view_info");
    b.object("shared_ptr<report_info>", 1).newPointer("report_info", 2).i32(2);
    emptyTagSet(b);
    emptySubTags(b);
    objectTail(b, Tail{0, false, 0, goldenUuid(8), 0, ""});
    folderObject(b, u"Project Reports", 3, 7);

    // The root's own data object: an empty object.
    objectHead(b, u"", -1, 0);
    nullPointer(b, "view_info");
    nullPointer(b, "report_info");
    emptyTagSet(b);
    emptySubTags(b);
    objectTail(b, Tail{0, false, 0, u"", 0, ""});

    // tags: the generator (last id 9, id 8 freed), four categories of the four value kinds.
    b.object("tags_dictionary", 1);
    // A list of ints carries no class information.
    b.object("id_generator<int>", 0).i32(9).plainObject("list<int>").collection(1).i32(8);
    b.object("tag_categories", 2).u32(4).object("serialization_version<tag_category>", 0);
    auto category = [&](int id, const std::u16string& name, int type, int valType) {
        b.object("tag_category", 0).i32(id).str(name).i32(type).i32(valType);
    };
    auto valueHead = [&](int id) { b.object("tag_value", 0).i32(id); };
    auto nulls = [&](bool str, bool integer, bool date, bool real) {
        // Only called for the slots before or after the one that is set.
        if (str)
            b.object("shared_ptr<wrapper<wstring>>", 1).nullPointer("wrapper<wstring>");
        if (integer)
            b.object("shared_ptr<simple<int64>>", 1).nullPointer("simple<int64>");
        if (date)
            b.object("shared_ptr<wrapper<DateTime>>", 1).nullPointer("wrapper<DateTime>");
        if (real)
            b.object("shared_ptr<simple<double>>", 1).nullPointer("simple<double>");
    };
    auto valuesEnd = [&] { b.object("node<tag_value>", 0, true).i16(-1).i16(-1); };

    category(0, u"trp!#6603#", 1, 0);
    b.object("tag_values", 2).u32(1).object("serialization_version<tag_value>", 0);
    valueHead(1);
    b.object("shared_ptr<wrapper<wstring>>", 1).newPointer("wrapper<wstring>", 0).str(u"Alpha");
    nulls(false, true, true, true);
    b.object("node<tag_value>", 0, true);
    valuesEnd();
    b.object("node<tag_category>", 0, true);

    category(2, u"Count", 2, 1);
    b.object("tag_values", 2).u32(1).object("serialization_version<tag_value>", 0);
    valueHead(3);
    nulls(true, false, false, false);
    b.object("shared_ptr<simple<int64>>", 1).newPointer("simple<int64>", 0).i64(42);
    nulls(false, false, true, true);
    b.object("node<tag_value>", 0, true);
    valuesEnd();
    b.object("node<tag_category>", 0, true);

    category(4, u"When", 2, 2);
    b.object("tag_values", 2).u32(1).object("serialization_version<tag_value>", 0);
    valueHead(5);
    nulls(true, true, false, false);
    b.object("shared_ptr<wrapper<DateTime>>", 1).newPointer("wrapper<DateTime>", 0);
    b.object("DateTime", 0).f64(45001.0).boolean(true);
    nulls(false, false, false, true);
    b.object("node<tag_value>", 0, true);
    valuesEnd();
    b.object("node<tag_category>", 0, true);

    category(6, u"Level", 2, 3);
    b.object("tag_values", 2).u32(2).object("serialization_version<tag_value>", 0);
    valueHead(7);
    nulls(true, true, true, false);
    b.object("shared_ptr<simple<double>>", 1).newPointer("simple<double>", 0).f64(1.5);
    b.object("node<tag_value>", 0, true);
    valueHead(9);
    nulls(true, true, true, false);
    b.object("shared_ptr<simple<double>>", 1).newPointer("simple<double>", 0).f64(2.5);
    b.object("node<tag_value>", 0, true);
    valuesEnd();
    b.object("node<tag_category>", 0, true);
    b.object("node<tag_category>", 0, true).i16(-1);  // header; the insertion order is the id order

    // ids_mapping: (value, category); values 7 and 9 share category 6, in their first-index order.
    b.object("tag_id_mapping", 2).u32(5).object("serialization_version<pair<int,int>>", 0);
    for (auto [v, c] :
         {std::pair{1, 0}, std::pair{3, 2}, std::pair{5, 4}, std::pair{7, 6}, std::pair{9, 6}}) {
        b.object("pair<int,int>", 0).i32(v).i32(c);
        b.object("node<pair<int,int>>", 0, true);
    }
    b.object("node<pair<int,int>>", 0, true).i16(-1);
    // ids_notes
    b.object("map<int,wstring>", 0).collection(1);
    b.object("pair<int,wstring>", 0).i32(1).str(u"First note");

    // The reserved word, then the default view folder.
    b.u32(0).str(u"Project Views");
    return b;
}

}  // namespace trp::test
