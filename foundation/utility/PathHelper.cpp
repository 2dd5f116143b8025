/*
 * Cuts path text at its last separator or last dot, with '\' and '/' treated alike. GetFileName
 * builds on GetFileNameExt, and the two drawing-type tests go through GetFileExt, so a change to
 * either cut also changes its users. The functions share no state and can be called in any order.
 */
#include "utility/PathHelper.h"

#include <algorithm>
#include <cctype>
#include <strings.h>
#include <unistd.h>
#include <vector>

namespace Quorvant {

namespace {

constexpr const char* Separators = "\\/";

bool ExtensionIs(const std::string& path, const char* ext)
{
    return strcasecmp(PathHelper::GetFileExt(path).c_str(), ext) == 0;
}

} // namespace

std::string PathHelper::GetFileExt(const std::string& path)
{
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot);
}

std::string PathHelper::GetFileName(const std::string& path)
{
    // Taking the folder off first keeps a dot in a folder name out of the search: "C:\a.b\file"
    // gives "file".
    const std::string name = GetFileNameExt(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string PathHelper::GetFileNameExt(const std::string& path)
{
    const auto sep = path.find_last_of(Separators);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string PathHelper::GetFilePath(const std::string& path)
{
    const auto sep = path.find_last_of(Separators);
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

std::string PathHelper::GetCurModulePath()
{
    // The link's length is not known beforehand: grow the buffer until the name fits.
    std::vector<char> buf(256);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return std::string();
        // readlink cuts a long name without an error, so a result that fills the whole buffer may
        // be incomplete and is read again.
        if (static_cast<size_t>(n) < buf.size())
            return GetFilePath(std::string(buf.data(), static_cast<size_t>(n)));
        buf.resize(buf.size() * 2);
    }
}

std::string PathHelper::CutFilePath(const std::string& path, const std::string& part)
{
    const auto at = path.find(part);
    return at == std::string::npos ? std::string() : path.substr(0, at);
}

bool PathHelper::IsSafeRelativePath(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return false;
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find_first_of(Separators, start), path.size());
        // A component must equal ".." as a whole: "a/../b" is refused at its second component,
        // while "a..b" passes.
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

int PathHelper::IsDxfFile(const std::string& path)
{
    return ExtensionIs(path, ".dxf") ? 1 : 0;
}

int PathHelper::IsDwgFile(const std::string& path)
{
    return ExtensionIs(path, ".dwg") ? 1 : 0;
}

} // namespace Quorvant
