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
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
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

// The result of a run in the driver's process, as it travels through the pipe: the rows as
// one section with their cans, the drawn nodes with their row ids, the driver's errors and why
// the calls stopped, between a mark at each end so that a result cut short is refused.
constexpr char ResultStart[] = "QvNcResult1";
// What the result takes a node in the common case (a row's head and a text of about 30 bytes).
constexpr size_t ExpectedRowBytes = 48;
constexpr char ResultEnd[] = "QvNcEnd";

class ResultWriter {
public:
    void Int(int32_t v) { m_bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void Size(size_t n) { Int(static_cast<int32_t>(n)); }
    void Text(const std::string& t)
    {
        Size(t.size());
        m_bytes += t;
    }
    void Mark(const char* mark) { m_bytes += mark; }
    // A row (id, can, text) at the end of bytes, as Int, Int and Text write it, in one step.
    static void Append(std::string& bytes, int32_t id, int32_t can, const std::string& text)
    {
        const int32_t head[3] = {id, can, static_cast<int32_t>(text.size())};
        bytes.append(reinterpret_cast<const char*>(head), sizeof head);
        bytes += text;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

class ResultReader {
public:
    explicit ResultReader(const std::string& bytes) : m_bytes(bytes) {}
    bool Int(int32_t& v)
    {
        if (m_bytes.size() - m_at < sizeof v)
            return false;
        std::memcpy(&v, m_bytes.data() + m_at, sizeof v);
        m_at += sizeof v;
        return true;
    }
    bool Size(size_t& n)
    {
        int32_t v = 0;
        if (!Int(v) || v < 0 || static_cast<size_t>(v) > m_bytes.size() - m_at)
            return false; // every element takes at least a byte
        n = static_cast<size_t>(v);
        return true;
    }
    bool Text(std::string& t)
    {
        const char* text = nullptr;
        size_t n = 0;
        if (!TextInPlace(text, n))
            return false;
        t.assign(text, n);
        return true;
    }
    // A text as Text reads it, where it lies in the bytes (valid while they are).
    bool TextInPlace(const char*& text, size_t& n)
    {
        if (!Size(n))
            return false;
        text = m_bytes.data() + m_at;
        m_at += n;
        return true;
    }
    bool Mark(const char* mark)
    {
        const size_t n = std::strlen(mark);
        if (m_bytes.compare(m_at, n, mark) != 0)
            return false;
        m_at += n;
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

bool WriteToPipe(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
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
    if (cutNodes)
        LogMissingConditionTypes(*cutNodes);
    if (*m_stop == DriverFacade::Stop::None) {
        std::string step;
        std::unique_ptr<UnpackedDriver> unpacked =
            m_driver ? DriverPackage::Unpack(*m_driver, &step) : std::unique_ptr<UnpackedDriver>();
        if (unpacked) {
            RunDriverProcess(cutNodes, unpacked);
        } else {
            // Nothing of a driver runs: the host records why, and every call yields an empty
            // section.
            if (!*m_initialized && !m_driver)
                m_pDriverFacade->LoadDriver(m_driver);
            else if (!*m_initialized)
                m_pDriverFacade->RecordError({"LoadDriver", -1, -1,
                                              "The driver package \"" + m_driver->GetDriName() +
                                                  "\" cannot be loaded: " + (step.empty() ? "the package does not unpack" : step)});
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
        Point2D head;
        bool headKnown = false;
        for (size_t i = 0; going && running() && i < cutNodes->size(); ++i) {
            PrefetchNode(*cutNodes, i + 2);
            const ICutNodePtr& node = (*cutNodes)[i];
            if (!node)
                continue;
            const DriverCallSite site{static_cast<int>(i), node->GetCutNodeType()};
            // An arc that the machine would run as another arc is not written.
            if (node->GetCutNodeType() == CUTNODE_CUT_ARC && headKnown) {
                if (const auto& arc = static_cast<const CutArcNode&>(*node).GetArc()) {
                    const std::string why = ArcFault(*arc, head);
                    if (!why.empty()) {
                        m_pDriverFacade->RecordError({"NC generation", site.nodeIndex, site.nodeKind,
                                                      "The arc of cut node " + std::to_string(i) + " to " +
                                                          Xy(arc->GetEndPoint()) + " cannot be written: " + why +
                                                          ". The NC generation ends here."});
                        going = false;
                        break;
                    }
                }
            }
            if (NCSectionPtr section = GenCutNodeNC(node, site))
                going = AddSection(section, "cut node", site);
            headKnown = HeadAfter(*node, head) || headKnown;
        }
    }
    if (going && running())
        AddSection(m_pDriverFacade->OutputTail(ret), "OutputTail", {});
}

void NCGenerator::LogMissingConditionTypes(const CutNodeList& cutNodes) const
{
    for (size_t i = 0; i < cutNodes.size(); ++i) {
        PrefetchNode(cutNodes, i + NodePrefetchDistance);
        const ICutNodePtr& node = cutNodes[i];
        if (!node || node->GetCutNodeType() != CUTNODE_SELECT_TOOL)
            continue;
        if (const ConditionNodeListPtr conditions = dynamic_cast<const SelectToolNode&>(*node).GetCondNodeList())
            for (const ConditionNodePtr& c : *conditions)
                if (!m_pCondTypeList || !m_pCondTypeList->GetItemByID(c->GetCondTypeID()))
                    MessageSink::WriteEventLog("NC generation: the machine has no condition type " +
                                               std::to_string(c->GetCondTypeID()) + "; its value is left out.");
    }
}

void NCGenerator::AddSimItems(const CutNodeListPtr& list, const SimRows& rows)
{
    const CutNodeList& cutNodes = *list;
    // An item shares its node through the path: the path is made for this generation and
    // nothing changes it or its nodes afterwards (the NC pane draws them, the task keeps the
    // path for the simulation), so an item keeps the path, and with it the node. A share of
    // each node would write its count into the node's page, which the fork of the driver's
    // process left shared and read-only: one page fault a page of nodes after the run.
    // The items of a run are made in one block that each of them keeps.
    auto items = std::make_shared<std::vector<NCSimItem>>();
    items->reserve(rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        if (k + NodePrefetchDistance < rows.size() && rows[k + NodePrefetchDistance].first >= 0)
            PrefetchNode(cutNodes, static_cast<size_t>(rows[k + NodePrefetchDistance].first));
        const auto& [index, ids] = rows[k];
        if (index >= 0 && static_cast<size_t>(index) < cutNodes.size() && cutNodes[static_cast<size_t>(index)])
            items->emplace_back(IDataPtr(list, cutNodes[static_cast<size_t>(index)].get()), ids);
    }
    m_pNCSimItemList->Reserve(m_pNCSimItemList->Size() + items->size());
    for (NCSimItem& item : *items)
        m_pNCSimItemList->Add(NCSimItemPtr(items, &item));
}

void NCGenerator::RunInDriverProcess(const CutNodeListPtr& cutNodes, const std::filesystem::path& folder,
                                     DriverCallCell* cell, int pipe)
{
    // A copy of the program made for the driver, in which only this thread runs: nothing here
    // may wait for a lock that another thread of the program held when it was made (the
    // event log, message boxes, translations), and it ends with _exit, running none of the
    // program's destructors or exit handlers. What it changes stays in this copy.
    m_runRows = std::make_shared<RunRows>();
    // About a row of 30 bytes and its head a node: the rows' bytes grow in place, not by copies
    // into fresh pages.
    m_runRows->bytes.reserve(cutNodes ? cutNodes->size() * ExpectedRowBytes : 0);
    m_simRows = std::make_shared<SimRows>();
    m_runSimNodes.clear();
    m_runSimIds.clear();

    m_pDriverFacade = std::make_shared<DriverFacade>();
    m_pDriverFacade->SetCallLimit(m_callLimit);
    m_pDriverFacade->SetCancelCheck([cell] { return cell->cancel.load(std::memory_order_relaxed) != 0; });
    m_pDriverFacade->SetCallCell(cell);
    m_pDriverFacade->LoadDriver(m_driver, folder);
    cell->Advance();
    cell->loaded.store(1);
    RunDriver(cutNodes);

    // The head, the rows' bytes where they are (not copied into one block with the rest), then
    // the rest: one stream through the pipe.
    ResultWriter head;
    head.Mark(ResultStart);
    head.Size(m_runRows->count);
    ResultWriter out;
    out.Size(m_runSimNodes.size());
    size_t at = 0;
    for (const auto& [index, count] : m_runSimNodes) {
        out.Int(index);
        out.Size(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k)
            out.Int(m_runSimIds[at++]);
    }
    const std::vector<DriverError>& errors = m_pDriverFacade->GetErrors().GetErrors();
    out.Size(errors.size());
    for (const DriverError& e : errors) {
        out.Text(e.method);
        out.Int(e.nodeIndex);
        out.Int(e.nodeKind);
        out.Text(e.text);
    }
    out.Int(static_cast<int32_t>(m_pDriverFacade->GetStop()));
    out.Mark(ResultEnd);
    const bool written = WriteToPipe(pipe, head.Bytes()) && WriteToPipe(pipe, m_runRows->bytes) && WriteToPipe(pipe, out.Bytes());
    _exit(written ? 0 : 3);
}

void NCGenerator::RunDriverProcess(const CutNodeListPtr& cutNodes, std::unique_ptr<UnpackedDriver>& unpacked)
{
    const std::string package = m_driver->GetDriName();
    auto fail = [&](const std::string& why) {
        m_pDriverFacade->RecordError({"LoadDriver", -1, -1, "The driver package \"" + package + "\" cannot be run: " + why});
    };
    void* page = mmap(nullptr, sizeof(DriverCallCell), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        fail(std::string("no memory to share with its process: ") + std::strerror(errno));
        return;
    }
    DriverCallCell* cell = new (page) DriverCallCell();
    const auto unmap = [&] { munmap(page, sizeof(DriverCallCell)); };
    int fds[2] = {-1, -1};
    if (pipe2(fds, O_CLOEXEC) != 0) {
        fail(std::string("no pipe to its process: ") + std::strerror(errno));
        unmap();
        return;
    }
    // The interpreter's start and the driver's import have the limit of a call.
    const pid_t pid = fork();
    if (pid == 0) {
        // The driver's process keeps the standard streams and its end of the pipe, nothing of
        // the program's (files, sockets, the pipes of other generations, which would not see
        // their end while this process lives).
        if (fds[1] > 3)
            close_range(3, static_cast<unsigned>(fds[1]) - 1, 0);
        close_range(static_cast<unsigned>(fds[1]) + 1, ~0U, 0);
        try {
            RunInDriverProcess(cutNodes, unpacked->Folder(), cell, fds[1]);
        } catch (...) {
            // Never back into the program's code: the copy ends here, without a result.
        }
        _exit(4);
    }
    close(fds[1]);
    if (pid < 0) {
        fail(std::string("its process does not start: ") + std::strerror(errno));
        close(fds[0]);
        unmap();
        return;
    }

    std::string result;
    result.reserve(cutNodes ? cutNodes->size() * ExpectedRowBytes : 0);
    DriverFacade::Stop ended = DriverFacade::Stop::None;
    int64_t cancelAt = 0;
    const int64_t grace = std::chrono::duration_cast<std::chrono::nanoseconds>(StopGrace).count();
    const int64_t limit = std::chrono::duration_cast<std::chrono::nanoseconds>(m_callLimit).count();
    int64_t seenStep = cell->step.load();
    int64_t seenAt = DriverCallCell::Now();
    std::vector<char> buffer(1 << 16);
    int status = 0;
    bool reaped = false;
    // What is in the pipe now, without waiting.
    const auto drain = [&] {
        pollfd ready{fds[0], POLLIN, 0};
        while (poll(&ready, 1, 0) > 0) {
            const ssize_t got = read(fds[0], buffer.data(), buffer.size());
            if (got <= 0)
                break;
            result.append(buffer.data(), static_cast<size_t>(got));
        }
    };
    for (;;) {
        pollfd ready{fds[0], POLLIN, 0};
        const int n = poll(&ready, 1, static_cast<int>(DriverFacade::CancelPoll.count()));
        if (n > 0) {
            const ssize_t got = read(fds[0], buffer.data(), buffer.size());
            if (got > 0) {
                result.append(buffer.data(), static_cast<size_t>(got));
                continue;
            }
            if (got == 0 || (errno != EINTR && errno != EAGAIN))
                break; // the end of the process's output
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            reaped = true; // ended: what it wrote is in the pipe
            drain();
            break;
        }
        if (unpacked && cell->loaded.load() != 0)
            unpacked.reset(); // the modules are loaded: the package's files go
        if (ended != DriverFacade::Stop::None)
            continue; // ended: the pipe closes with the process
        const int64_t now = DriverCallCell::Now();
        if (cell->cancel.load() == 0 && m_cancel && m_cancel()) {
            cell->cancel.store(1);
            cancelAt = now;
        }
        // A step is timed from when this loop first saw it (at most one interval after it
        // began): the process is never ended before its step has run the limit and the grace.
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
            kill(pid, SIGKILL);
    }
    close(fds[0]);
    while (!reaped && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const int method = cell->method.load();
    const int nodeIndex = method >= 0 ? cell->nodeIndex.load() : -1;
    const int nodeKind = method >= 0 ? cell->nodeKind.load() : -1;
    const bool loaded = cell->loaded.load() != 0;
    unmap();

    if (ended != DriverFacade::Stop::None) {
        *m_stop = ended;
        const std::string name = method >= 0 ? DriverFacade::MethodName(method) : loaded ? "NC generation" : "LoadDriver";
        const std::string what = method >= 0 ? "The driver's method \"" + name + "\"" : loaded ? "The NC generation" : "Loading the driver";
        const std::string why = ended == DriverFacade::Stop::Canceled
                                    ? " was canceled"
                                    : " did not end within its time limit of " + std::to_string(m_callLimit.count()) +
                                          " ms and was stopped";
        m_pDriverFacade->RecordError({name, nodeIndex, nodeKind,
                                      what + why + ": it did not come back from compiled code, which cannot be "
                                                   "interrupted, so the driver's process was ended. The rows of this "
                                                   "run are lost."});
        return;
    }
    // The rows straight into one block the container's rows point into, and the row ids of
    // the drawn nodes into one block of lists: no allocation a row beyond its text.
    ResultReader in(result);
    auto rows = std::make_shared<NCContainer::RowBlock>();
    std::vector<int32_t> cans;
    SimRows simRows;
    DriverErrorList errors;
    int32_t stop = 0;
    bool ok = in.Mark(ResultStart);
    size_t count = 0;
    ok = ok && in.Size(count);
    if (ok) {
        rows->reserve(count);
        cans.reserve(count);
    }
    for (size_t k = 0; ok && k < count; ++k) {
        int32_t id = 0, can = 0;
        const char* text = nullptr;
        size_t size = 0;
        ok = in.Int(id) && in.Int(can) && in.TextInPlace(text, size);
        if (ok) {
            // Made in place at its size (one allocation, no growth of an empty text).
            rows->emplace_back(id, std::string(text, size));
            cans.push_back(can);
        }
    }
    ok = ok && in.Size(count);
    auto idLists = std::make_shared<std::vector<NCSimItem::RowIDs>>();
    if (ok) {
        idLists->reserve(count);
        simRows.reserve(count);
    }
    for (size_t k = 0; ok && k < count; ++k) {
        int32_t index = 0;
        size_t n = 0;
        ok = in.Int(index) && in.Size(n);
        NCSimItem::RowIDs& ids = idLists->emplace_back(ok ? n : 0);
        for (size_t j = 0; ok && j < n; ++j)
            ok = in.Int(ids[j]);
        simRows.emplace_back(index, std::shared_ptr<const NCSimItem::RowIDs>(idLists, &ids));
    }
    ok = ok && in.Size(count);
    for (size_t k = 0; ok && k < count; ++k) {
        DriverError e;
        ok = in.Text(e.method) && in.Int(e.nodeIndex) && in.Int(e.nodeKind) && in.Text(e.text);
        errors.Add(std::move(e));
    }
    ok = ok && in.Int(stop) && in.Mark(ResultEnd) && in.AtEnd() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
        const std::string how = WIFSIGNALED(status) ? "by signal " + std::to_string(WTERMSIG(status))
                                : WIFEXITED(status) ? "with status " + std::to_string(WEXITSTATUS(status))
                                                    : std::string("abnormally");
        m_pDriverFacade->RecordError({method >= 0 ? DriverFacade::MethodName(method) : "LoadDriver", nodeIndex, nodeKind,
                                      "The driver's process ended " + how +
                                          " without handing over its rows; the rows of this run are lost."});
        return;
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
}

bool NCGenerator::IsCanceled() const { return *m_stop == DriverFacade::Stop::Canceled; }

DriverFacade::Stop NCGenerator::GetStop() const { return *m_stop; }

bool NCGenerator::AddSection(const NCSectionPtr& section, const char* method, DriverCallSite site)
{
    NCContainer::Result result;
    if (!m_runRows) {
        result = m_pNCContainer->AddSection(section);
    } else if (section) {
        // In the driver's process the rows keep their call order; the program sorts them
        // into its cans, which gives the same program.
        RunRows& rows = *m_runRows;
        const NCSection& s = *section;
        for (size_t k = 0; k < s.iNCRowIDList.size() && result.ok; ++k) {
            // The common row (a text, a can within the cans) is taken without building a result.
            const bool common = k < s.strNCRowList.size() && k < s.iCanIdxList.size() && s.iCanIdxList[k] >= 0 &&
                                s.iCanIdxList[k] < NCContainer::CanCount;
            if (!common)
                result = NCContainer::CheckRow(s, k);
            if (result.ok) {
                ResultWriter::Append(rows.bytes, s.iNCRowIDList[k], s.iCanIdxList[k], s.strNCRowList[k]);
                ++rows.count;
            }
        }
    }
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
    InitSimData(node, section, site);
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
    InitSimData(node, section, site);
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
    InitSimData(node, section, site);
    return section;
}

NCSectionPtr NCGenerator::GenResetInstructionNC(DriverCallSite site)
{
    RET_INFO ret;
    return m_pDriverFacade->OutputResetInstruction(ret, site);
}

void NCGenerator::InitSimData(const ICutNode& node, const NCSectionPtr& section, DriverCallSite site)
{
    // The item itself, sharing the node, is made when the run ends (AddSimItems), in the
    // program's process.
    (void)node;
    const std::vector<int32_t>& ids = section->iNCRowIDList;
    if (m_runRows) {
        m_runSimNodes.emplace_back(site.nodeIndex, static_cast<int>(ids.size()));
        m_runSimIds.insert(m_runSimIds.end(), ids.begin(), ids.end());
        return;
    }
    m_simRows->emplace_back(site.nodeIndex, std::make_shared<const NCSimItem::RowIDs>(ids.begin(), ids.end()));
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
