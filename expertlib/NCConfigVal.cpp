#include "expertlib/NCConfigVal.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/FreshCopy.h"
#include "utility/NumberText.h"

namespace Quorvant {

namespace {

Variant BoolValue(bool value)
{
    return Variant::FromBool(value ? 1 : 0);
}

} // namespace

void NCConfigVal::SetNCConfigType(NCConfigTypePtr type)
{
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
    switch (DataType()) {
    case BDT_INT: m_value = Variant(NumberText::Atoi(text)); break;
    case BDT_DOUBLE: m_value = Variant(NumberText::Atof(text)); break;
    case BDT_BOOL:
        if (fromDisplay)
            m_value = BoolValue(text == ExpLibText::TranslateString(ExpLibText::Yes));
        else
            m_value = BoolValue(NumberText::Atoi(text) != 0);
        break;
    default: m_value = Variant(text); break;
    }
}

std::string NCConfigVal::GetStrValue(int forDisplay) const
{
    switch (DataType()) {
    case BDT_INT: return std::to_string(m_value.ToInt32());
    case BDT_DOUBLE: return NumberText::Fixed(m_value.ToDouble(), 6);
    case BDT_BOOL:
        if (forDisplay)
            return ExpLibText::TranslateString(m_value.ToBool() ? ExpLibText::Yes : ExpLibText::No);
        return m_value.ToBool() ? "1" : "0";
    default: return m_value.ToText();
    }
}

IDataPtr NCConfigVal::Clone() const
{
    return FreshCopy(*this);
}

} // namespace Quorvant
