/*
 * Sequences a sheet in one straight pass: Run gathers the rules and material size through
 * LoadInputs, measures the placed instances, builds offset copies of them and hands both to
 * CutSequenceManager::AutoSequence together with the sheet's own sequence list. A step that finds
 * something missing leaves through EndMissing, which logs the miss and sends the finishing report,
 * so each way out of Run ends with the finished flag set. The steps can't be reordered freely, as
 * the measurements are taken from the original instances and the offset copies come after them.
 */
#include "sheet/AutoSeqTask.h"

#include "cutsequence/ConfigData.h"
#include "cutsequence/CutSequenceManager.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ParamConfigLoader.h"
#include "materiallib/MatLibLoader.h"
#include "partlayout/calc/PartPmtManager.h"
#include "sheet/SheetTaskRun.h"
#include "sheet/SheetTaskText.h"

#include <boost/make_shared.hpp>

#include <thread>

namespace Quorvant {

AutoSeqTask::AutoSeqTask(SheetPtr sheet)
    : m_sheet(std::move(sheet)), m_sleep([](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); })
{
}

AutoSeqTask::AutoSeqTask(const AutoSeqTask& other) : TaskEx(), m_sheet(other.m_sheet), m_sleep(other.m_sleep) {}

// The TaskEx base is not assigned, so the target keeps its own progress data.
AutoSeqTask& AutoSeqTask::operator=(const AutoSeqTask& other)
{
    m_sheet = other.m_sheet;
    m_sleep = other.m_sleep;
    return *this;
}

AutoSeqTask::~AutoSeqTask() = default;

// Stops at the first miss, so the fields after it stay null and must not be used unless missing is
// empty. A null connection counts as a miss of the object it would have supplied.
AutoSeqTask::Inputs AutoSeqTask::LoadInputs(const Sheet& sheet, const boost::shared_ptr<DBConnect>& expLib,
                                            const boost::shared_ptr<DBConnect>& matLib)
{
    Inputs in;
    in.config = expLib ? ParamConfigLoader::LoadParamConfig(expLib, sheet.GetParamConfigID()) : ParamConfigPtr();
    if (!in.config) {
        in.missing = "parameter configuration " + std::to_string(sheet.GetParamConfigID());
        return in;
    }
    // The cast gives null for an absent item and for one of another type, so both end as a missing
    // rule.
    in.leadRule = boost::dynamic_pointer_cast<LeadAssignmentRule>(in.config->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    in.seqRule =
        boost::dynamic_pointer_cast<CutSequenceGenerationRule>(in.config->GetItemByType(PARAMCONFIG_ITEM_SEQUENCE));
    if (!in.leadRule || !in.seqRule) {
        // When both rules are missing, the lead rule is the one named.
        in.missing = std::string(in.leadRule ? "the sequencing rule" : "the lead rule") +
                     " of parameter configuration " + std::to_string(in.config->GetID());
        return in;
    }
    in.size = matLib ? MatLibLoader::LoadMatSize(matLib, sheet.GetMatSizeID()) : IMaterialSizePtr();
    if (!in.size)
        in.missing = "material size " + std::to_string(sheet.GetMatSizeID());
    return in;
}

void AutoSeqTask::ReportMissing(const std::string& what)
{
    SheetTaskRun::ReportMissing(WarnMissingData, LogTaskName, what);
}

void AutoSeqTask::EndMissing(const std::string& what)
{
    ReportMissing(what);
    // Reports the percentage already reached, so the bar does not jump when the run ends early.
    ReportProgress(GetProgressData()->GetTaskPercent(), SheetTaskText::TranslateString(SheetTaskText::TaskCanceled), 1);
}

void AutoSeqTask::Run()
{
    double percent = 0;
    ReportProgress(percent, SheetTaskText::TranslateString(SheetTaskText::LoadExpertData));
    if (!m_sheet)
        return EndMissing("the sheet");

    // Stays in scope until Run returns, which keeps the connections available to the steps below.
    const SheetTaskRun run;
    const Inputs in = LoadInputs(*m_sheet, run.ExpLib(), run.MatLib());
    if (!in.missing.empty())
        return EndMissing(in.missing);
    const auto configData = boost::make_shared<ConfigData>(in.leadRule, in.seqRule, in.size);

    percent += StepPercent;
    ReportProgress(percent, SheetTaskText::TranslateString(SheetTaskText::CalcTopology));
    // Each copy's leads are fitted to the parts about it, on a set of its own.
    if (in.seqRule->IsCheckIntf())
        PartPmtManager::SeparateSharedCamData(*m_sheet->GetPartPmts());
    const PartInstanceListPtr& instances = m_sheet->GetPartInsts();
    // Rectangles, topology and outer loops describe the instances before the offset; AutoSequence
    // gets them alongside the offset copies.
    const PartInstanceRectMap rects = instances->GetAllLoopInstanceRect();
    PartTopItemMap topItems;
    const PartInstTopItemListPtr topList = PartPmtManager::CalcPartTopStruct(instances, rects, topItems);
    const OuterLoopGeomMap outerGeoms = PartPmtManager::CalcOutLoopGeom(instances);

    percent += StepPercent;
    ReportProgress(percent, SheetTaskText::TranslateString(SheetTaskText::AssignSequence));
    const auto offsetPlacements = boost::make_shared<PartPlacementList>();
    const auto offsetInstances = boost::make_shared<PartInstanceList>();
    // Checked before AutoSequence, so a failure here adds no sequences to the sheet.
    if (!PartPmtManager::OffsetPartPmts(m_sheet->GetPartPmts().get(), instances.get(), offsetPlacements,
                                        offsetInstances))
        return EndMissing("a part file of the sheet's placements");
    CutSequenceManager::AutoSequence(offsetPlacements, offsetInstances, m_sheet->GetCutSeqs(), rects, topList.get(),
                                     topItems, outerGeoms, configData.get());

    // Without the finished flag the task still counts as running during the pause; the last report
    // sets it.
    ReportProgress(100, SheetTaskText::TranslateString(SheetTaskText::AllAssigned));
    m_sleep(FinalPause);
    ReportProgress(100, SheetTaskText::TranslateString(SheetTaskText::AutoSeqDone), 1);
}

} // namespace Quorvant
