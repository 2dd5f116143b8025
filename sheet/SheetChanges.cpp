// The changes that keep a sheet consistent with the libraries and its own contents (declared
// in SheetProcessor.h): its material size, its parameter configuration, deleting a part, and
// completing the cutting features of its loops.
#include "sheet/SheetProcessor.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopToolManager.h"
#include "cutsequence/CutSequenceManager.h"
#include "dbwrapper/DBTransaction.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/PierceConfigItem.h"
#include "expertlib/ToolAssignmentRule.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "part/Part.h"
#include "part/PartWriter.h"
#include "sheet/SheetManager.h"
#include "sheet/SheetWriter.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <stdexcept>
#include <utility>

namespace Quorvant {

namespace {

using DBConnectPtr = SheetProcessor::DBConnectPtr;

void Warn(const std::string& text)
{
    LogMgr::WriteWarning(SheetProcessor::LogTaskName, text);
}

// The sheet's own file opened, or empty (logged) when it is missing or cannot be opened.
DBConnectPtr OpenSheetFile(int64_t sheetID)
{
    // The two failures read differently in the log: an empty connection means the file is missing,
    // an exception that it could not be opened.
    try {
        if (DBConnectPtr conn = DataBaseMgr::ConnectSheetDB(sheetID))
            return conn;
        Warn("The file of the sheet " + std::to_string(sheetID) + " is missing.");
    } catch (const std::exception& e) {
        Warn("The file of the sheet " + std::to_string(sheetID) + " cannot be opened: " + e.what());
    }
    return DBConnectPtr();
}

// Takes an empty connection too, so the callers can close after a failed open without a check of
// their own.
void Close(const DBConnectPtr& conn)
{
    if (conn)
        conn->CloseConnection();
}

// Adds the difference to the stored size's available count, inside the caller's transaction;
// the fresh object as stored, or empty when the size is not stored. A failed save throws.
IMaterialSizePtr AddAvailable(const DBConnectPtr& matLib, int64_t sizeID, int difference)
{
    // The count is read from the library again, not taken from an object the caller holds, so the
    // difference applies to the stored value. A size that is not stored does not throw; whether
    // that is an error is left to the caller.
    const IMaterialSizePtr size = MatLibLoader::LoadMatSize(matLib, sizeID);
    if (!size)
        return IMaterialSizePtr();
    size->SetAvailableNum(size->GetAvailableNum() + difference);
    if (!MatLibWriter::SaveMatSize(matLib, size, 0, 0))
        throw std::runtime_error("the count of the size " + std::to_string(sizeID) + " was not saved");
    return size;
}

template <class Rule>
boost::shared_ptr<Rule> ItemOf(const ParamConfigPtr& config, ParamConfigItemType type)
{
    // The result is empty in three cases that the caller need not tell apart: no configuration, an
    // empty item, or an item of another class, for which the cast gives an empty pointer.
    return config ? boost::dynamic_pointer_cast<Rule>(config->GetItemByType(type)) : boost::shared_ptr<Rule>();
}

// Whether the rule's tool instance of the loop tool's name cuts on the contour; a name the
// rule does not hold counts as cutting with an offset.
bool OnContour(const ToolAssignmentRule& rule, const PatternLoopTool& loopTool)
{
    const ToolInstanceListPtr tools = rule.GetToolInstanceList();
    const ToolInstancePtr tool = tools ? tools->GetToolByName(loopTool.GetToolName()) : ToolInstancePtr();
    return tool && tool->GetCutOffsetType() == CUT_OFFSET_CUT_ON;
}

} // namespace

// Gets the connections the other overload needs and closes only the sheet's file, which was opened
// here; the material library connection comes from DataBaseMgr and is left open.
bool SheetProcessor::ChangeMatSize(const SheetPtr& sheet, const IMaterialSizePtr& size)
{
    if (!sheet || !size) {
        Warn("The material size of a sheet is not changed: no sheet or no size was given.");
        return false;
    }
    const DBConnectPtr matLib = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    const DBConnectPtr sheetFile = OpenSheetFile(sheet->GetID());
    const bool changed = matLib && sheetFile && ChangeMatSize(matLib, sheetFile, sheet, size);
    Close(sheetFile);
    return changed;
}

bool SheetProcessor::ChangeMatSize(const DBConnectPtr& matLib, const DBConnectPtr& sheetFile, const SheetPtr& sheet,
                                   const IMaterialSizePtr& size)
{
    if (!matLib || !sheetFile || !sheet || !size)
        return false;
    const int64_t oldID = sheet->GetMatSizeID();
    const int64_t newID = size->GetID();
    // Choosing the same size again must not touch the counts; the sheet's row is still written and
    // the size still looked up in the library.
    const bool moveCounts = oldID != newID;
    IMaterialSizePtr stored;
    bool libraryCommitted = false;
    try {
        // Both transactions stay open until everything is written: the library commits
        // first, then the sheet's file.
        DBTransaction sheetTransaction(sheetFile);
        DBTransaction libTransaction(matLib);
        // Set before the write because the writer gets the new id only through the sheet; the
        // handler below puts the old id back.
        sheet->SetMatSizeID(newID);
        if (!SheetWriter::UpdateMatSize(sheetFile, sheet, 0))
            throw std::runtime_error("the sheet's row was not updated");
        if (moveCounts)
            AddAvailable(matLib, oldID, 1); // a size no longer stored gets nothing back
        // One sheet goes back to the old size and one is taken from the new. With 4 of the old and
        // 10 of the new available, the library ends with 5 and 9. Without a move the size is only
        // loaded, which proves it is stored and gives its current count.
        stored = moveCounts ? AddAvailable(matLib, newID, -1) : MatLibLoader::LoadMatSize(matLib, newID);
        if (!stored)
            throw std::runtime_error("the new size is not in the material library");
        libTransaction.Commit();
        // Tells the handler how far the commits got: only when this is true are the new counts
        // already in the library and in need of undoing.
        libraryCommitted = true;
        sheetTransaction.Commit();
    } catch (const std::exception& e) {
        sheet->SetMatSizeID(oldID);
        Warn("The material size of the sheet \"" + sheet->GetName() + "\" is not changed: " + e.what());
        if (libraryCommitted && moveCounts) {
            // The sheet's file refused its commit: the counts go back as they were.
            try {
                // Both transactions above have been destroyed by now, so a new one can be opened
                // on the library. The reverse differences turn 5 and 9 back into 4 and 10, and a
                // failure here is logged, not thrown.
                DBTransaction undo(matLib);
                AddAvailable(matLib, newID, 1);
                AddAvailable(matLib, oldID, -1);
                undo.Commit();
            } catch (const std::exception& again) {
                Warn(std::string("The counts of the material sizes could not be put back: ") + again.what());
            }
        }
        return false;
    }
    // Reached only after both commits. The caller's object takes the count now stored, and the
    // cache is refreshed while the sheet already carries the new id, by which UpdateSheetCache
    // loads the size.
    size->SetAvailableNum(stored->GetAvailableNum());
    UpdateSheetCache(sheet);
    return true;
}

bool SheetProcessor::ChangeSheetConfig(const SheetPtr& sheet, int64_t configID)
{
    if (!sheet)
        return false;
    const DBConnectPtr sheetFile = OpenSheetFile(sheet->GetID());
    const bool changed = sheetFile && ChangeSheetConfig(sheetFile, sheet, configID);
    Close(sheetFile);
    return changed;
}

bool SheetProcessor::ChangeSheetConfig(const DBConnectPtr& sheetFile, const SheetPtr& sheet, int64_t configID)
{
    if (!sheetFile || !sheet)
        return false;
    const int64_t oldID = sheet->GetParamConfigID();
    // Gathered before anything changes, so the handler can restore the ids of all sets, whichever
    // update failed.
    std::vector<std::pair<PartCamDataPtr, int64_t>> camData; // each set with its old id
    if (const PartPlacementListPtr& placements = sheet->GetPartPmts())
        for (const PartPlacementPtr& placement : *placements)
            if (PartCamDataPtr cam = placement ? placement->GetCamData() : PartCamDataPtr())
                camData.emplace_back(cam, cam->GetParamConfigID());
    try {
        // The sheet's row and the rows of its CAM data sets share one transaction: a failed update
        // throws past the commit, and the handler then restores the ids in memory.
        DBTransaction transaction(sheetFile);
        sheet->SetParamConfigID(configID);
        if (!SheetWriter::UpdateParamConfig(sheetFile, sheet, 0))
            throw std::runtime_error("the sheet's row was not updated");
        for (const auto& [cam, old] : camData) {
            cam->SetParamConfigID(configID);
            if (!PartWriter::UpdateCamDataConfig(sheetFile, cam->GetID(), configID, 0))
                throw std::runtime_error("the CAM data set " + std::to_string(cam->GetID()) + " was not updated");
        }
        transaction.Commit();
    } catch (const std::exception& e) {
        // Backwards, so that a set shared by two placements ends with its first old id.
        for (auto it = camData.rbegin(); it != camData.rend(); ++it)
            it->first->SetParamConfigID(it->second);
        sheet->SetParamConfigID(oldID);
        Warn("The parameter configuration of the sheet \"" + sheet->GetName() + "\" is not changed: " + e.what());
        return false;
    }
    return true;
}

// Works on the sheet in memory: no sheet file is opened here, the changed lists are only flagged
// as modified. A part without instances on the sheet changes nothing, not even the flags.
void SheetProcessor::DeletePartFromSheet(const SheetPtr& sheet, int64_t partID)
{
    if (!sheet || sheet->GetPartInstCount(partID) == 0)
        return;
    const PartPlacementListPtr& placements = sheet->GetPartPmts();
    const PartInstanceListPtr& instances = sheet->GetPartInsts();
    placements->DeletePartPmtByPartID(partID);
    instances->DeletePartInstanceByPartID(partID);
    // Calculated after both removals, from the sheet without the part.
    sheet->SetPreviewData(SheetManager::CalcPreviewData(sheet.get()));
    placements->SetModified(1);
    instances->SetModified(1);

    const DBConnectPtr expLib = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    const CutSequenceGenerationRulePtr rule =
        expLib ? ConfigItemLoader::LoadCutSequenceGenerationRule(expLib, sheet->GetParamConfigID()) : nullptr;
    if (!rule) {
        Warn("The sequencing rule of the sheet \"" + sheet->GetName()
             + "\" is missing: its sequences are kept after a part was deleted.");
        return;
    }
    // The sequences are checked against lists that the part has already left, and are flagged as
    // modified only when the call returns true.
    if (CutSequenceManager::DeleteInvalidSeq(sheet->GetCutSeqs(), placements, instances, rule.get()))
        sheet->GetCutSeqs()->SetModified(1);
}

void SheetProcessor::CheckLoopCutFeature(const SheetPtr& sheet)
{
    CheckLoopCutFeature(DataBaseMgr::GetInstance()->GetExpLibDBConnect(), sheet);
}

void SheetProcessor::CheckLoopCutFeature(const DBConnectPtr& expLib, const SheetPtr& sheet)
{
    if (!sheet)
        return;
    const ParamConfigPtr config = expLib ? ParamConfigLoader::LoadParamConfig(expLib, sheet->GetParamConfigID()) : nullptr;
    const ToolAssignmentRulePtr toolRule = ItemOf<ToolAssignmentRule>(config, PARAMCONFIG_ITEM_TOOL);
    const LeadAssignmentRulePtr leadRule = ItemOf<LeadAssignmentRule>(config, PARAMCONFIG_ITEM_LEAD);
    const PierceConfigItemPtr pierce = ItemOf<PierceConfigItem>(config, PARAMCONFIG_ITEM_PIERCE);
    // All three rules are needed before any loop is looked at, so a missing one leaves the whole
    // sheet untouched rather than half completed.
    if (!toolRule || !leadRule || !pierce) {
        DebugWarner::Warn(NoConfigWarning);
        return;
    }
    for (const PartPlacementPtr& placement : *sheet->GetPartPmts()) {
        const PartPtr part = placement ? placement->GetPart() : PartPtr();
        const PartCamDataPtr cam = placement ? placement->GetCamData() : PartCamDataPtr();
        const PatternLoopListPtr loops =
            part && part->GetCadData() ? part->GetCadData()->GetPatternLoopList() : PatternLoopListPtr();
        const PatternLoopCutFeatureListPtr features = cam ? cam->GetLoopFeatureList() : PatternLoopCutFeatureListPtr();
        // Without loops there is nothing to complete, and without a feature list there is nowhere
        // to put a new feature.
        if (!loops || !features)
            continue;
        for (const IPatternLoopPtr& loop : *loops) {
            const PatternLoopCutFeaturePtr found = features->FindByPatternLoop(loop);
            // A start cut marks the feature as complete, and its tool is then left alone too, so
            // running the check again does not replace what was assigned earlier.
            if (found && found->GetLoopStartCutData())
                continue;
            // A new feature brings a new tool and start cut; a feature without start cut gets both anew.
            const PatternLoopCutFeaturePtr feature = found ? found : boost::make_shared<PatternLoopCutFeature>(loop);
            // A found feature is already in the list and is filled in place, so whatever else it
            // holds is kept; only a new one is appended at the end.
            if (found) {
                found->SetLoopTool(boost::make_shared<PatternLoopTool>(loop));
                found->SetLoopStartCutData(boost::make_shared<PatternLoopStartCut>(loop));
            }
            // The tool comes first: OnContour below looks up the name of the loop's tool to tell
            // the start cut whether that tool cuts on the contour.
            PatternLoopToolManager::AssignLoopTool(feature->GetLoopTool(), toolRule);
            PatternLoopStartCutDataProcessor::AssignLoopStaEndCut(feature->GetLoopStartCutData(), leadRule.get(),
                                                                  pierce.get(), OnContour(*toolRule, *feature->GetLoopTool()),
                                                                  placement->GetMatrix());
            if (!found)
                features->push_back(feature);
        }
    }
}

} // namespace Quorvant
