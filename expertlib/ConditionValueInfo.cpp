/*
 * Text goes in and out of the value through TypedValueText, with the linked type's data type
 * choosing the format, so SetCondType must come before SetCondValue.
 */
#include "expertlib/ConditionValueInfo.h"

#include "expertlib/FreshCopy.h"
#include "expertlib/TypedValueText.h"

namespace Quorvant {

tagBasicDataType ConditionValueInfo::DataType() const
{
    // No type reads as a data type outside the four.
    return m_type ? m_type->GetCondDataType() : static_cast<tagBasicDataType>(-1);
}

void ConditionValueInfo::SetCondValue(const std::string& text, int translated)
{
    TypedValueText::Read(text, DataType(), translated, m_value);
}

std::string ConditionValueInfo::GetStrValue(int translated) const
{
    // A float is written with 3 decimals: 1.23456 gives 1.235.
    return TypedValueText::Write(m_value, DataType(), translated, 3);
}

IDataPtr ConditionValueInfo::Clone() const
{
    return FreshCopy(*this);
}

} // namespace Quorvant
