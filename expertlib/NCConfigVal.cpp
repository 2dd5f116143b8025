/*
 * Keeps a value in step with its configuration type: assigning a type resets the value, and texts
 * pass through TypedValueText according to that type's data type.
 */
#include "expertlib/NCConfigVal.h"

#include "expertlib/FreshCopy.h"
#include "expertlib/TypedValueText.h"

namespace Quorvant {

namespace {

Variant BoolValue(bool value)
{
    return Variant::FromBool(value ? 1 : 0);
}

} // namespace

void NCConfigVal::SetNCConfigType(NCConfigTypePtr type)
{
    // The parameter is moved from here, so the rest of the method must read m_type.
    m_type = std::move(type);
    if (!m_type) {
        m_value.Clear();
        return;
    }
    switch (m_type->GetNCConfigDataType()) {
    case BDT_INT: m_value = Variant(int32_t(0)); break;
    case BDT_BOOL: m_value = BoolValue(false); break;
    case BDT_DOUBLE: m_value = Variant(0.0); break;
    default: m_value = Variant(std::string()); break;
    }
}

void NCConfigVal::SetNCConfigVal(const std::string& text, int fromDisplay)
{
    // Without a type (or with an unknown one) the text is kept as a string.
    if (!TypedValueText::Read(text, DataType(), fromDisplay, m_value))
        m_value = Variant(text);
}

std::string NCConfigVal::GetStrValue(int forDisplay) const
{
    const tagBasicDataType type = DataType();
    // A data type outside the known range gives the variant's own text; a missing type counts as
    // BDT_STRING and still goes through Write.
    if (type < BDT_STRING || type > BDT_DOUBLE)
        return m_value.ToText();
    return TypedValueText::Write(m_value, type, forDisplay, 6);
}

IDataPtr NCConfigVal::Clone() const
{
    return FreshCopy(*this);
}

} // namespace Quorvant
