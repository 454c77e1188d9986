#pragma once

// Where the program lives, where its per-user data goes, and fresh names for temporary files and
// folders. Folders come without a trailing separator.

#include <filesystem>
#include <string>
#include <string_view>

// Full path of the running program file; argument 0 of the command line when the system cannot tell;
// empty when neither is known.
std::wstring GetModuleFilePath();
std::wstring GetModuleFolder();

// The program's data folder, created (mode 0700) with its missing parents when needed:
// $XDG_DATA_HOME/veltramond (~/.local/share/veltramond) for the user, or the first of $XDG_DATA_DIRS
// (/usr/local/share) followed by "/veltramond" for all users. The program folder when it cannot be made.
std::wstring GetAppDataFolder(bool allUsers);

// The program's settings folder, $XDG_CONFIG_HOME/veltramond (~/.config/veltramond), created (mode 0700)
// when needed. The path is returned even when it cannot be made; writing there then reports the failure.
std::wstring GetConfigFolder();

// The user's documents folder (XDG_DOCUMENTS_DIR of the user's folder settings, else ~/Documents when
// it exists, else the home folder); the program folder when there is no home. Nothing is created.
std::wstring GetDocumentsFolder();

// A new empty file (mode 0600) named by up to three characters of the prefix, eight hexadecimal digits
// and ".tmp" in `folder` (the current folder when `folder` is no folder), or, with `makeFolder`, a new
// empty folder (mode 0700) of that name without the extension. Throws std::system_error when no name
// can be made.
std::wstring MakeTempName(std::wstring_view prefix, std::wstring_view folder, bool makeFolder);
// The same in the process's private temporary folder.
std::wstring MakeSystemTempName(std::wstring_view prefix, bool makeFolder);

// A free path for a named temporary file: `folder`, then "/" (`plainName`) or "/temp_", the name and,
// `withExtension`, "." and the extension. When that is taken, a unique variant of it; when none can be
// found, a MakeTempName("trn", folder) file. Separators in the name become '_'. Nothing is created
// unless the last fallback is used; throws std::system_error only when that fails too.
std::wstring MakeTempPathName(std::wstring_view name, std::wstring_view folder, bool withExtension,
                              bool plainName, std::wstring_view extension);
std::wstring MakeSystemTempPathName(std::wstring_view name, bool withExtension, bool plainName,
                                    std::wstring_view extension);

// A path in the same folder whose name is not in use yet: the name with " (1)", " (2)" ... before its
// extension (numbered also when the name itself is free). False, leaving the output unchanged, when
// none is found.
bool MakeUniquePath(std::wstring_view path, std::wstring& unique);
bool MakeUniquePath(std::filesystem::path& path);
