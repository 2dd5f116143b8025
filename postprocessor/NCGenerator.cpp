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
#include "machinelib/DriverPackage.h"
#include "machinelib/MacLibText.h"
#include "options/QVOptionInfo.h"
#include "postprocessor/DriverHost.h"
#include "postprocessor/DriverHostWire.h"
#include "postprocessor/NCGenText.h"
#include "utility/DataHelper.h"
#include "utility/MessageSink.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quorvant {

namespace {

PtParam ToPt(const Point2D& p) { return PtParam{p.X(), p.Y()}; }

// The nodes of a path lie apart on the heap, and a pass over them waits for each one's memory
// in turn: a pass asks for a node's first two cache lines (its type, its geometry's pointer)
// this many nodes before it reads them.
constexpr size_t NodePrefetchDistance = 8;

void PrefetchNode(const CutNodeList& nodes, size_t i)
{
    if (i < nodes.size()) {
        if (const ICutNode* node = nodes[i].get()) {
            __builtin_prefetch(node);
            __builtin_prefetch(reinterpret_cast<const char*>(node) + 64);
        }
    }
}

// A node's line or arc lies apart from the node too: a pass that reads the geometry asks for
// it once the node itself has come (PrefetchNode, further ahead).
constexpr size_t GeometryPrefetchDistance = 4;

void PrefetchGeometry(const CutNodeList& nodes, size_t i)
{
    if (i >= nodes.size())
        return;
    const ICutNode* node = nodes[i].get();
    if (node == nullptr)
        return;
    const void* geometry = nullptr;
    switch (node->GetCutNodeType()) {
    case CUTNODE_TRACE_LINE: geometry = static_cast<const TraceLineNode*>(node)->GetLine().get(); break;
    case CUTNODE_CUT_LINE: geometry = static_cast<const CutLineNode*>(node)->GetLine().get(); break;
    case CUTNODE_CUT_ARC: geometry = static_cast<const CutArcNode*>(node)->GetArc().get(); break;
    default: return;
    }
    if (geometry != nullptr) {
        __builtin_prefetch(geometry);
        __builtin_prefetch(static_cast<const char*>(geometry) + 64);
    }
}

// How far an arc's start may lie from where the head stands: the NC's own rounding (three
// decimals) twice. A driver writes an arc from the head with the
// centre relative to the arc's start, so an arc begun elsewhere is another arc, whose radius
// differs between its ends by that distance.
constexpr double ArcRadiusTolerance = 0.002;

// Where the head stands after the node, when the node moves it.
bool HeadAfter(const ICutNode& node, Point2D& at)
{
    switch (node.GetCutNodeType()) {
    case CUTNODE_TRACE_LINE:
        if (const auto& line = static_cast<const TraceLineNode&>(node).GetLine()) {
            at = line->GetEndPoint();
            return true;
        }
        return false;
    case CUTNODE_CUT_LINE:
        if (const auto& line = static_cast<const CutLineNode&>(node).GetLine()) {
            at = line->GetEndPoint();
            return true;
        }
        return false;
    case CUTNODE_CUT_ARC:
        if (const auto& arc = static_cast<const CutArcNode&>(node).GetArc()) {
            at = arc->GetEndPoint();
            return true;
        }
        return false;
    case CUTNODE_DO_PIERCE: at = static_cast<const DoPierceNode&>(node).GetDoPiercePt(); return true;
    case CUTNODE_UN_PIERCE: at = static_cast<const UnPierceNode&>(node).GetUnPiercePt(); return true;
    default: return false;
    }
}

std::string Xy(const Point2D& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f)", p.X(), p.Y());
    return text;
}

// Why the arc cannot be written from the head (empty when it can): it begins away from where
// the head stands, so the machine would run an arc whose radius differs between its ends by
// about that distance.
std::string ArcFault(const Arc2D& arc, const Point2D& head)
{
    const double away = head.DistanceTo(arc.GetStartPoint());
    if (away <= ArcRadiusTolerance)
        return std::string();
    char text[200];
    std::snprintf(text, sizeof text, "it begins at %s, %.3f away from %s where the cut before ends",
                  Xy(arc.GetStartPoint()).c_str(), away, Xy(head).c_str());
    return text;
}

