/*
 * Answers questions about a sheet by combining its lists: whether and when it changed, how many
 * copies of a part it holds and how much of the material they cover. The setters accept null
 * lists, so the methods here check the pointers the constructor filled. The cache and the preview
 * have no part in the modified flag or the time stamp.
 */
#include "sheet/Sheet.h"

#include "basedata/DataBaseMgr.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatProcessor.h"
#include "part/PartManager.h"

#include <boost/make_shared.hpp>

#include <map>

namespace Quorvant {

Sheet::Sheet()
    : m_partPmts(boost::make_shared<PartPlacementList>())
    , m_partInsts(boost::make_shared<PartInstanceList>())
    , m_cutSeqs(boost::make_shared<CutSequenceList>())
    , m_sheetCache(boost::make_shared<SheetCache>())
{
}

boost::shared_ptr<LineArc2DList> Sheet::Calculate2DLineArcs() const
{
    return m_partPmts ? m_partPmts->Calculate2DLineArcs() : boost::make_shared<LineArc2DList>();
}

int Sheet::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    if (m_partPmts && m_partPmts->IsModified())
        return 1;
    if (m_partInsts && m_partInsts->IsModified())
        return 1;
    if (m_cutSeqs && m_cutSeqs->IsModified())
        return 1;
    return 0;
}

int64_t Sheet::GetLatestModifyTimeStamp() const
{
    int64_t latest = QvData::GetLatestModifyTimeStamp();
    const IData* lists[] = {m_partPmts.get(), m_partInsts.get(), m_cutSeqs.get()};
    for (const IData* list : lists)
        if (list && list->GetLatestModifyTimeStamp() > latest)
            latest = list->GetLatestModifyTimeStamp();
    return latest;
}

// Counts from the placements, not from m_partInsts, so the instance list need not be up to date. A
// 3 x 4 grid adds 12.
int Sheet::GetPartInstCount(int64_t partID) const
{
    int count = 0;
    if (!m_partPmts)
        return count;
    for (const PartPlacementPtr& placement : *m_partPmts) {
        if (!placement || !placement->GetPart() || placement->GetPart()->GetID() != partID)
            continue;
        count += placement->IsGrid() ? placement->GetRowCount() * placement->GetColCount() : 1;
    }
    return count;
}

double Sheet::CalcMatUtil() const
{
    const boost::shared_ptr<DBConnect> matLib = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    const IMaterialSizePtr size = matLib ? MatLibLoader::LoadMatSize(matLib, m_matSizeID) : IMaterialSizePtr();
    return size ? CalcMatUtil(*size) : 0.0;
}

double Sheet::CalcMatUtil(const IMaterialSize& size) const
{
    const double sheetArea = MatProcessor::GetArea(&size);

    // Keyed by part id because GetPartInstCount already covers all placements of that id; a part
    // listed twice would otherwise count double.
    std::map<int64_t, double> partAreas;
    if (m_partPmts)
        if (const PartListPtr parts = m_partPmts->GetPartList())
            for (const PartPtr& part : *parts)
                if (part)
                    partAreas[part->GetID()] = PartManager::GetPartArea(part->GetCadData().get());

    double covered = 0.0;
    for (const auto& [partID, area] : partAreas)
        covered += GetPartInstCount(partID) * area;
    // Keeps the division from a zero area. Four copies of area 500 and six of 200 on a sheet of
    // 8000 give 3200 / 8000 = 0.4.
    if (covered == 0.0 || sheetArea == 0.0)
        return 0.0;
    return covered / sheetArea;
}

} // namespace Quorvant
