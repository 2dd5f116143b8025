/*
 * Keeps recovery copies in numbered slots of one folder. A writer takes a path from NewSlot,
 * writes the copy there, for a database through WriteDatabase, and calls Commit last; List then
 * finds it by its name file, OfferText words the question and Remove clears it. The folder itself
 * is the only state, so nothing has to be loaded first.
 */
#include "basedata/UnsavedCopies.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "utility/AtomicFileWriter.h"
#include "utility/MultiLanguageMgr.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// Swaps the last extension: "part-3.db" gives "part-3.name". Slots that differ only in extension
// would share a name file.
fs::path NameFile(const fs::path& slot)
{
    fs::path name = slot;
    return name.replace_extension(".name");
}

// The number after the first dash, "part-12.db" giving 12; a kind must therefore contain no dash
// itself.
int Number(const fs::path& slot)
{
    const std::string stem = slot.stem().string();
    return std::atoi(stem.substr(stem.find('-') + 1).c_str());
}

} // namespace

fs::path UnsavedCopies::Folder()
{
    return QvFolderHelper::GetLogPath() / "Unsaved";
}

fs::path UnsavedCopies::NewSlot(const std::string& kind, const std::string& extension)
{
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    fs::path slot;
    // The empty slot forces the first pass. A number counts as taken when either its copy or its
    // name file exists: with part-1.db and part-2.name there, the result is part-3.db. The slot is
    // not created here.
    for (int n = 1; slot.empty() || fs::exists(slot, ec) || fs::exists(NameFile(slot), ec); ++n)
        slot = Folder() / (kind + "-" + std::to_string(n) + extension);
    return slot;
}

bool UnsavedCopies::Commit(const fs::path& slot, const std::string& name)
{
    AtomicFileWriter out;
    return out.Open(NameFile(slot).string()) && out.Write(name.data(), name.size()) && out.Commit();
}

std::vector<UnsavedCopies::Copy> UnsavedCopies::List(const std::string& kind, const std::string& extension)
{
    std::vector<Copy> copies;
    std::error_code ec;
    // With the error code given, a missing folder yields an empty range instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder(), ec)) {
        const fs::path slot = entry.path();
        const std::string file = slot.filename().string();
        if (file.rfind(kind + "-", 0) != 0 || slot.extension().string() != extension ||
            !fs::is_regular_file(NameFile(slot), ec))
            continue;
        std::ifstream in(NameFile(slot), std::ios::binary);
        copies.push_back({slot, std::string(std::istreambuf_iterator<char>(in), {})});
    }
    // Directory order is unspecified, and sorting by text would put part-10 before part-2.
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return Number(a.path) < Number(b.path); });
    return copies;
}

bool UnsavedCopies::WriteDatabase(const fs::path& templateFile, const fs::path& file,
                                  const std::function<bool(const boost::shared_ptr<DBConnect>&)>& fill)
{
    std::error_code ec;
    const fs::path temporary = file.string() + ".new";
    if (!fs::copy_file(templateFile, temporary, fs::copy_options::overwrite_existing, ec))
        return false;
    bool done = false;
    try {
        const boost::shared_ptr<DBConnect> conn = DataBaseMgr::ConnectDB(temporary);
        done = fill(conn);
        // Closed before the rename below, so that the file is complete and no longer in use when
        // it moves.
        conn->CloseConnection();
    } catch (const std::exception&) {
        done = false;
    }
    if (done)
        fs::rename(temporary, file, ec);
    if (!done || ec)
        fs::remove(temporary, ec);
    return done && !ec;
}

std::string UnsavedCopies::OfferText(const std::vector<std::string>& copies)
{
    std::string names;
    for (const std::string& name : copies)
        names += (names.empty() ? "\"" : "\n\"") + name + "\"";
    std::string text = MultiLanguageMgr::GetInstance()->TranslateString(OfferTextId);
    // Only the first "%s" is replaced; a translation without one is returned unchanged.
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, names);
    return text;
}

void UnsavedCopies::Remove(const fs::path& slot)
{
    std::error_code ec;
    // The name goes first: a removal that breaks off halfway leaves a copy that List no longer
    // shows.
    fs::remove(NameFile(slot), ec);
    fs::remove_all(slot, ec);
}

} // namespace Quorvant