// Follows the head along a path and finds the first cut arc that the machine would run as
// another arc: the error that ends the generation there, or nothing.
class ArcWatch {
public:
    std::optional<DriverError> Before(const ICutNode& node, size_t index) const
    {
        if (node.GetCutNodeType() != CUTNODE_CUT_ARC || !m_known)
            return std::nullopt;
        const auto& arc = static_cast<const CutArcNode&>(node).GetArc();
        if (!arc)
            return std::nullopt;
        const std::string why = ArcFault(*arc, m_head);
        if (why.empty())
            return std::nullopt;
        return DriverError{"NC generation", static_cast<int>(index), node.GetCutNodeType(),
                           "The arc of cut node " + std::to_string(index) + " to " + Xy(arc->GetEndPoint()) +
                               " cannot be written: " + why + ". The NC generation ends here."};
    }
    void After(const ICutNode& node) { m_known = HeadAfter(node, m_head) || m_known; }

private:
    Point2D m_head;
    bool m_known = false;
};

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

// What the host's answer takes a node in the common case (a row's head and a text of about
// 30 bytes).
constexpr size_t ExpectedRowBytes = 48;
// The row ids a drawn node gets, about, to reserve their buffer once.
constexpr size_t ExpectedIdsPerNode = 4;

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
      m_pDriverFacade(std::make_shared<DriverFacade>()), m_parts(parts), m_sheet(sheet), m_cancel(std::move(cancel)),
      m_simRows(std::make_shared<SimRows>()), m_stop(std::make_shared<DriverFacade::Stop>(DriverFacade::Stop::None)),
      m_initialized(std::make_shared<bool>(false))
{
    m_pNCContainer->Init();
    const boost::shared_ptr<ProductParam> product = QVOptionInfo::GetInstance()->GetProductParam();
    const int limit = product ? product->GetDriverCallLimit() : OptionDefaults::kDriverCallLimit;
    m_callLimit = std::chrono::seconds(std::max(limit, 1));
    const MachineParamPtr param = machine ? machine->GetMacParam() : MachineParamPtr();
    m_driver = param ? param->GetDriverData() : DriverDataPtr();
    m_ncValues = BuildNCConfigItemList(config);
    // The length unit of every length the driver receives, after the configuration's values.
    AppendValue(*m_ncValues, LengthUnitUniqueID, BDT_INT,
                Variant(static_cast<int32_t>(product ? product->GetLengthUnit() : OptionDefaults::kLengthUnit)));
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
    // A run through the host looks at the condition types as it records the calls.
    m_typesLogged = !cutNodes;
    if (!m_typesLogged && (*m_stop != DriverFacade::Stop::None || !m_driver)) {
        std::vector<int64_t> known;
        LogMissingConditionTypes(*cutNodes, 0, known);
        m_typesLogged = true;
    }
    if (*m_stop == DriverFacade::Stop::None) {
        if (m_driver) {
            RunDriverHost(cutNodes);
        } else {
            // Nothing of a driver runs: the host records why, and every call yields an empty
            // section.
            if (!*m_initialized)
                m_pDriverFacade->LoadDriver(m_driver);
            RunDriver(cutNodes);
            *m_stop = m_pDriverFacade->GetStop();
        }
    }
    if (cutNodes)
        AddSimItems(cutNodes, *m_simRows);
    m_simRows->clear();
    data->SetNCRowList(m_pNCContainer->GetNCRowList());
    data->SetNCSimItemList(m_pNCSimItemList);
    data->SetDriverErrors(m_pDriverFacade->GetErrors());
    data->SetNCCodePage(m_codePage);
    if (!data->IsComplete() && !IsCanceled())
        ShowDriverErrors();
    return data;
}

void NCGenerator::RunDriver(const CutNodeListPtr& cutNodes)
{
    m_toolLists.clear();
    RET_INFO ret;
    if (!*m_initialized) {
        *m_initialized = true;
        m_pDriverFacade->InitDriver(m_parts, m_sheet, std::make_shared<MachineInfo>(), m_ncValues, NCContainer::CanCount,
                                    ret);
    }
    const auto running = [this] { return m_pDriverFacade->GetStop() == DriverFacade::Stop::None; };
    bool going = running() && AddSection(m_pDriverFacade->OutputHeader(ret), "OutputHeader", {});
    if (cutNodes) {
        ArcWatch arcs;
        for (size_t i = 0; going && running() && i < cutNodes->size(); ++i) {
            PrefetchNode(*cutNodes, i + NodePrefetchDistance);
            PrefetchGeometry(*cutNodes, i + GeometryPrefetchDistance);
            const ICutNodePtr& node = (*cutNodes)[i];
            if (!node)
                continue;
            const DriverCallSite site{static_cast<int>(i), node->GetCutNodeType()};
            // An arc that the machine would run as another arc is not written.
            if (std::optional<DriverError> fault = arcs.Before(*node, i)) {
                m_pDriverFacade->RecordError(*fault);
                going = false;
                break;
            }
            if (NCSectionPtr section = GenCutNodeNC(node, site))
                going = AddSection(section, "cut node", site);
            arcs.After(*node);
        }
    }
    if (going && running())
        AddSection(m_pDriverFacade->OutputTail(ret), "OutputTail", {});
}

