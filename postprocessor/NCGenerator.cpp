#include "postprocessor/NCGenerator.h"

#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/ResetInstructionNode.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "expertlib/NcGenerationRule.h"
#include "machinelib/MacLibText.h"
#include "options/QVOptionInfo.h"
#include "postprocessor/NCGenText.h"
#include "utility/DataHelper.h"
#include "utility/MessageSink.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace Quorvant {

namespace {

PtParam ToPt(const Point2D& p) { return PtParam{p.X(), p.Y()}; }

// One value into the four value lists: its own list gets it, the other three a filler.
template <class Lists>
void AppendValue(Lists& lists, int uniqueID, tagBasicDataType type, const Variant& value)
{
    lists.iDataTypeList.push_back(type);
    lists.iUniqueIDList.push_back(uniqueID);
    lists.strValList.push_back(type == BDT_STRING ? value.ToText() : std::string());
    lists.iValList.push_back(type == BDT_INT ? value.ToInt32() : 0);
    lists.bValList.push_back(type == BDT_BOOL ? static_cast<int32_t>(value.ToBoolValue()) : 0);
    lists.dValList.push_back(type == BDT_DOUBLE ? value.ToDouble() : 0.0);
}

std::string FirstAndLastLine(const std::string& text)
{
    const size_t first = text.find('\n');
    if (first == std::string::npos)
        return text;
    const size_t last = text.rfind('\n');
    return text.substr(0, first) + " ... " + text.substr(last + 1);
}

} // namespace

NCGenerator::NCGenerator(const std::shared_ptr<PartInfoList>& parts, const std::shared_ptr<SheetInfo>& sheet,
                         const ParamConfigPtr& config, const MachineItemPtr& machine, DriverFacade::CancelCheck cancel)
    : m_pNCContainer(std::make_shared<NCContainer>()), m_pNCSimItemList(std::make_shared<NCSimItemList>()),
      m_pDriverFacade(std::make_shared<DriverFacade>())
{
    m_pNCContainer->Init();
    const boost::shared_ptr<ProductParam> product = QVOptionInfo::GetInstance()->GetProductParam();
    const int limit = product ? product->GetDriverCallLimit() : OptionDefaults::kDriverCallLimit;
    m_pDriverFacade->SetCallLimit(std::chrono::seconds(std::max(limit, 1)));
    m_pDriverFacade->SetCancelCheck(std::move(cancel));
    const MachineParamPtr param = machine ? machine->GetMacParam() : MachineParamPtr();
    m_pDriverFacade->LoadDriver(param ? param->GetDriverData() : DriverDataPtr());
    auto machineInfo = std::make_shared<MachineInfo>();
    RET_INFO ret;
    const std::shared_ptr<NCConfigItemList> ncValues = BuildNCConfigItemList(config);
    // The length unit of every length the driver receives, after the configuration's values.
    AppendValue(*ncValues, LengthUnitUniqueID, BDT_INT,
                Variant(static_cast<int32_t>(product ? product->GetLengthUnit() : OptionDefaults::kLengthUnit)));
    m_pDriverFacade->InitDriver(parts, sheet, machineInfo, ncValues, NCContainer::CanCount, ret);
    m_pCondTypeList = machine ? machine->GetCondTypeList() : ConditionTypeListPtr();
    m_codePage = param ? param->GetNCCodePage() : NCEncoding::Utf8;
}

NCGenerator::~NCGenerator()
{
    // The host of the last copy ends the interpreter before the rest goes.
    m_pDriverFacade.reset();
    m_pCondTypeList.reset();
    m_pNCSimItemList.reset();
    m_pNCContainer.reset();
}

std::shared_ptr<NCConfigItemList> NCGenerator::BuildNCConfigItemList(const ParamConfigPtr& config)
{
    auto list = std::make_shared<NCConfigItemList>();
    if (!config)
        return list;
    auto rule = boost::dynamic_pointer_cast<NcGenerationRule>(config->GetItemByType(PARAMCONFIG_ITEM_NC));
    if (!rule || !rule->GetNCConfigVal())
        return list;
    for (const NCConfigValPtr& value : *rule->GetNCConfigVal()) {
        const NCConfigTypePtr type = value ? value->GetNCConfigType() : NCConfigTypePtr();
        if (!type)
            continue;
        AppendValue(*list, type->GetUniqueID(), type->GetNCConfigDataType(), value->GetNCConfigVal());
    }
    return list;
}

std::shared_ptr<CondInfoList> NCGenerator::BuildCondInfoList(const ConditionNodeListPtr& conditions) const
{
    auto list = std::make_shared<CondInfoList>();
    if (!conditions)
        return list;
    for (const ConditionNodePtr& node : *conditions) {
        const ConditionTypePtr type = m_pCondTypeList ? m_pCondTypeList->GetItemByID(node->GetCondTypeID()) : ConditionTypePtr();
        if (!type)
            continue;
        AppendValue(*list, type->GetUniqueID(), type->GetCondDataType(),
                    DataHelper::ConvertStrToVar(node->GetCondVal(), type->GetCondDataType()));
    }
    return list;
}

