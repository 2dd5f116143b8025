#pragma once
// The one error type of the database layer. Its message is the code's name, the code in
// square brackets, a colon and the engine's text, e.g. "SQLITE_ERROR[1]:no such table: T".
// No message ever holds a key, a password or a connection string.
#include <stdexcept>
#include <string>

namespace Quorvant {

class DBException : public std::runtime_error {
public:
    // Codes of the layer itself, above the engines' own.
    static constexpr int NotOpenCode = 1000;      // "Database not open"
    static constexpr int BadHandleCode = 1001;    // a handle that names no open query
    static constexpr int BadValueCode = 1002;     // a real that is not finite
    static constexpr int TransactionCode = 1003;  // a transaction begun twice, or none open (ODBC)
    static constexpr int OdbcCode = 1004;         // ODBC failed without a diagnostic

    DBException(int code, std::string name, const std::string& text);

    int ErrorCode() const noexcept { return m_code; }
    // The code's name ("SQLITE_ERROR", an SQLSTATE, "QVDB_NOT_OPEN").
    const std::string& ErrorName() const noexcept { return m_name; }
    // The whole message, as what() gives it.
    std::string ErrorMessage() const { return what(); }

    // The errors of the layer.
    static DBException NotOpen();
    static DBException BadHandle(int handle);
    static DBException BadValue(const std::string& what);

private:
    int m_code;
    std::string m_name;
};

} // namespace Quorvant