void NCGenerator::LogMissingConditionTypes(const SelectToolNode& tool, std::vector<int64_t>& known) const
{
    // The tools of a sheet name the same few condition types again and again: each is looked
    // up in the machine's list once.
    if (const ConditionNodeListPtr& conditions = tool.GetCondNodeList())
        for (const ConditionNodePtr& c : *conditions) {
            const int64_t type = c->GetCondTypeID();
            if (std::find(known.begin(), known.end(), type) != known.end())
                continue;
            if (m_pCondTypeList && m_pCondTypeList->GetItemByID(type))
                known.push_back(type);
            else
                MessageSink::WriteEventLog("NC generation: the machine has no condition type " + std::to_string(type) +
                                           "; its value is left out.");
        }
}

void NCGenerator::LogMissingConditionTypes(const CutNodeList& cutNodes, size_t first, std::vector<int64_t>& known) const
{
    for (size_t i = first; i < cutNodes.size(); ++i) {
        PrefetchNode(cutNodes, i + NodePrefetchDistance);
        const ICutNodePtr& node = cutNodes[i];
        if (node && node->GetCutNodeType() == CUTNODE_SELECT_TOOL)
            LogMissingConditionTypes(static_cast<const SelectToolNode&>(*node), known);
    }
}

void NCGenerator::AddSimItems(const CutNodeListPtr& list, SimRows& rows)
{
    const CutNodeList& cutNodes = *list;
    // An item shares its node through the path: the path is made for this generation and
    // nothing changes it or its nodes afterwards (the NC pane draws them, the task keeps the
    // path for the simulation), so an item keeps the path, and with it the node, without a
    // share of each node. The items of a run are made in one block that each of them keeps.
    auto items = std::make_shared<std::vector<NCSimItem>>();
    items->reserve(rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        if (k + NodePrefetchDistance < rows.size() && rows[k + NodePrefetchDistance].index >= 0)
            PrefetchNode(cutNodes, static_cast<size_t>(rows[k + NodePrefetchDistance].index));
        SimRow& row = rows[k];
        const int index = row.index;
        if (index >= 0 && static_cast<size_t>(index) < cutNodes.size() && cutNodes[static_cast<size_t>(index)])
            items->emplace_back(IDataPtr(list, cutNodes[static_cast<size_t>(index)].get()), row.ids, std::move(row.owner));
    }
    m_pNCSimItemList->Reserve(m_pNCSimItemList->Size() + items->size());
    for (NCSimItem& item : *items)
        m_pNCSimItemList->Add(NCSimItemPtr(items, &item));
}

