/*
 * Builds the error text once, as "name[code]:text", and pairs each of the layer's own codes with
 * its fixed name.
 */
#include "dbwrapper/DBException.h"

namespace Quorvant {

// The base class is built first, so name is still whole when the message reads it and is moved
// afterwards.
DBException::DBException(int code, std::string name, const std::string& text)
    : std::runtime_error(name + "[" + std::to_string(code) + "]:" + text)
    , m_code(code)
    , m_name(std::move(name))
{
}

DBException DBException::NotOpen()
{
    return DBException(NotOpenCode, "QVDB_NOT_OPEN", "Database not open");
}

DBException DBException::BadHandle(int handle)
{
    return DBException(BadHandleCode, "QVDB_BAD_HANDLE", "no open query has the handle " + std::to_string(handle));
}

DBException DBException::BadValue(const std::string& what)
{
    return DBException(BadValueCode, "QVDB_BAD_VALUE", what);
}

} // namespace Quorvant
