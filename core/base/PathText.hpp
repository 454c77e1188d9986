#pragma once

// Path handling on the characters of a text, and a few queries about files. The text functions never
// touch the disk; they read both "\" (paths stored by the Windows program or sent by instruments) and
// "/" as separators, and cope with a path wrapped in double quotes at its end.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class DateTime;
struct FilesList;

// Wide path texts and file-system paths. File names on disk are UTF-8; a name that is not valid UTF-8
// reads with U+FFFD in place of the bad bytes.
std::filesystem::path PathFromText(std::wstring_view text);
std::wstring PathToText(const std::filesystem::path& path);

// The text before the last separator; without one, the text before the first ':'; else empty.
std::wstring FolderOf(std::wstring_view path);
// The text after the last separator, trailing blanks and double quotes dropped; empty when the path
// ends with a separator.
std::wstring FileNameOf(std::wstring_view path);
// The file name without its extension.
std::wstring FileTitleOf(std::wstring_view path);
// The text after the last '.' anywhere in the path (one closing quote dropped); empty when none.
std::wstring ExtensionOf(std::wstring_view path);
// Replaces the extension (or appends one), keeping a closing double quote. An empty path stays empty.
void ChangeExtension(std::wstring& path, std::wstring_view extension);
// Removes one trailing separator ("\" or "/"); a lone "/" (the root) stays.
void RemoveTrailingBackslash(std::wstring& path);
// Every < > : " | becomes `replacement`; separators and wildcards stay.
std::wstring ReplaceInvalidFileNameChars(std::wstring_view text, wchar_t replacement);
// `path` without the leading characters it shares with `base` (case-sensitive).
std::wstring RelativeTail(std::wstring_view base, std::wstring_view path);

// Fills `list` with the folder of `pattern` and the names of the files (not folders) in it whose names
// match the pattern's last element ('*' and '?', letter case ignored as on the instruments' file
// systems), sorted by name. False, with a cleared list, when nothing matches or the folder cannot be
// read.
bool ListFiles(std::wstring_view pattern, FilesList& list);

// Sets a file's modification time to a local wall-clock time (daylight saving decided by the system,
// then corrected as the user chose). Throws std::filesystem::filesystem_error when it cannot be set,
// also for an invalid time.
void SetFileWriteTime(std::wstring_view path, const DateTime& time);

// With the daylight-saving correction option on, moves a time (seconds since 1970, UTC) by an hour when
// daylight saving is in force at that time but not now, or now but not then.
void CorrectDaylightSaving(std::int64_t& t);

// The program the desktop opens the file's type with (its default application's executable, resolved
// on PATH when found there). False, leaving `executable` unchanged, when none is registered.
bool GetAssociatedExecutable(std::wstring_view file, std::wstring& executable);

// The identifier of the preview handler registered for an extension (with its dot); empty when none.
// The desktop here registers no preview handlers, so this is always empty for now.
std::wstring GetPreviewHandlerClsid(std::wstring_view extension);
