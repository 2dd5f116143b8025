/*
 * Decides whether a connected database file is fit for use, by its page count, the answer of
 * quick_check and the presence of the template's tables. The first test that fails leaves Check as
 * an exception built by Damaged, which carries the detail in brackets. ReportUnreadable is a
 * separate path that informs the user and the event log and throws nothing of its own.
 */
#include "basedata/ObjectFileCheck.h"

#include "basedata/DataText.h"
#include "basedata/DatabaseKey.h"
#include "basedata/LogMgr.h"
#include "dbwrapper/SQLiteConnect.h"
#include "utility/MessageSink.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// The first column of every row.
std::vector<Variant> PragmaRows(DBConnect& connection, const std::string& sql)
{
    std::vector<Variant> rows;
    const int handle = connection.ExecuteQuery(sql);
    while (auto record = connection.GetNextRecord(handle))
        rows.push_back(record->GetDBFieldList()->at(0)->GetFieldVal());
    return rows;
}

// The template's tables, sorted; empty when it cannot be read.
std::vector<std::string> TemplateTables(const fs::path& templateFile)
{
    std::error_code ec;
    // An empty result makes Check skip the table comparison.
    if (!fs::is_regular_file(templateFile, ec))
        return {};
    std::vector<std::string> tables;
    SQLiteConnect connection;
    try {
        connection.ConnectDB(templateFile.string(), SQLiteConnect::OpenMode::Existing);
        const std::string key = DatabaseKey::Get();
        connection.SetPwd(key.data(), static_cast<int>(key.size()));
        tables = *connection.GetTableNameList();
    } catch (const DBException&) {
        tables.clear();
    }
    // Reached after success and after a caught DBException alike, so the template is closed on
    // both paths.
    connection.CloseConnection();
    return tables;
}

} // namespace

DBException ObjectFileCheck::Damaged(const fs::path& file, const std::string& detail)
{
    return DBException(CorruptCode, "SQLITE_CORRUPT",
                       DataText::TranslateNaming(DataText::DamagedObjectFile, file.string()) + " (" + detail + ")");
}

void ObjectFileCheck::ReportUnreadable(const fs::path& file, const std::string& detail, const std::string& logTask)
{
    const std::string text = DataText::TranslateNaming(DataText::DamagedObjectFile, file.string());
    // Only the log line carries the detail; the user's message has the translated text alone.
    LogMgr::WriteWarning(logTask, text + " (" + detail + ")");
    MessageRequest request;
    request.text = text;
    request.icon = MessageIcon::Error;
    MessageSink::Post(request);
}

void ObjectFileCheck::Check(DBConnect& connection, const fs::path& file, const fs::path& templateFile)
{
    std::vector<Variant> pages, check;
    try {
        pages = PragmaRows(connection, "PRAGMA page_count;");
        check = PragmaRows(connection, "PRAGMA quick_check;");
    } catch (const DBException& e) {
        throw Damaged(file, e.what());
    }
    // An empty database has page count 0 and would still pass quick_check, so the pages are tested
    // separately.
    if (pages.size() != 1 || pages.front().ToInt64() < 1)
        throw Damaged(file, "the file holds no database");
    // A sound file answers with the single row "ok". Otherwise the rows describe problems, and the
    // first one becomes the detail of the error.
    if (check.size() != 1 || check.front().ToText() != "ok")
        throw Damaged(file, check.empty() ? "the check gives no answer" : check.front().ToText());
    const std::vector<std::string> needed = TemplateTables(templateFile);
    if (needed.empty())
        return;
    std::vector<std::string> have;
    try {
        have = *connection.GetTableNameList();
    } catch (const DBException& e) {
        throw Damaged(file, e.what());
    }
    // binary_search needs this order. Tables beyond those of the template are accepted, and names
    // must match in letter case.
    std::sort(have.begin(), have.end());
    for (const std::string& table : needed) {
        if (!std::binary_search(have.begin(), have.end(), table))
            throw Damaged(file, "the table " + table + " is missing");
    }
}

} // namespace Quorvant