std::shared_ptr<NCCodeData> NCGenerator::GenerateNC(const CutNodeListPtr& cutNodes)
{
    auto data = std::make_shared<NCCodeData>();
    RET_INFO ret;
    const auto running = [this] { return m_pDriverFacade->GetStop() == DriverFacade::Stop::None; };
    bool going = running() && AddSection(m_pDriverFacade->OutputHeader(ret), "OutputHeader", {});
    if (cutNodes) {
        for (size_t i = 0; going && running() && i < cutNodes->size(); ++i) {
            const ICutNodePtr& node = (*cutNodes)[i];
            if (!node)
                continue;
            const DriverCallSite site{static_cast<int>(i), node->GetCutNodeType()};
            if (NCSectionPtr section = GenCutNodeNC(node, site))
                going = AddSection(section, "cut node", site);
        }
    }
    if (going && running())
        AddSection(m_pDriverFacade->OutputTail(ret), "OutputTail", {});
    data->SetNCRowList(m_pNCContainer->GetNCRowList());
    data->SetNCSimItemList(m_pNCSimItemList);
    data->SetDriverErrors(m_pDriverFacade->GetErrors());
    data->SetNCCodePage(m_codePage);
    if (!data->IsComplete() && !IsCanceled())
        ShowDriverErrors();
    return data;
}

bool NCGenerator::IsCanceled() const { return m_pDriverFacade->GetStop() == DriverFacade::Stop::Canceled; }

bool NCGenerator::AddSection(const NCSectionPtr& section, const char* method, DriverCallSite site)
{
    const NCContainer::Result result = m_pNCContainer->AddSection(section);
    if (result.ok)
        return true;
    m_pDriverFacade->RecordError({method, site.nodeIndex, site.nodeKind,
                                  "The driver's row " + std::to_string(result.row) + " cannot be placed: " + result.reason +
                                      " The NC generation ends here."});
    return false;
}

NCSectionPtr NCGenerator::GenCutNodeNC(const ICutNodePtr& node, DriverCallSite site)
{
    switch (node->GetCutNodeType()) {
    case CUTNODE_SELECT_TOOL: return GenSelectToolNC(dynamic_cast<const SelectToolNode&>(*node), site);
    case CUTNODE_LOOP_INFO: return GenNC_of_loopInfo(dynamic_cast<const LoopInfo_of_seq&>(*node), site);
    case CUTNODE_CUT_LINE: return GenCutLineNC(dynamic_cast<const CutLineNode&>(*node), site);
    case CUTNODE_CUT_ARC: return GenCutArcNC(dynamic_cast<const CutArcNode&>(*node), site);
    case CUTNODE_DO_PIERCE: return GenDoPierceNC(dynamic_cast<const DoPierceNode&>(*node), site);
    case CUTNODE_UN_PIERCE: return GenUnPierceNC(dynamic_cast<const UnPierceNode&>(*node), site);
    case CUTNODE_TRACE_LINE: return GenTraceLineNC(dynamic_cast<const TraceLineNode&>(*node), site);
    case CUTNODE_RESET_INSTRUCTION: return GenResetInstructionNC(site);
    }
    return NCSectionPtr();
}

NCSectionPtr NCGenerator::GenSelectToolNC(const SelectToolNode& node, DriverCallSite site)
{
    auto tool = std::make_shared<ToolInfo>();
    tool->strToolName = node.GetToolName();
    tool->dToolSize = node.GetToolWidth();
    const ConditionNodeListPtr conditions = node.GetCondNodeList();
    auto byCategory = [&](tagCondCategoryType category) {
        return BuildCondInfoList(conditions ? conditions->GetByCategoryType(m_pCondTypeList, category) : ConditionNodeListPtr());
    };
    if (conditions)
        for (const ConditionNodePtr& c : *conditions)
            if (!m_pCondTypeList || !m_pCondTypeList->GetItemByID(c->GetCondTypeID()))
                MessageSink::WriteEventLog("NC generation: the machine has no condition type " +
                                           std::to_string(c->GetCondTypeID()) + "; its value is left out.");
    RET_INFO ret;
    return m_pDriverFacade->OutputSelectTool(tool, byCategory(COND_CATEGORY_DO_PIERCE), byCategory(COND_CATEGORY_UN_PIERCE),
                                             byCategory(COND_CATEGORY_CUT), ret, site);
}

NCSectionPtr NCGenerator::GenNC_of_loopInfo(const LoopInfo_of_seq& node, DriverCallSite site)
{
    auto loop = std::make_shared<SeqLoopInfo>();
    loop->iBoundaryLoop = node.IsBoundaryLoop();
    if (const IntegerListPtr ids = node.GetPartIDs()) {
        for (int64_t id : *ids) {
            char text[32];
            std::snprintf(text, sizeof text, "%" PRId64, id);
            loop->strPartIDList.emplace_back(text);
        }
    }
    loop->iSequenceType = node.GetSequenceType();
    loop->strCommonCutGroupName = node.GetCommonCutGroupName();
    RET_INFO ret;
    return m_pDriverFacade->OutputSeqLoopInfo(loop, ret, site);
}

