/*
 * Constructs parts, the objects that tie geometry, CAM data and extended properties together.
 * Every constructor here passes through CommonConstruct, which sets the defaults before the
 * arguments are stored; the two that take an id delegate down to the one that takes geometry and a
 * CAM data list.
 */
#include "part/Part.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

Part::Part()
{
    CommonConstruct();
}

Part::Part(const std::string& name, const std::string& comment)
{
    CommonConstruct();
    SetName(name);
    SetComment(comment);
}

Part::Part(const std::string& name, const std::string& comment, PartCadDataPtr cadData,
           PartCamDataListPtr camDataList)
{
    // Must come first, as it clears the name, comment and pointers set below.
    CommonConstruct();
    SetName(name);
    SetComment(comment);
    m_cadData = std::move(cadData);
    m_camDataList = std::move(camDataList);
}

Part::Part(int64_t id, const std::string& name, const std::string& comment, PartCadDataPtr cadData,
           PartCamDataListPtr camDataList)
    : Part(name, comment, std::move(cadData), std::move(camDataList))
{
    SetID(id);
}

Part::Part(int64_t id, const std::string& name, const std::string& comment, PartCadDataPtr cadData,
           PartCamDataPtr camData)
    : Part(id, name, comment, std::move(cadData), boost::make_shared<PartCamDataList>())
{
    // The list exists already: the delegated constructor stored the new one passed to it.
    m_camDataList->push_back(std::move(camData));
}

Part::~Part() = default;

BusinessDataType Part::GetBusinessDataType() const
{
    return BUSINESS_DATA_PART;
}

void Part::CommonConstruct()
{
    SetName("");
    SetComment("");
    m_cadData.reset();
    m_camDataList.reset();
    m_previewData.reset();
    // Created per part, so two constructed parts never start out sharing a property list.
    m_extPropValList = boost::make_shared<ExtPropValList>();
}

} // namespace Quorvant
