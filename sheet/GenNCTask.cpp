/*
 * Produces the NC code of one sheet on a worker thread. Run loads the rules, the material and
 * later the machine, refuses parts with places too narrow to cut, plans the cut nodes and passes
 * them to an NCGenerator. Nodes and code are published separately under m_resultLock, the nodes
 * first, so other threads can fetch them through the getters while the run goes on. Missing data,
 * a refusal and a cancel each end the run early with a finishing report, and m_code is then left
 * as it was.
 */
#include "sheet/GenNCTask.h"

#include "cutfeature/NarrowMaterial.h"
#include "cutsequence/CutNodeManager.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ParamConfigLoader.h"
#include "machinelib/MacItemLoader.h"
#include "materiallib/MatLibLoader.h"
#include "part/Part.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/PartPlacement.h"
#include "postprocessor/NCGenerator.h"
#include "postprocessor/NCPartInfo.h"
#include "sheet/SheetTaskRun.h"
#include "sheet/SheetTaskText.h"
#include "utility/MessageSink.h"
#include "utility/TextOr.h"

#include <cinttypes>
#include <cstdio>
#include <set>
#include <thread>

namespace Quorvant {

GenNCTask::GenNCTask(SheetPtr sheet)
    : m_sheet(std::move(sheet)), m_sleep([](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); })
{
}

// The results are read through the other task's getters and so under its lock. The copy shares the
// same node list and code object.
GenNCTask::GenNCTask(const GenNCTask& other)
    : TaskEx(), m_sheet(other.m_sheet), m_sleep(other.m_sleep), m_cutNodes(other.GetCutNodeList()),
      m_code(other.GetNCCodeData())
{
}

GenNCTask& GenNCTask::operator=(const GenNCTask& other)
{
    // Self-assignment would change nothing.
    if (this == &other)
        return *this;
    // The other task's results are fetched before this task's lock is taken, so the two locks are
    // never held together and two tasks assigned to each other on different threads can't
    // deadlock.
    CutNodeListPtr nodes = other.GetCutNodeList();
    std::shared_ptr<NCCodeData> code = other.GetNCCodeData();
    m_sheet = other.m_sheet;
    m_sleep = other.m_sleep;
    std::lock_guard<std::mutex> lock(m_resultLock);
    m_cutNodes = std::move(nodes);
    m_code = std::move(code);
    return *this;
}

GenNCTask::~GenNCTask() = default;

CutNodeListPtr GenNCTask::GetCutNodeList() const
{
    // The worker may replace the pointer at the same moment, so it is copied under the lock. The
    // lock covers the pointer, not the list it points to.
    std::lock_guard<std::mutex> lock(m_resultLock);
    return m_cutNodes;
}

std::shared_ptr<NCCodeData> GenNCTask::GetNCCodeData() const
{
    std::lock_guard<std::mutex> lock(m_resultLock);
    return m_code;
}

// The property's items are read by position: material, thickness, height, width. With fewer than
// four the result carries just the sheet name and default values; Run refuses such a property
// before it gets here.
std::shared_ptr<SheetInfo> GenNCTask::BuildSheetInfo(const std::string& sheetName, const DataProperty& sizeProp)
{
    auto info = std::make_shared<SheetInfo>();
    info->strSheetname = sheetName;
    if (sizeProp.Count() < 4)
        return info;
    info->strMaterial = sizeProp.GetItem(0).GetValue().ToText();
    info->dThickness = sizeProp.GetItem(1).GetValue().ToDouble();
    info->dSheetHeight = sizeProp.GetItem(2).GetValue().ToDouble();
    info->dSheetWidth = sizeProp.GetItem(3).GetValue().ToDouble();
    return info;
}

