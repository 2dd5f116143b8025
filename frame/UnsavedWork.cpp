#include "frame/UnsavedWork.h"

#include "basedata/QvFolderHelper.h"
#include "part/PartLoader.h"
#include "part/PartManager.h"
#include "utility/AtomicFileWriter.h"
#include "utility/DateHelper.h"
#include "utility/RandomGen.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

constexpr const char* Prefix = "part-";

fs::path NameFile(const fs::path& file)
{
    fs::path name = file;
    return name.replace_extension(".name");
}

} // namespace

fs::path UnsavedWork::Folder()
{
    return QvFolderHelper::GetLogPath() / "Unsaved";
}

bool UnsavedWork::WritePart(Part& part, const std::string& name)
{
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    fs::path file;
    for (int n = 1; file.empty() || fs::exists(file, ec) || fs::exists(NameFile(file), ec); ++n)
        file = Folder() / (Prefix + std::to_string(n) + ".db");
    if (!PartManager::WriteCopyFile(part, file))
        return false;
    AtomicFileWriter out;
    return out.Open(NameFile(file).string()) && out.Write(name.data(), name.size()) && out.Commit();
}

std::vector<UnsavedWork::Copy> UnsavedWork::Copies()
{
    std::vector<Copy> copies;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder(), ec)) {
        const fs::path file = entry.path();
        if (file.extension() != ".db" || file.filename().string().rfind(Prefix, 0) != 0 ||
            !fs::is_regular_file(NameFile(file), ec))
            continue;
        std::ifstream in(NameFile(file), std::ios::binary);
        copies.push_back({file, std::string(std::istreambuf_iterator<char>(in), {})});
    }
    const auto number = [](const Copy& c) { return std::atoi(c.file.stem().string().substr(5).c_str()); };
    std::sort(copies.begin(), copies.end(), [&](const Copy& a, const Copy& b) { return number(a) < number(b); });
    return copies;
}

PartPtr UnsavedWork::LoadPart(const Copy& copy)
{
    try {
        const int64_t now = DateHelper::GetCurrentTime_Millisecond();
        return PartLoader::LoadPart_onlyFromPartDbFile(copy.file.string(), static_cast<int64_t>(RandomGen::genrand64_int63()),
                                                       copy.name, std::string(), now, now);
    } catch (const std::exception&) {
        return PartPtr();
    }
}

void UnsavedWork::Remove(const Copy& copy)
{
    std::error_code ec;
    fs::remove(copy.file, ec);
    fs::remove(NameFile(copy.file), ec);
}

} // namespace Quorvant
