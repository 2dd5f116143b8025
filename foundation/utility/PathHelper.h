#pragma once
#include <string>

namespace Quorvant {

// Splits file paths into folder, name and extension. Both '\' and '/' count as separators,
// so paths written on either system are cut the same way. Every result is a plain cut of the
// text: nothing is looked up on disk except by GetCurModulePath.
class PathHelper {
public:
    // From the last '.' to the end, the dot included (".dxf"); the whole path without a dot.
    // The dot may lie in a folder name: "C:\a.b\file" gives ".b\file".
    static std::string GetFileExt(const std::string& path);
    // Between the last separator and the last dot of the name ("b.c" of "C:\a\b.c.dxf").
    static std::string GetFileName(const std::string& path);
    // After the last separator; the whole path without one.
    static std::string GetFileNameExt(const std::string& path);
    // Up to and including the last separator; empty without one.
    static std::string GetFilePath(const std::string& path);
    // The folder of the running program file, with its trailing '/'; empty when unknown.
    static std::string GetCurModulePath();
    // The text before the first occurrence of part; empty when part does not occur.
    static std::string CutFilePath(const std::string& path, const std::string& part);
    // True when a relative path taken from data (an archive entry, a driver or file name)
    // stays inside the folder it is resolved in: not empty, not absolute ("/x", "\x",
    // "C:x"), and with no ".." component, '\' counting as '/'.
    static bool IsSafeRelativePath(const std::string& path);
    // 1 when the extension is ".dxf" (or ".dwg"), ignoring case; else 0.
    static int IsDxfFile(const std::string& path);
    static int IsDwgFile(const std::string& path);
};

} // namespace Quorvant