std::string NCGenerator::RecordCalls(const CutNodeListPtr& cutNodes, std::string room)
{
    // The calls of the nodes, recorded here and made by the host, after the values of
    // "InitDriver".
    WireWriter job;
    room.clear();
    job.Bytes() = std::move(room);
    job.OpenFrame();
    job.Mark(WireMark::JobStart);
    job.Int64(m_callLimit.count());
    Wire::Put(job, m_parts ? *m_parts : PartInfoList());
    Wire::Put(job, m_sheet ? *m_sheet : SheetInfo());
    Wire::Put(job, m_ncValues ? *m_ncValues : NCConfigItemList());
    job.Bytes().reserve(job.Bytes().size() + (cutNodes ? cutNodes->size() * ExpectedRowBytes : 0));
    m_recording = true;
    m_pDriverFacade->SetRecorder(&job);
    m_toolLists.clear();
    if (cutNodes) {
        // The calls end before an arc that the machine would run as another arc, as they do
        // when the driver runs here; the tools' condition types are looked at on the way, and
        // those of the tools after such an arc after it.
        const bool logTypes = !m_typesLogged;
        m_typesLogged = true;
        std::vector<int64_t> known;
        ArcWatch arcs;
        for (size_t i = 0; i < cutNodes->size(); ++i) {
            PrefetchNode(*cutNodes, i + NodePrefetchDistance);
            PrefetchGeometry(*cutNodes, i + GeometryPrefetchDistance);
            const ICutNodePtr& node = (*cutNodes)[i];
            if (!node)
                continue;
            if (logTypes && node->GetCutNodeType() == CUTNODE_SELECT_TOOL)
                LogMissingConditionTypes(static_cast<const SelectToolNode&>(*node), known);
            if (std::optional<DriverError> fault = arcs.Before(*node, i)) {
                m_pDriverFacade->RecordError(*fault);
                if (logTypes)
                    LogMissingConditionTypes(*cutNodes, i + 1, known);
                break;
            }
            GenCutNodeNC(node, {static_cast<int>(i), node->GetCutNodeType()});
            arcs.After(*node);
        }
    }
    m_pDriverFacade->SetRecorder(nullptr);
    m_recording = false;
    job.CloseFrame();
    return std::move(job.Bytes());
}

