/*
 * Converts a property's value between text and its typed Variant, the type object choosing the
 * conversion both ways, so a yes/no must be read back with the asText it was written with.
 */
#include "basedata/ExtPropVal.h"

#include "basedata/DataText.h"
#include "utility/NumberText.h"

namespace Quorvant {

namespace {
bool IsKnownType(tagBasicDataType type)
{
    return type == BDT_STRING || type == BDT_INT || type == BDT_BOOL || type == BDT_DOUBLE;
}
} // namespace

void ExtPropVal::SetVal(const std::string& text, int asText)
{
    if (!m_type || !IsKnownType(m_type->GetDataType()))
        return;
    const tagBasicDataType type = m_type->GetDataType();
    // With asText, "1" gives 0, because only the translated word counts as yes.
    if (type == BDT_BOOL && asText != 0)
        m_value = Variant::FromBool(text == DataText::TranslateString(DataText::Yes) ? 1 : 0);
    else
        m_value = DataHelper::ConvertStrToVar(text, type);
}

std::string ExtPropVal::GetStrValue(int asText) const
{
    if (!m_type)
        return std::string();
    switch (m_type->GetDataType()) {
    case BDT_STRING: return m_value.ToText();
    case BDT_INT: return std::to_string(m_value.ToInt32());
    case BDT_BOOL:
        if (m_value.ToBoolValue() != 0)
            return asText != 0 ? DataText::TranslateString(DataText::Yes) : "1";
        return asText != 0 ? DataText::TranslateString(DataText::No) : "0";
    case BDT_DOUBLE: return NumberText::Format("%f", m_value.ToDouble());
    default: return std::string();
    }
}

IDataPtr ExtPropVal::Clone() const
{
    ExtPropTypePtr type;
    // The clone needs its own type object, since sharing m_type would let a later SetName or
    // SetDataType on one value change the other.
    if (m_type)
        type.reset(new ExtPropType(m_type->GetName(), m_type->GetDataType()));
    return IDataPtr(new ExtPropVal(type, m_value));
}

} // namespace Quorvant
