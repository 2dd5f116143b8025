#pragma once
// The value of one cutting-condition type of the machine for a tool. The type's basic data
// type decides the value's kind: string VT_BSTR, integer VT_I4, boolean VT_BOOL (1 or 0),
// float VT_R8. Copies keep the identity, share the type and copy the value; Clone gives a new
// id with the same type object and value.
//
// Texts: the stored form (GetStrValue(0), read back by SetCondValue(text, 0)) is the text,
// "%d", "%.3f" (a float keeps three decimals across a save) or "1"/"0"; the shown form
// (flag 1) differs for booleans only, the translated "Yes" (10550) or "No" (10551). A type
// whose data type is outside the four (or no type) gives empty text and leaves the value.
#include "basedata/QvData.h"
#include "machinelib/ConditionType.h"
#include "utility/Variant.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class ConditionValueInfo : public QvData {
public:
    // No type and an empty value.
    ConditionValueInfo() = default;
    ConditionValueInfo(const ConditionValueInfo& other) = default;
    ConditionValueInfo& operator=(const ConditionValueInfo& other) = default;
    ~ConditionValueInfo() override = default;

    // Links the type and keeps the value.
    void SetCondType(ConditionTypePtr type) { m_type = std::move(type); }
    ConditionTypePtr GetCondType() const { return m_type; }
    void SetCondVal(const Variant& value) { m_value = value; }
    const Variant& GetCondVal() const { return m_value; }

    // Reads stored (translated 0) or shown (translated 1) text by the type's data type.
    void SetCondValue(const std::string& text, int translated);
    std::string GetStrValue(int translated) const;

    IDataPtr Clone() const override;

private:
    tagBasicDataType DataType() const;

    ConditionTypePtr m_type;
    Variant m_value;
};

using ConditionValueInfoPtr = boost::shared_ptr<ConditionValueInfo>;

} // namespace Quorvant
