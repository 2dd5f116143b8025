/*
 * Writes and reads exchange files: a zip of an XML manifest and a given list of databases, each
 * based on a template. For writing, CreateEntry copies a template into a work folder and opens it,
 * and Pack adds the manifest and zips the files. For reading, Unpack checks the entry names and
 * the manifest and fills the ids, after which OpenEntry opens a single database. Both sides must
 * pass the same kind and entry names. Failures are logged through Fail and returned as false or an
 * empty pointer.
 */
#include "importexport/ExchangeFile.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "basedata/ObjectFileCheck.h"
#include "utility/BrantZipper.h"

#include <boost/make_shared.hpp>
#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <set>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

std::string ExchangeFile::TaskName() { return "Library Exchange"; }

namespace {

// The file opened keyed and checked against its template; empty, logged against the named
// file with the prefix, when either fails.
ExchangeFile::DBConnectPtr OpenChecked(const fs::path& file, const fs::path& templateFile, const fs::path& named,
                                       const std::string& prefix)
{
    try {
        ExchangeFile::DBConnectPtr conn = DataBaseMgr::ConnectDB(file);
        ObjectFileCheck::Check(*conn, file, templateFile);
        return conn;
    } catch (const std::exception& e) {
        ExchangeFile::Fail(named, prefix + e.what());
        return ExchangeFile::DBConnectPtr();
    }
}

} // namespace

void ExchangeFile::Fail(const fs::path& archive, const std::string& what)
{
    LogMgr::WriteWarning(TaskName(), archive.string() + ": " + what);
}

ExchangeFile::DBConnectPtr ExchangeFile::CreateEntry(const fs::path& folder, const Entry& entry)
{
    const fs::path file = folder / entry.name;
    std::error_code ec;
    // With copy_options::none an existing target is an error, so an entry already in the folder is
    // not overwritten.
    if (!fs::copy_file(entry.templateFile, file, fs::copy_options::none, ec)) {
        Fail(file, "the template " + entry.templateFile.string() + " cannot be copied (" + ec.message() + ").");
        return DBConnectPtr();
    }
    return OpenChecked(file, entry.templateFile, file, "the database cannot be opened: ");
}

bool ExchangeFile::Pack(const fs::path& folder, const std::string& kind, const IdMap& ids,
                        const std::vector<Entry>& entries, const fs::path& archive)
{
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement(RootElement);
    root->SetAttribute("format", Format);
    root->SetAttribute("kind", kind.c_str());
    // Ids are stored as attributes in decimal text. Setting an attribute again replaces it, so an
    // id must not be named "format" or "kind".
    for (const auto& [name, id] : ids)
        root->SetAttribute(name.c_str(), std::to_string(id).c_str());
    doc.InsertEndChild(root);
    const fs::path manifest = folder / ManifestEntry;
    if (doc.SaveFile(manifest.string().c_str()) != tinyxml2::XML_SUCCESS) {
        Fail(archive, "the manifest cannot be written.");
        return false;
    }
    auto files = boost::make_shared<BrantZipper::StringList>();
    files->push_back(manifest.string());
    for (const Entry& entry : entries)
        files->push_back((folder / entry.name).string());
    if (!BrantZipper::ZipFile(files, archive.string())) {
        Fail(archive, "the exchange file cannot be written.");
        return false;
    }
    return true;
}

namespace {

// The whole text must be the number: "42" gives 42, while "42x", " 42", an empty text or a value
// beyond int64_t is refused.
bool ReadId(const char* text, int64_t& id)
{
    if (!text)
        return false;
    const char* end = text + std::char_traits<char>::length(text);
    const auto [ptr, ec] = std::from_chars(text, end, id);
    return ec == std::errc() && ptr == end;
}

} // namespace

bool ExchangeFile::Unpack(const fs::path& archive, const std::string& kind, const std::vector<std::string>& idNames,
                          const std::vector<Entry>& entries, const fs::path& folder, IdMap& ids)
{
    std::error_code ec;
    if (!fs::is_regular_file(archive, ec)) {
        Fail(archive, "the file does not exist.");
        return false;
    }
    std::set<std::string> expected{ManifestEntry};
    for (const Entry& entry : entries)
        expected.insert(entry.name);
    const auto names = BrantZipper::GetItemListInZip(archive.string());
    const std::set<std::string> found(names->begin(), names->end());
    // Comparing the sets alone would miss a name listed twice: with two names expected and three
    // listed the sets can still be equal, but the counts differ.
    if (found != expected || names->size() != expected.size()) {
        Fail(archive, "not an exchange file of this kind (its entries are not those expected).");
        return false;
    }
    if (!BrantZipper::UnZipFile(archive.string(), folder.string())) {
        Fail(archive, "the exchange file cannot be unpacked.");
        return false;
    }
    tinyxml2::XMLDocument doc;
    const fs::path manifest = folder / ManifestEntry;
    const tinyxml2::XMLElement* root =
        doc.LoadFile(manifest.string().c_str()) == tinyxml2::XML_SUCCESS ? doc.RootElement() : nullptr;
    // The order of the tests matters: root is null when loading failed, and the kind attribute
    // must be known to exist before it is compared.
    if (!root || std::string(root->Name()) != RootElement || root->IntAttribute("format", 0) != Format ||
        !root->Attribute("kind") || root->Attribute("kind") != kind) {
        Fail(archive, "the manifest is missing, damaged or of another kind.");
        return false;
    }
    // Cleared only now, so an earlier failure leaves the caller's map as it was, while a missing
    // id further down leaves it partly filled.
    ids.clear();
    for (const std::string& name : idNames) {
        int64_t id = -1;
        if (!ReadId(root->Attribute(name.c_str()), id)) {
            Fail(archive, "the manifest names no " + name + ".");
            return false;
        }
        ids[name] = id;
    }
    return true;
}

ExchangeFile::DBConnectPtr ExchangeFile::OpenEntry(const fs::path& archive, const fs::path& folder, const Entry& entry)
{
    const fs::path file = folder / entry.name;
    std::error_code ec;
    // symlink_status does not follow links, so a link in place of the database counts as missing.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) {
        Fail(archive, entry.name + " is missing.");
        return DBConnectPtr();
    }
    // The warning is filed against the archive, not against the unpacked copy in the work folder.
    return OpenChecked(file, entry.templateFile, archive, entry.name + " cannot be read: ");
}

} // namespace Quorvant
