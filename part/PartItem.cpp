/*
 * Answers for a part item whether anything it covers has changed, and when it last did, by asking
 * the item itself, then the part, its geometry and the chosen CAM data set.
 */
#include "part/PartItem.h"

namespace Quorvant {

PartItem::PartItem(PartPtr part, PartCamDataPtr camData) : m_part(std::move(part)), m_camData(std::move(camData)) {}

PartItem::~PartItem() = default;

int PartItem::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    if (m_part) {
        if (m_part->IsModified())
            return 1;
        if (PartCadDataPtr const cad = m_part->GetCadData(); cad && cad->IsModified())
            return 1;
    }
    if (m_camData && m_camData->IsModified())
        return 1;
    return 0;
}

int64_t PartItem::GetLatestModifyTimeStamp() const
{
    int64_t latest = QvData::GetLatestModifyTimeStamp();
    // With stamps 5, 9 and 7 and no CAM data set, the result is 9.
    auto take = [&latest](int64_t stamp) {
        if (stamp > latest)
            latest = stamp;
    };
    if (m_part) {
        take(m_part->GetLatestModifyTimeStamp());
        if (PartCadDataPtr const cad = m_part->GetCadData())
            take(cad->GetLatestModifyTimeStamp());
    }
    if (m_camData)
        take(m_camData->GetLatestModifyTimeStamp());
    return latest;
}

} // namespace Quorvant
