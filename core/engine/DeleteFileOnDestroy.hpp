#pragma once
// Owns a temporary data file: the file goes with the last holder of this object. A deletion that fails
// is ignored (the file may already be gone).

#include <string>

class DeleteFileOnDestroy {
public:
    explicit DeleteFileOnDestroy(std::wstring path) : path(std::move(path)) {}
    DeleteFileOnDestroy(const DeleteFileOnDestroy&) = delete;
    DeleteFileOnDestroy& operator=(const DeleteFileOnDestroy&) = delete;
    virtual ~DeleteFileOnDestroy();

    // Deletes the current file, then takes the new path.
    void reset(std::wstring newPath);
    // Forgets the file: it stays on disk.
    void keep() { path.clear(); }
    const std::wstring& getPath() const { return path; }

private:
    static void remove(const std::wstring& path);

    std::wstring path;
};