// Returns the message for the first part that can't be cut, or an empty string when there is none.
// Later parts with the same trouble show up only after the first is put right.
std::string GenNCTask::NarrowPartOf(const PartPlacementList& placements, bool softwareOffset)
{
    std::set<const PartCamData*> seen;
    for (const PartPlacementPtr& p : placements) {
        const PartCamDataPtr camData = p ? p->GetCamData() : PartCamDataPtr();
        // Placements of one part can share their cam data, so each set is examined once: ten
        // copies on one set cost one search. Placements without cam data are passed over.
        if (!camData || !seen.insert(camData.get()).second)
            continue;
        std::vector<NarrowMaterial::Place> places = NarrowMaterial::Find(*camData);
        // Loops that can't be offset matter only when the software does the offsetting, and they
        // are looked for only if no narrow place was found.
        if (places.empty() && softwareOffset)
            places = PartPmtManager::FindUnoffsetLoops(*camData);
        if (places.empty())
            continue;
        const std::string name = p->GetPart() ? p->GetPart()->GetName() : std::string();
        return FillIn(TextOr(NarrowMaterial::NarrowNCText, NarrowMaterial::NarrowNCEnglish),
                      {"\"" + name + "\"", NarrowMaterial::Listing(places)});
    }
    return std::string();
}

// Run keeps the percentage in a local variable, so it is handed in to let the last report stay at
// the point reached.
void GenNCTask::EndMissing(double percent, const std::string& what)
{
    SheetTaskRun::ReportMissing(WarnMissingData, LogTaskName, what);
    ReportProgress(percent, SheetTaskText::TranslateString(SheetTaskText::TaskCanceled), 1);
}

