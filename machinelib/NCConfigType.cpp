/*
 * Holds one NC configuration type and leaves the mapping between data types and their translated
 * texts to BasicTypeText.
 */
#include "machinelib/NCConfigType.h"

#include "machinelib/BasicTypeText.h"

namespace Quorvant {

NCConfigType::NCConfigType() = default;

NCConfigType::NCConfigType(const std::string& name, tagBasicDataType dataType, const std::string& comment)
    : m_name(name), m_dataType(dataType), m_comment(comment)
{
}

std::string NCConfigType::GetDataTypeName() const
{
    return BasicTypeText::DataTypeName(m_dataType);
}

void NCConfigType::SetDataType(const std::string& text)
{
    // The member is passed to be overwritten on a match, which is how an unknown text leaves the
    // old type standing.
    BasicTypeText::DataTypeFromText(text, m_dataType);
}

boost::shared_ptr<std::vector<std::string>> NCConfigType::GetAllDataType()
{
    return BasicTypeText::AllDataTypes();
}

IDataPtr NCConfigType::Clone() const
{
    auto copy = boost::shared_ptr<NCConfigType>(new NCConfigType(m_name, m_dataType, m_comment));
    // The constructor takes no unique id; without this line the clone would fall back to 1000.
    copy->SetUniqueID(m_uniqueID);
    return copy;
}

} // namespace Quorvant
