// qvmkdb OUT.db KEYFILE SCHEMA.sql...
// Makes a keyed database from schema scripts: the template databases of the installation
// are built this way, keyed with the key of the installation's key setting file (never given
// on the command line, so that it shows in no build log). The output is written to a temporary name and renamed when complete,
// so an interrupted build never leaves half a template behind.
#include "basedata/DatabaseKeyFile.h"

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: qvmkdb OUT.db KEYFILE SCHEMA.sql...\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = argv[1];
    const std::string key = Quorvant::ReadDatabaseKeyFile(argv[2]);
    if (key.empty()) {
        std::fprintf(stderr, "qvmkdb: no key in the key setting file %s\n", argv[2]);
        return 1;
    }
    const fs::path tmp = out.string() + ".part";
    std::error_code ec;
    fs::remove(tmp, ec);
    fs::create_directories(out.parent_path(), ec);

    sqlite3* db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "qvmkdb: cannot create %s\n", tmp.c_str());
        return 1;
    }
    int rc = sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    std::string sql = "BEGIN;\n";
    for (int i = 3; i < argc && rc == SQLITE_OK; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "qvmkdb: cannot read %s\n", argv[i]);
            rc = SQLITE_ERROR;
            break;
        }
        std::ostringstream text;
        text << in.rdbuf();
        sql += text.str();
        sql += "\n";
    }
    sql += "COMMIT;\n";
    char* err = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "qvmkdb: %s: %s\n", out.c_str(), err ? err : sqlite3_errmsg(db));
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        fs::remove(tmp, ec);
        return 1;
    }
    fs::rename(tmp, out, ec);
    if (ec) {
        std::fprintf(stderr, "qvmkdb: cannot write %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