void GenNCTask::Run()
{
    double percent = 0;
    ReportProgress(percent, SheetTaskText::TranslateString(SheetTaskText::LoadExpertData));
    if (!m_sheet)
        return EndMissing(percent, "the sheet");

    const SheetTaskRun run;
    const ParamConfigPtr config =
        run.ExpLib() ? ParamConfigLoader::LoadParamConfig(run.ExpLib(), m_sheet->GetParamConfigID()) : ParamConfigPtr();
    if (!config)
        return EndMissing(percent, "parameter configuration " + std::to_string(m_sheet->GetParamConfigID()));
    const auto seqRule =
        boost::dynamic_pointer_cast<CutSequenceGenerationRule>(config->GetItemByType(PARAMCONFIG_ITEM_SEQUENCE));
    // An item of another type casts to null and is treated like an absent one.
    const auto leadRule = boost::dynamic_pointer_cast<LeadAssignmentRule>(config->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    if (!seqRule || !leadRule)
        return EndMissing(percent, "a rule of parameter configuration " + std::to_string(config->GetID()));
    DataProperty sizeProp;
    // The count is checked after the load, in the same condition, because BuildSheetInfo needs all
    // four items.
    if (!run.MatLib() || MatLibLoader::GetMatSizeProp(run.MatLib(), m_sheet->GetMatSizeID(), sizeProp) != 1 ||
        sizeProp.Count() < 4)
        return EndMissing(percent, "material size " + std::to_string(m_sheet->GetMatSizeID()));

    percent += StepPercent;
    ReportProgress(percent, SheetTaskText::TranslateString(SheetTaskText::PreprocessSheet));
    // Tested before any path is planned, so a refused sheet leaves the earlier nodes and code in
    // place. The same text goes to the message box and, with the task's name before it, to the
    // event log.
    if (const std::string refused = NarrowPartOf(*m_sheet->GetPartPmts(), seqRule->IsSoftwareOffset() != 0); !refused.empty()) {
        MessageRequest box;
        box.text = refused;
        box.icon = MessageIcon::Error;
        MessageSink::Post(box);
        MessageSink::WriteEventLog(std::string(LogTaskName) + ": " + refused);
        ReportProgress(percent, SheetTaskText::TranslateString(SheetTaskText::TaskCanceled), 1);
        return;
    }
    const std::shared_ptr<PartInfoList> partInfo = NCPartInfo::Build(*m_sheet->GetPartPmts());
    const std::shared_ptr<SheetInfo> sheetInfo = BuildSheetInfo(m_sheet->GetName(), sizeProp);

    percent += StepPercent;
    ReportProgress(percent, SheetTaskText::TranslateString(SheetTaskText::GenCutPath));
    // The sheet is a rectangle with one corner at the origin, and the rule picks the corner where
    // the first move starts.
    const Point2D start = Rect2D(0, sheetInfo->dSheetHeight, 0, sheetInfo->dSheetWidth).GetCornerPt(seqRule->GetStartCorner());
    // The tail returns the head to the origin: that move is planned round the cut parts too.
    const IMaterialSizePtr size = MatLibLoader::LoadMatSize(run.MatLib(), m_sheet->GetMatSizeID());
    CutNodeListPtr nodes = CutNodeManager::CutSequences2CutNodes_4_simulate(
        start, *m_sheet->GetPartPmts(), *m_sheet->GetPartInsts(), m_sheet->GetCutSeqs(), *leadRule, *seqRule, size.get(),
        Point2D(0, 0));
    {
        // Published before the code is made, so the nodes remain available when the run is
        // canceled later or the machine is missing. The lock is held just for the assignment, not
        // for the planning above.
        std::lock_guard<std::mutex> lock(m_resultLock);
        m_cutNodes = nodes;
    }

    bool canceled = false;
    const double next = percent + StepPercent;
    // The cancel flag is read and the next state written in one callback on the same progress
    // data, so a canceled task is marked finished instead of moving on to the next step.
    Report([&](ProgressData& data) {
        canceled = data.IsCanceled() != 0;
        if (canceled) {
            data.IsFinished(1);
            data.SetSubTask(SheetTaskText::TranslateString(SheetTaskText::TaskCanceled));
        } else {
            data.SetTaskPercent(next);
            data.SetSubTask(SheetTaskText::TranslateString(SheetTaskText::GenNcTitle));
        }
    });
    // The test stands out here because a return inside the callback would leave only the callback.
    if (canceled)
        return;
    percent = next;

    // The configuration doesn't name its machine; the id is looked up through the library item
    // that is its parent. The expert library connection can't be null here, since the
    // configuration was loaded through it.
    const int64_t machineID = ExpLibItemLoader::GetMacIDByExpLibItem(run.ExpLib(), config->GetParentID());
    const MachineItemPtr machine = run.MacLib() ? MacItemLoader::LoadMacItem(run.MacLib(), machineID) : MachineItemPtr();
    if (!machine)
        return EndMissing(percent, "machine " + std::to_string(machineID));
    std::shared_ptr<NCCodeData> code;
    bool stopped = false;
    {
        // Cancel stops the driver's running call; the limit of each call is the product option's.
        NCGenerator generator(partInfo, sheetInfo, config, machine, [this] { return IsCancelRequested(); });
        // GenerateNC asks the callback above whether to stop. IsCanceled is read before the
        // generator goes out of scope, which happens before the code is published.
        code = generator.GenerateNC(nodes);
        stopped = generator.IsCanceled();
    }
    // The second test catches a cancel that arrived after the generator had finished. The code is
    // then thrown away, but the nodes published earlier stay.
    if (stopped || IsCancelRequested()) {
        MessageSink::WriteEventLog(std::string(LogTaskName) + ": canceled; no NC code was made.");
        ReportProgress(percent, SheetTaskText::TranslateString(SheetTaskText::TaskCanceled), 1);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_resultLock);
        m_code = code;
    }

    // The code is stored before this report, so whoever sees 100 percent can already fetch it. The
    // finished flag follows after the pause, with the same text.
    ReportProgress(100, SheetTaskText::TranslateString(SheetTaskText::GenNcDone));
    m_sleep(FinalPause);
    ReportProgress(100, SheetTaskText::TranslateString(SheetTaskText::GenNcDone), 1);
}

} // namespace Quorvant