NCSectionPtr NCGenerator::GenDoPierceNC(const DoPierceNode& node, DriverCallSite site)
{
    RET_INFO ret;
    return m_pDriverFacade->OutputDoPierce(ToPt(node.GetDoPiercePt()), node.GetCutSide(), node.IsRealPierce(),
                                           node.IsDropHead(), node.IsStartFlyCut(), ret, site);
}

NCSectionPtr NCGenerator::GenUnPierceNC(const UnPierceNode& node, DriverCallSite site)
{
    RET_INFO ret;
    return m_pDriverFacade->OutputUnPierce(ToPt(node.GetUnPiercePt()), node.IsRaiseHead(), node.IsEndFlyCut(), ret, site);
}

NCSectionPtr NCGenerator::GenTraceLineNC(const TraceLineNode& node, DriverCallSite site)
{
    RET_INFO ret;
    const boost::shared_ptr<Line2D>& line = node.GetLine();
    const Point2D start = line ? line->GetStartPoint() : Point2D();
    const Point2D end = line ? line->GetEndPoint() : Point2D();
    NCSectionPtr section = m_pDriverFacade->OutputTraceLine(ToPt(start), ToPt(end), ret, site);
    InitSimData(node, section);
    return section;
}

NCSectionPtr NCGenerator::GenCutLineNC(const CutLineNode& node, DriverCallSite site)
{
    if (!node.GetLine())
        return NCSectionPtr(); // a move without geometry has nothing to cut
    RET_INFO ret;
    const Line2D& line = *node.GetLine();
    NCSectionPtr section = m_pDriverFacade->OutputCutLine(ToPt(line.GetStartPoint()), ToPt(line.GetEndPoint()),
                                                          node.IsShutDown(), node.IsCutLead(), ret, site);
    InitSimData(node, section);
    return section;
}

NCSectionPtr NCGenerator::GenCutArcNC(const CutArcNode& node, DriverCallSite site)
{
    if (!node.GetArc())
        return NCSectionPtr();
    const Arc2D& arc = *node.GetArc();
    auto info = std::make_shared<ArcInfo>();
    info->centerPt = ToPt(arc.GetCenterPoint());
    info->startPt = ToPt(arc.GetStartPoint());
    info->endPt = ToPt(arc.GetEndPoint());
    const double dx = arc.GetStartPoint().X() - arc.GetCenterPoint().X();
    const double dy = arc.GetStartPoint().Y() - arc.GetCenterPoint().Y();
    info->dRadius = std::hypot(dx, dy);
    info->dStartAngle = std::atan2(dy, dx);
    info->dSweepAngle = arc.GetSweepAngle();
    RET_INFO ret;
    NCSectionPtr section = m_pDriverFacade->OutputCutArc(info, node.IsShutDown(), node.IsCutLead(), ret, site);
    InitSimData(node, section);
    return section;
}

NCSectionPtr NCGenerator::GenResetInstructionNC(DriverCallSite site)
{
    RET_INFO ret;
    return m_pDriverFacade->OutputResetInstruction(ret, site);
}

void NCGenerator::InitSimData(const ICutNode& node, const NCSectionPtr& section)
{
    auto rows = std::make_shared<const NCSimItem::RowIDs>(section->iNCRowIDList.begin(), section->iNCRowIDList.end());
    m_pNCSimItemList->Add(std::make_shared<NCSimItem>(node, std::move(rows)));
}

void NCGenerator::ShowDriverErrors() const
{
    const auto& errors = m_pDriverFacade->GetErrors().GetErrors();
    // Per method, in the order of its first failure: how often, and the first message.
    struct Line {
        std::string method;
        int count = 0;
        std::string first;
    };
    std::vector<Line> lines;
    for (const DriverError& e : errors) {
        auto it = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.method == e.method; });
        if (it == lines.end()) {
            lines.push_back({e.method, 0, FirstAndLastLine(e.text)});
            it = lines.end() - 1;
        }
        ++it->count;
    }
    std::string text = NCGenText::Format(NCGenText::DriverFailed, {m_pDriverFacade->GetPackageName()});
    for (const Line& l : lines) {
        const bool missingReset = l.method == "OutputResetInstruction";
        text += "\n" + NCGenText::Format(NCGenText::MethodFailed, {l.method, std::to_string(l.count),
                                                                   missingReset ? DriverFacade::ResetMissingText : l.first});
    }
    text += "\n" + NCGenText::TranslateString(NCGenText::CodeIncomplete);
    MessageSink::Post({text, MacLibText::TranslateString(MacLibText::ProductTitle), MessageIcon::Warning, MessageButtons::Ok});
}

} // namespace Quorvant
