#pragma once
// The loading record of one data object: loads the measurement file a file object stands for (from
// the metadata cached in the object when it is complete, else by parsing the file) and writes the
// fresh metadata back into the object; loads a measurement-tracking file; lists the commands the
// explorer offers for the object or for one sequence in it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/types/MeasureTracking.hpp"
#include "core/types/ResultsMask.hpp"
#include "core/types/SeqInfo.hpp"

class ParserEvents;
class Results;
class SingleFile;

namespace trp {

class data_object;
class trel_project;

// What the window layer knows of view kinds: which kinds can show given results, and the explorer's
// command for each kind. The application installs it; without it no view kind is offered.
class view_kinds {
public:
    virtual ~view_kinds() = default;
    virtual std::vector<int> kinds_for_results(const ResultsMask& mask) const = 0;
    virtual std::vector<int> kinds_for_sequence(const SeqInfo& sequence, const Results& summary) const = 0;
    virtual std::optional<int> command_of_kind(int kind) const = 0;
};
void set_view_kinds(std::shared_ptr<const view_kinds> kinds);

// Asked when a file was written by a newer file system than this program reads, with the file's name;
// answers whether the user does not want the warning again. Without one nothing is asked.
using newer_version_prompt = std::function<bool(const std::wstring& file_name)>;
void set_newer_version_prompt(newer_version_prompt prompt);

class data_object_info {
public:
    // Explorer command ids.
    enum command : int {
        header_info = 10141,
        add_file = 10147,
        rename = 10150,
        remove = 10152,
        new_folder = 10153,
        tags = 10164,
        show_view = 10172,
        rename_in_place = 10197,
        add_dropped_files = 10198,
        take_dropped_objects = 10199,
        create_default_view = 10202,
        open = 10203,
        duplicate_view = 10217,
        new_report = 10219,
        show_report = 10222,
        report_from_template = 10225,
        regenerate_report = 10232,
        pdf_report_from_template = 10253,
        measurement_tracking = 10268,
        duplicate_report = 10321,
        report_to_pdf = 10322,
        set_default_views_folder = 10328,
        session_header = 10330,
        instrument_configuration = 10332,
        summary_results = 10334,
        add_task = 10342,
        add_location = 10343,
        add_user = 10344,
        remove_empty_assignments = 10345,
        summary_report = 10346,
        remove_assignment = 10347,
        export_database = 10348,
        mixed_settings_results = 10350,
        rename_assignment = 10351,
        panels_report = 10959,
    };
    // Operation codes of the bindings.
    enum operation : int {
        op_0 = 0,
        op_rename = 1,
        op_2 = 2,
        op_delete = 3,
        op_drop_files = 4,
        op_drop_objects = 5
    };

    // `flags` are combined with 0x800.
    data_object_info(trel_project* project, data_object* object, int flags);
    data_object_info(const data_object_info&) = delete;
    data_object_info& operator=(const data_object_info&) = delete;
    virtual ~data_object_info();

    // A file object: its measurement file; any other object: true at once.
    bool load_file(bool force);
    // False for an unsupported extension or a failed parse (nothing loaded then).
    bool load_measurement_file(bool force);
    SingleFile* get_file() const { return file.get(); }
    std::shared_ptr<SingleFile> share_file() const { return file; }
    // The loaded file takes the matching records of the tracking files in `folder`; the object takes
    // the file's results mask. False when no file is loaded.
    bool attach_tracking(const std::wstring& folder);
    // Reads the object's file as a tracking file; the object becomes a tracking file when it gave
    // records. False for a file that parses as an instrument file or holds no record.
    bool load_tracking(std::vector<MeasureTracking>& records);
    // The tracking files the loaded file's tracking results came from, each once.
    void get_tracking_file_names(std::vector<std::wstring>& names) const;

    void get_context_commands(std::vector<int>& commands, std::map<int, int>& bindings) const;
    void get_sequence_context_commands(std::vector<int>& commands, std::map<int, int>& bindings,
                                       const SeqInfo& sequence) const;
    void get_selection_commands(std::vector<int>& commands) const;
    void get_sequence_selection_commands(std::vector<int>& commands, const SeqInfo& sequence) const;

    // Progress and questions of the parse go here (may be null).
    void set_parser_events(ParserEvents* events) { parser_events = events; }

    trel_project* project;
    data_object* object;
    std::shared_ptr<SingleFile> file;
    int parse_flags;
    int parser_option = 0;

private:
    // The folder of the object's disk path.
    std::wstring disk_folder() const;
    std::wstring disk_path() const;
    void append_result_commands(std::vector<int>& commands, const ResultsMask& mask) const;
    void append_kind_commands(std::vector<int>& commands, const std::vector<int>& kinds) const;
    std::vector<int> view_selection_kinds(const SeqInfo* sequence) const;

    ParserEvents* parser_events = nullptr;
};

// Whether a path names a measurement file the loading record reads (".trn", ".wav", ".trr", ".trl",
// ".trt", ".tru", any letter case).
bool is_measurement_file_path(const std::wstring& path);

}  // namespace trp
