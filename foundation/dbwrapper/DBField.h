#pragma once
// One column value of a row: the column's name (UTF-8) and its value. A row read from a
// database holds the kinds of the connection's table of value kinds (VT_I8 for integers,
// VT_R8 for reals, VT_BSTR for texts and NULL, a byte array for blobs); a row to insert
// may also hold VT_I4. Fields copy their value: each copy owns its text or bytes.
#include "utility/Variant.h"

#include <cstdint>
#include <string>

namespace Quorvant {

class DBField {
public:
    DBField() = default;
    DBField(std::string name, Variant value) : m_name(std::move(name)), m_value(std::move(value)) {}

    void SetFieldName(std::string name) { m_name = std::move(name); }
    const std::string& GetFieldName() const { return m_name; }
    void SetFieldVal(Variant value) { m_value = std::move(value); }
    const Variant& GetFieldVal() const { return m_value; }
    Variant& Value() { return m_value; }

    // The value as the kind a loader asks for, converted from the stored kind by Variant's
    // getters: an INTEGER 5 read as a double is 5.0, a text read as a number is 0, a number
    // read as a text or as bytes is empty.
    int32_t AsInt32() const { return m_value.ToInt32(); }
    int64_t AsInt64() const { return m_value.ToInt64(); }
    double AsDouble() const { return m_value.ToDouble(); }
    const std::string& AsText() const { return m_value.ToText(); }
    const ByteArray& AsBytes() const { return m_value.ToBytes(); }

private:
    std::string m_name;
    Variant m_value;
};

} // namespace Quorvant
