/*
 * Loads one stored part when the action is created and then places copies of it, one per click.
 * The constructor gets the placement from LoadPlacement and hands it to Carry, or reports the
 * failure and gives up. From then on a single placement is carried at a time: LButtonDown puts it
 * down, takes a clone as the next one and announces the change. After a failed load the carried
 * list is empty, and clicks do nothing.
 */
#include "partlayout/editor/AddPartPlacementFromDatacenterAction.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "dbwrapper/DBConnect.h"
#include "part/PartBuilder.h"
#include "part/PartLoader.h"
#include "part/PartManager.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "uilib/ApplicationCore.h"

#include <boost/make_shared.hpp>

#include <exception>

namespace Quorvant {

namespace {

// Ties the action type to a factory that unpacks the shared inputs. Without an editor the action
// gets a null detection bar.
const PartLayoutActionTable::Row kAddPartPlacementFromDatacenterRow(
    ADD_PARTPMT_FROM_DATACENTER, {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
                                      return boost::make_shared<AddPartPlacementFromDatacenterAction>(
                                          in.partId, in.paramConfigId,
                                          in.editor ? in.editor->GetOrCreate_DisDetectDlg() : nullptr, in.matSize,
                                          in.partPmts, in.partInsts, in.intersectPartPmts, in.viewPort);
                                  },
                                  {}});

} // namespace

AddPartPlacementFromDatacenterAction::AddPartPlacementFromDatacenterAction(
    std::int64_t partId, std::int64_t paramConfigId, IDisDetectBar* disDetectBar, IMaterialSizePtr matSize,
    PartPlacementListPtr partPmts, PartInstanceListPtr partInsts, PartPlacementListPtr intersectPartPmts,
    boost::shared_ptr<GlViewPort> viewPort)
    : AddPartPlacementActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                 std::move(intersectPartPmts), std::move(viewPort), disDetectBar)
{
    PartPlacementPtr const partPmt = LoadPlacement(partId, paramConfigId);
    // An empty result covers every way of failing, so the same message naming the part's file
    // appears whether the file, the part or its CAM data was the trouble.
    if (!partPmt) {
        ShowError(PartFileErrorText, QvFileHelper::GetPartDBPath(partId).string());
        GiveUp();
        return;
    }
    auto carried = boost::make_shared<PartPlacementList>();
    carried->push_back(partPmt);
    Carry(carried);
}

AddPartPlacementFromDatacenterAction::~AddPartPlacementFromDatacenterAction() = default;

int AddPartPlacementFromDatacenterAction::GetActionType() const
{
    return ADD_PARTPMT_FROM_DATACENTER;
}

// Takes one of two ways. If HasCamDatasetA answers 1, the part item is loaded with the data set
// found in camDataId; otherwise the whole part is loaded and a data set is built for it. If a step
// in either way gives nothing, partPmt stays empty and is returned so.
PartPlacementPtr AddPartPlacementFromDatacenterAction::LoadPlacement(std::int64_t partId, std::int64_t paramConfigId)
{
    try {
        auto const conn = DataBaseMgr::ConnectPartDB(partId);
        if (!conn)
            return {};
        PartPlacementPtr partPmt;
        std::int64_t camDataId = -1;
        std::int64_t expLibItemId = -1;
        if (PartManager::HasCamDatasetA(partId, paramConfigId, camDataId, expLibItemId) == 1) {
            if (PartItemPtr const item = PartLoader::LoadPartItem(conn, partId, camDataId))
                partPmt = PartPmtManager::BuildPartPmt_byPartItem(item.get(), Matrix2D(), true);
        } else if (PartPtr const part = PartLoader::LoadPart(conn, partId, PARTLOAD_ALL)) {
            // The new set is built on the very part's geometry, so its features name the
            // part's own loops; it belongs to this placement and is not stored.
            if (PartCamDataPtr const camData = PartBuilder::BuildPartCamData(part->GetCadData(), paramConfigId, 0))
                partPmt = boost::make_shared<PartPlacement>(part, camData, Matrix2D());
        }
        conn->CloseConnection();
        return partPmt;
    } catch (const std::exception&) {
        return {};
    }
}

int AddPartPlacementFromDatacenterAction::LButtonDown(double&, double&)
{
    // Guards the front() below, which needs at least one placed placement.
    if (m_pMovPartPmts->empty())
        return 1;
    PartPlacementPtr const placed = PlaceCarried()->front();
    ApplicationCore* const core = ApplicationCore::GetCurrent();
    // While a session is recorded, the number of placements is stored as a check. It is read after
    // PlaceCarried has run its command and before the next clone is carried.
    if (core && core->GetAppRunningMode() == APP_RUNNING_RECORDING)
        core->Add_VerifyPartPlacementCountOnViewEvent(static_cast<int>(m_pPartPmts->size()), kCountCheckComment);
    CarryCloneOf(placed);
    NotifyAdded();
    return 1;
}

} // namespace Quorvant