void NCGenerator::RunDriverHost(const CutNodeListPtr& cutNodes, bool mayRetry)
{
    const std::string package = m_driver->GetDriName();
    std::string why;
    std::unique_ptr<DriverHost> host = DriverHost::Take(*m_driver, DriverPackage::SizeLimit(), why);
    if (!host && !m_typesLogged) {
        std::vector<int64_t> known;
        LogMissingConditionTypes(*cutNodes, 0, known);
        m_typesLogged = true;
    }
    if (!host) {
        m_pDriverFacade->RecordError({"LoadDriver", -1, -1, "The driver package \"" + package + "\" cannot be run: " + why});
        return;
    }
    // A warm host has nothing else to be sent: the calls are recorded into its block and go
    // as they are.
    const size_t jobAt = host->Outgoing().size();
    if (host->Outgoing().empty())
        host->Outgoing() = RecordCalls(cutNodes, std::move(host->Outgoing()));
    else
        host->Outgoing() += RecordCalls(cutNodes);
    {
        // A job that fits in the area shared with the host goes there; the socket carries
        // its length alone.
        std::string& job = host->Outgoing();
        const size_t size = job.size() - jobAt - WireWriter::FrameHead;
        if (size <= host->AreaBytes()) {
            std::memcpy(host->JobArea(), job.data() + jobAt + WireWriter::FrameHead, size);
            const uint64_t head = size | DriverHost::InArea;
            std::memcpy(job.data() + jobAt, &head, sizeof head);
            job.resize(jobAt + WireWriter::FrameHead);
        }
    }

    DriverCallCell* cell = host->Cell();
    cell->cancel.store(0);
    std::string& outgoing = host->Outgoing();
    size_t sent = 0;
    std::string& result = host->Incoming();
    result.clear();
    result.reserve(cutNodes ? cutNodes->size() * ExpectedRowBytes : 0);
    DriverFacade::Stop ended = DriverFacade::Stop::None;
    int64_t cancelAt = 0;
    const int64_t grace = std::chrono::duration_cast<std::chrono::nanoseconds>(StopGrace).count();
    const int64_t limit = std::chrono::duration_cast<std::chrono::nanoseconds>(m_callLimit).count();
    const int64_t startStep = cell->step.load();
    int64_t seenStep = startStep;
    int64_t seenAt = DriverCallCell::Now();
    std::vector<char> buffer(1 << 16);
    bool whole = false, lost = false;
    const int fd = host->Socket();
    const auto wholeResult = [&] {
        uint64_t size = 0;
        if (result.size() < sizeof size)
            return false;
        std::memcpy(&size, result.data(), sizeof size);
        // An answer in the shared area: its length is all the socket carries.
        return (size & DriverHost::InArea) != 0 || result.size() - sizeof size >= size;
    };
    while (!whole && !lost) {
        pollfd ready{fd, static_cast<short>(POLLIN | (sent < outgoing.size() ? POLLOUT : 0)), 0};
        const int n = poll(&ready, 1, static_cast<int>(DriverFacade::CancelPoll.count()));
        if (n > 0 && (ready.revents & POLLOUT) && sent < outgoing.size()) {
            const ssize_t put = send(fd, outgoing.data() + sent, outgoing.size() - sent, MSG_NOSIGNAL);
            if (put > 0)
                sent += static_cast<size_t>(put);
            else if (put < 0 && errno != EAGAIN && errno != EINTR)
                lost = true; // the host is gone
        }
        if (n > 0 && (ready.revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t got = recv(fd, buffer.data(), buffer.size(), 0);
            if (got > 0) {
                result.append(buffer.data(), static_cast<size_t>(got));
                whole = wholeResult();
                continue;
            }
            if (got == 0 || (errno != EINTR && errno != EAGAIN))
                lost = true; // the end of the host's output
        }
        if (lost || host->HasEnded()) {
            lost = true;
            break;
        }
        const int64_t now = DriverCallCell::Now();
        if (cell->cancel.load() == 0 && m_cancel && m_cancel()) {
            cell->cancel.store(1);
            cancelAt = now;
        }
        // A step is timed from when this loop first saw it (at most one interval after it
        // began): the host is never ended before its step has run the limit and the grace.
        const int64_t step = cell->step.load();
        if (step != seenStep) {
            seenStep = step;
            seenAt = now;
        }
        if (cell->cancel.load() != 0 && now > cancelAt + grace)
            ended = DriverFacade::Stop::Canceled;
        else if (now > seenAt + limit + grace)
            ended = DriverFacade::Stop::TimedOut;
        if (ended != DriverFacade::Stop::None)
            break;
    }
    outgoing.clear();
    const int method = cell->method.load();
    const int nodeIndex = method >= 0 ? cell->nodeIndex.load() : -1;
    const int nodeKind = method >= 0 ? cell->nodeKind.load() : -1;
    const bool loaded = cell->loaded.load() != 0;

    if (ended != DriverFacade::Stop::None) {
        host.reset(); // its process group ends
        *m_stop = ended;
        const std::string name = method >= 0 ? DriverFacade::MethodName(method) : loaded ? "NC generation" : "LoadDriver";
        const std::string what = method >= 0 ? "The driver's method \"" + name + "\"" : loaded ? "The NC generation" : "Loading the driver";
        const std::string reason = ended == DriverFacade::Stop::Canceled
                                       ? " was canceled"
                                       : " did not end within its time limit of " + std::to_string(m_callLimit.count()) +
                                             " ms and was stopped";
        m_pDriverFacade->RecordError({name, nodeIndex, nodeKind,
                                      what + reason + ": it did not come back from compiled code, which cannot be "
                                                      "interrupted, so the driver's process was ended. The rows of this "
                                                      "run are lost."});
        return;
    }
    if (!whole) {
        if (mayRetry && host->IsWarm() && cell->step.load() == startStep) {
            // A warm host that ended between generations (killed by hand, say) before it took
            // this one: the generation goes to a host started afresh.
            host.reset();
            RunDriverHost(cutNodes, false);
            return;
        }
        const int status = host->WaitEnd();
        const std::string how = WIFSIGNALED(status) ? "by signal " + std::to_string(WTERMSIG(status))
                                : WIFEXITED(status) ? "with status " + std::to_string(WEXITSTATUS(status))
                                                    : std::string("abnormally");
        host.reset();
        m_pDriverFacade->RecordError({method >= 0 ? DriverFacade::MethodName(method) : "LoadDriver", nodeIndex, nodeKind,
                                      "The driver's process ended " + how +
                                          " without handing over its rows; the rows of this run are lost."});
        return;
    }
    uint64_t head = 0;
    std::memcpy(&head, result.data(), sizeof head);
    const uint64_t areaSize = head & ~DriverHost::InArea;
    // An answer in the area lies there after its frame's head; one said to lie there but
    // longer than it, or with more after its length, does not read.
    const bool fits = areaSize <= host->AreaBytes() && host->AreaBytes() - areaSize >= sizeof head;
    const std::string_view answer =
        (head & DriverHost::InArea) == 0              ? std::string_view(result).substr(sizeof head)
        : fits && result.size() == sizeof head ? std::string_view(host->AnswerArea() + sizeof head, areaSize)
                                                      : std::string_view();
    if (TakeHostResult(answer, 0))
        host->CountGeneration();
    else
        host.reset();
    if (host) {
        host->EmptyBlocks();
        DriverHost::GiveBack(std::move(host));
    }
}

bool NCGenerator::TakeHostResult(std::string_view result, size_t from)
{
    // The rows straight into one block the container's rows point into, and the row ids of
    // the drawn nodes into one block of lists: no allocation a row beyond its text.
    WireReader in(result, from);
    auto rows = std::make_shared<NCContainer::RowBlock>();
    std::vector<int32_t> cans;
    SimRows simRows;
    DriverErrorList errors;
    int32_t stop = 0;
    bool ok = in.Mark(WireMark::ResultStart);
    size_t count = 0;
    ok = ok && in.Size(count);
    if (ok) {
        rows->rows.reserve(count);
        cans.reserve(count);
        // The texts one after the other in one buffer that the rows point into: it never
        // grows, as they all lie in what is left of the result.
        rows->texts.reserve(result.size() - in.Position());
    }
    for (size_t k = 0; ok && k < count; ++k) {
        int32_t id = 0, can = 0;
        const char* text = nullptr;
        size_t size = 0;
        ok = in.Int(id) && in.Int(can) && in.TextInPlace(text, size);
        if (ok) {
            const size_t at = rows->texts.size();
            rows->texts.append(text, size);
            rows->rows.emplace_back(id, std::string_view(rows->texts.data() + at, size), NCRow::InBuffer{});
            cans.push_back(can);
        }
    }
    ok = ok && in.Size(count);
    // The ids of all the drawn nodes in one buffer, each node's run of them a view into it,
    // made once the buffer has stopped growing.
    auto ids = std::make_shared<std::vector<int>>();
    std::vector<std::pair<int32_t, size_t>> runs; // a node's index and where its ids end
    if (ok) {
        ids->reserve(count * ExpectedIdsPerNode);
        runs.reserve(count);
    }
    for (size_t k = 0; ok && k < count; ++k) {
        int32_t index = 0;
        size_t n = 0;
        ok = in.Int(index) && in.Size(n);
        for (size_t j = 0; ok && j < n; ++j) {
            int32_t id = 0;
            ok = in.Int(id);
            ids->push_back(id);
        }
        runs.emplace_back(index, ids->size());
    }
    simRows.reserve(runs.size());
    for (size_t k = 0, begin = 0; k < runs.size(); begin = runs[k].second, ++k)
        simRows.push_back({runs[k].first, std::span<const int>(ids->data() + begin, runs[k].second - begin), ids});
    ok = ok && in.Size(count);
    for (size_t k = 0; ok && k < count; ++k) {
        DriverError e;
        ok = in.Text(e.method) && in.Int(e.nodeIndex) && in.Int(e.nodeKind) && in.Text(e.text);
        errors.Add(std::move(e));
    }
    ok = ok && in.Int(stop) && in.Mark(WireMark::ResultEnd) && in.AtEnd();
    if (!ok) {
        m_pDriverFacade->RecordError({"NC generation", -1, -1,
                                      "The driver's process handed over rows that do not read; the rows of this run are lost."});
        return false;
    }
    const NCContainer::Result added = m_pNCContainer->TakeRows(rows, cans);
    if (!added.ok)
        m_pDriverFacade->RecordError({"NC generation", -1, -1, "The driver's rows cannot be placed: " + added.reason});
    // The first run of a generation hands its list over whole.
    if (m_simRows->empty())
        m_simRows->swap(simRows);
    else
        m_simRows->insert(m_simRows->end(), std::make_move_iterator(simRows.begin()), std::make_move_iterator(simRows.end()));
    for (const DriverError& e : errors.GetErrors())
        m_pDriverFacade->RecordError(e);
    if (stop >= static_cast<int32_t>(DriverFacade::Stop::None) && stop <= static_cast<int32_t>(DriverFacade::Stop::Canceled))
        *m_stop = static_cast<DriverFacade::Stop>(stop);
    // A host that was stopped, or whose driver did not load, serves no other generation.
    const auto& all = errors.GetErrors();
    return stop == static_cast<int32_t>(DriverFacade::Stop::None) &&
           std::none_of(all.begin(), all.end(), [](const DriverError& e) { return e.method == "LoadDriver"; });
}

bool NCGenerator::IsCanceled() const { return *m_stop == DriverFacade::Stop::Canceled; }

DriverFacade::Stop NCGenerator::GetStop() const { return *m_stop; }

bool NCGenerator::AddSection(const NCSectionPtr& section, const char* method, DriverCallSite site)
{
    if (m_recording)
        return true; // the host adds the rows
    const NCContainer::Result result = m_pNCContainer->AddSection(section);
    if (result.ok)
        return true;
    m_pDriverFacade->RecordError({method, site.nodeIndex, site.nodeKind, result.EndsGeneration()});
    return false;
}

NCSectionPtr NCGenerator::GenCutNodeNC(const ICutNodePtr& node, DriverCallSite site)
{
    // Each kind is the one class of its node (HeadAfter casts alike).
    switch (node->GetCutNodeType()) {
    case CUTNODE_SELECT_TOOL: return GenSelectToolNC(static_cast<const SelectToolNode&>(*node), site);
    case CUTNODE_LOOP_INFO: return GenNC_of_loopInfo(static_cast<const LoopInfo_of_seq&>(*node), site);
    case CUTNODE_CUT_LINE: return GenCutLineNC(static_cast<const CutLineNode&>(*node), site);
    case CUTNODE_CUT_ARC: return GenCutArcNC(static_cast<const CutArcNode&>(*node), site);
    case CUTNODE_DO_PIERCE: return GenDoPierceNC(static_cast<const DoPierceNode&>(*node), site);
    case CUTNODE_UN_PIERCE: return GenUnPierceNC(static_cast<const UnPierceNode&>(*node), site);
    case CUTNODE_TRACE_LINE: return GenTraceLineNC(static_cast<const TraceLineNode&>(*node), site);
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
    // The tools of a sheet share their condition lists: each is built once a run (the nodes
    // do not change while it runs, and the host copies what it hands over).
    auto known = std::find_if(m_toolLists.begin(), m_toolLists.end(),
                              [&](const ToolLists& t) { return t.conditions == conditions; });
    if (known == m_toolLists.end()) {
        auto byCategory = [&](tagCondCategoryType category) {
            return BuildCondInfoList(conditions ? conditions->GetByCategoryType(m_pCondTypeList, category) : ConditionNodeListPtr());
        };
        m_toolLists.push_back({conditions,
                               {byCategory(COND_CATEGORY_DO_PIERCE), byCategory(COND_CATEGORY_UN_PIERCE), byCategory(COND_CATEGORY_CUT)}});
        known = m_toolLists.end() - 1;
    }
    RET_INFO ret;
    return m_pDriverFacade->OutputSelectTool(tool, known->lists[0], known->lists[1], known->lists[2], ret, site);
}

NCSectionPtr NCGenerator::GenNC_of_loopInfo(const LoopInfo_of_seq& node, DriverCallSite site)
{
    auto loop = std::make_shared<SeqLoopInfo>();
    loop->iBoundaryLoop = node.IsBoundaryLoop();
    // The node's list is read where it is: a copy of its pointer would write to the node's
    // memory, which in the driver's process copies the page shared with the program.
    if (const IntegerListPtr& ids = node.GetPartIDs()) {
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
    InitSimData(section, site);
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
    InitSimData(section, site);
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
    InitSimData(section, site);
    return section;
}

NCSectionPtr NCGenerator::GenResetInstructionNC(DriverCallSite site)
{
    RET_INFO ret;
    return m_pDriverFacade->OutputResetInstruction(ret, site);
}

void NCGenerator::InitSimData(const NCSectionPtr& section, DriverCallSite site)
{
    // The item itself, sharing the node, is made when the run ends (AddSimItems), in the
    // program's process; while the calls are recorded for the host, the host ties them.
    if (m_recording)
        return;
    const std::vector<int32_t>& ids = section->iNCRowIDList;
    auto own = std::make_shared<const NCSimItem::RowIDs>(ids.begin(), ids.end());
    m_simRows->push_back({site.nodeIndex, std::span<const int>(*own), own});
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
    std::string text = NCGenText::Format(NCGenText::DriverFailed, {m_driver ? m_driver->GetDriName() : std::string()});
    for (const Line& l : lines) {
        const bool missingReset = l.method == "OutputResetInstruction";
        text += "\n" + NCGenText::Format(NCGenText::MethodFailed, {l.method, std::to_string(l.count),
                                                                   missingReset ? DriverFacade::ResetMissingText : l.first});
    }
    text += "\n" + NCGenText::TranslateString(NCGenText::CodeIncomplete);
    MessageSink::Post({text, MacLibText::TranslateString(MacLibText::ProductTitle), MessageIcon::Warning, MessageButtons::Ok});
}

} // namespace Quorvant
