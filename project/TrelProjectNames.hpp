#pragma once
// The fixed names of the database folder and of the project tree's skeleton. The brace names are
// stored in every project and compared exactly, letter case included.

namespace trp {

inline constexpr const wchar_t* project_file_name = L"trp.bin";
inline constexpr const wchar_t* project_text_file_name = L"trp.txt";
inline constexpr const wchar_t* backup_extension = L".bak";
inline constexpr const wchar_t* extra_data_file_name = L"trp_extra_data.txt";
inline constexpr const wchar_t* version_file_name = L"version.txt";
inline constexpr const wchar_t* lock_file_name = L"trp.lck";

inline constexpr const wchar_t* objects_root_name = L"Project Objects";
inline constexpr const wchar_t* views_root_name = L"Project Views";
inline constexpr const wchar_t* reports_root_name = L"Project Reports";
inline constexpr const wchar_t* catalogue_folder_name = L"{ABBC0F04-9CB9-4054-B888-11E4D9621E9E}";
inline constexpr const wchar_t* recent_folder_name = L"{6B548F23-09E4-470c-9892-A8EACCD86B8B}";
inline constexpr const wchar_t* flagged_folder_name = L"{20783D43-28CA-40b1-B443-9CE4E292BE8E}";
inline constexpr const wchar_t* last_downloaded_folder_name = L"{E5F4A82B-CBD6-4276-A76F-90366908F451}";
inline constexpr const wchar_t* assigned_folder_name = L"{18A4D665-8BA7-4ea0-B310-89A12E2C242E}";
inline constexpr const wchar_t* sample_files_folder_name = L"{57FAC9C8-77A6-4d84-BA6E-CBB3A417E16A}";
inline constexpr const wchar_t* layout_templates_name = L"Layout Templates";
inline constexpr const wchar_t* summary_report_templates_name = L"Summary Report Templates";
inline constexpr const wchar_t* calibration_reports_name = L"Calibration Reports";
inline constexpr const wchar_t* settings_folder_name = L"Settings";
inline constexpr const wchar_t* data_folder_name = L"Data";
inline constexpr const wchar_t* virtual_folder_prefix = L"virtual_folder_";

}  // namespace trp
