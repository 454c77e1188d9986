#pragma once
// The main options that the project database reads: the configured database folder, the merging
// options every new extra-data record starts with, the defaults of a new project's description, and
// the newer-file warning. The application installs them at start-up and when the user changes them;
// readers take a snapshot.

#include <memory>
#include <string>

#include "core/results/TrpMergingOptions.hpp"

namespace trp {

// A project's description: comment, project name and author name.
struct project_description {
    std::wstring comment;
    std::wstring project_name;
    std::wstring author_name;
};

struct project_options {
    std::wstring database_path;  // "DatabasePath"
    TrpMergingOptions merging;
    project_description defaults;
    bool warn_if_newer_file_sys_ver = true;  // "WarnIfNewerFileSysVer"
    bool quiet_mode = false;                 // the application loads documents without questions
};

std::shared_ptr<const project_options> projectOptions();
void setProjectOptions(const project_options& options);

}  // namespace trp
