// The refresh of a sheet's drawing cache (declared in SheetProcessor.h).
#include "sheet/SheetProcessor.h"

#include "basedata/DataBaseMgr.h"
#include "cutsequence/CutSequenceManager.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "machinelib/MacItemLoader.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatProcessor.h"
#include "partlayout/calc/PartPmtManager.h"

namespace Quorvant {

namespace {

// The steps that both refreshes share, from a size and a machine that may be missing.
void Refresh(const SheetPtr& sheet, const IMaterialSizePtr& size, const MachineParamPtr& machine)
{
    if (!sheet)
        return;
    // A missing size or machine is no error: the lines it would supply stay as they were, while
    // the other half is still refreshed. UpdateSheetCache counts on this when a library connection
    // is missing.
    if (const SheetCachePtr& cache = sheet->GetSheetCache()) {
        if (size) {
            cache->SetBorderLines(MatProcessor::GetBorderGeoms(size.get()));
            cache->SetUselessRegionLines(MatProcessor::GetUselessRegions(size.get()));
        }
        if (machine) {
            if (const OverTravelPtr overTravel = machine->GetOverTravel())
                cache->SetOverTravelLines(overTravel->GetRect().GetLineS());
            if (const ClampParamPtr clamp = machine->GetClampParam(); clamp && clamp->WhetherHaveValidClamp())
                cache->SetClampLines(clamp->GetClampRect().GetLineS());
        }
    }
    // Outside the cache check, so the placements and sequences are refreshed even for a sheet
    // without a cache object, a size or a machine.
    PartPmtManager::UpdateCacheData(sheet->GetPartPmts());
    CutSequenceManager::UpdateCache(sheet->GetCutSeqs());
}

} // namespace

// Follows the ids through two libraries: the sheet's parameter configuration gives an expert
// library item, that item gives a machine id, and the machine library gives the parameters. With
// either connection missing the result is empty, which Refresh accepts.
MachineParamPtr SheetProcessor::LoadSheetMachine(const Sheet& sheet)
{
    DataBaseMgr* const mgr = DataBaseMgr::GetInstance();
    const boost::shared_ptr<DBConnect> expLib = mgr->GetExpLibDBConnect();
    const boost::shared_ptr<DBConnect> macLib = mgr->GetMacLibDBConnect();
    if (!expLib || !macLib)
        return MachineParamPtr();
    const int64_t itemID = ParamConfigLoader::GetExpLibItemID(expLib, sheet.GetParamConfigID());
    const int64_t machineID = ExpLibItemLoader::GetMacIDByExpLibItem(expLib, itemID);
    return MacItemLoader::LoadMacParam(macLib, machineID);
}

void SheetProcessor::UpdateSheetCache(const SheetPtr& sheet)
{
    // Checked here although Refresh checks too, because the sheet is dereferenced for its size id
    // and its machine first.
    if (!sheet)
        return;
    const boost::shared_ptr<DBConnect> matLib = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    const IMaterialSizePtr size = matLib ? MatLibLoader::LoadMatSize(matLib, sheet->GetMatSizeID()) : IMaterialSizePtr();
    Refresh(sheet, size, LoadSheetMachine(*sheet));
}

void SheetProcessor::UpdateSheetCache_without_db(const SheetPtr& sheet, const MachineParamPtr& machine,
                                                 const MaterialSizeListPtr& sizes)
{
    if (!sheet)
        return;
    // The size is looked up in the caller's list by the sheet's size id; no list counts as no
    // size.
    Refresh(sheet, sizes ? sizes->GetItemByID(sheet->GetMatSizeID()) : IMaterialSizePtr(), machine);
}

} // namespace Quorvant
