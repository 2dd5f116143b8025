#pragma once
// The frame of the library exchange files (".QVExpLib", ".QVMatLib"): a ZIP archive of a
// manifest and copies of library template databases that hold only the exchanged objects.
//
//   manifest.xml   <QvExchange format="1" kind="ExpLibItem" macID="..." itemID="..."/>
//   <Name>.db      a copy of the library's template, keyed with the database key
//
// A file read back is untrusted input: it is unpacked into a folder of a unique name through
// BrantZipper's entry checks, its entries must be exactly the manifest and the expected
// databases, the manifest must name the format and kind, and each database must open under
// the key and pass the damaged-file check against its template. Any failure gives false and
// an event-log line naming the file.
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Quorvant {

class ExchangeFile {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    using IdMap = std::map<std::string, int64_t>;

    static constexpr int Format = 1;
    static constexpr const char* ManifestEntry = "manifest.xml";
    static constexpr const char* RootElement = "QvExchange";

    // One database of the file: its entry name and the library template it copies.
    struct Entry {
        std::string name;
        std::filesystem::path templateFile;
    };

    // The task name of the event-log lines.
    static std::string TaskName();

    // A fresh copy of the entry's template in the folder, opened keyed; empty (logged) when
    // the template cannot be copied or opened.
    static DBConnectPtr CreateEntry(const std::filesystem::path& folder, const Entry& entry);
    // Writes the manifest into the folder and packs it with the entries' files (all or
    // nothing). False, logged, on failure.
    static bool Pack(const std::filesystem::path& folder, const std::string& kind, const IdMap& ids,
                     const std::vector<Entry>& entries, const std::filesystem::path& archive);

    // Unpacks the archive into the folder and checks it as above; the manifest's ids are put
    // into ids (every name of idNames must be there).
    static bool Unpack(const std::filesystem::path& archive, const std::string& kind,
                       const std::vector<std::string>& idNames, const std::vector<Entry>& entries,
                       const std::filesystem::path& folder, IdMap& ids);
    // An unpacked entry opened keyed and checked; empty (logged) when it fails.
    static DBConnectPtr OpenEntry(const std::filesystem::path& archive, const std::filesystem::path& folder,
                                  const Entry& entry);

    // Logs "<file>: <what>" as a warning of the exchange.
    static void Fail(const std::filesystem::path& archive, const std::string& what);
};

} // namespace Quorvant
