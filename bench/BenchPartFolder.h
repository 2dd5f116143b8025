#pragma once
// Benchmark support: a database file with the part template's schema (or the schema scripts
// given, relative to dbtemplates/) in a temporary folder that also holds the installation's
// Journal (for the event log); the folder is the product path while it lives and is removed
// with it. A non-empty key keys the file.
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/SQLiteConnect.h"

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quorvant {

class BenchPartFolder {
public:
    explicit BenchPartFolder(std::string const& key = std::string(),
                             std::vector<std::string> const& scripts = {"PartTemplate.sql", "common/CutFeatureTables.sql",
                                                                        "common/PartCamDataTables.sql"})
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_root = pattern;
        std::filesystem::create_directories(m_root / "Journal");
        QvFolderHelper::SetProductPath(m_root);
        m_conn = boost::make_shared<SQLiteConnect>();
        m_conn->ConnectDB((m_root / "part.db").string(), SQLiteConnect::OpenMode::Create);
        if (!key.empty())
            m_conn->SetPwd(key.data(), static_cast<int>(key.size()));
        // The part template is its own script followed by the cut-feature and CAM data set
        // tables it shares with the sheet template, as the installation assembles it.
        std::filesystem::path const templates = std::filesystem::path(QV_BENCH_SOURCE_DIR) / "dbtemplates";
        std::stringstream text;
        for (auto const& name : scripts) {
            std::filesystem::path const script = templates / name;
            std::ifstream schema(script);
            if (!schema)
                throw std::runtime_error("cannot read " + script.string());
            text << schema.rdbuf() << '\n';
        }
        m_conn->ExecuteModify(text.str(), 1);
    }
    ~BenchPartFolder()
    {
        m_conn->CloseConnection();
        QvFolderHelper::SetProductPath({});
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    BenchPartFolder(const BenchPartFolder&) = delete;
    BenchPartFolder& operator=(const BenchPartFolder&) = delete;

    boost::shared_ptr<SQLiteConnect> const& Conn() const { return m_conn; }
    std::filesystem::path File() const { return m_root / "part.db"; }

private:
    std::filesystem::path m_root;
    boost::shared_ptr<SQLiteConnect> m_conn;
};

} // namespace Quorvant
