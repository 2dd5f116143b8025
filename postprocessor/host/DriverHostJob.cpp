#include "postprocessor/host/DriverHostJob.h"

#include "postprocessor/DriverHostWire.h"
#include "postprocessor/NCContainer.h"

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

// One generation: its rows written into the answer as they come (id, can, text),
// the drawn nodes (index, how many row ids) and their row ids one after the other.
class Generation {
public:
    Generation(DriverFacade& facade, AreaWireWriter& out) : m_facade(facade), m_out(out) {}

    void Calls(const std::shared_ptr<PartInfoList>& parts, const std::shared_ptr<SheetInfo>& sheet,
               const std::shared_ptr<NCConfigItemList>& values, WireReader& replay)
    {
        RET_INFO ret;
        m_facade.InitDriver(parts, sheet, std::make_shared<MachineInfo>(), values, NCContainer::CanCount, ret);
        const auto running = [this] { return m_facade.GetStop() == DriverFacade::Stop::None; };
        bool going = running() && Add(m_facade.OutputHeader(ret), "OutputHeader", {});
        while (going && running() && !replay.AtEnd()) {
            int method = -1;
            DriverCallSite site;
            const NCSectionPtr section = m_facade.Replay(replay, method, site);
            if (!section) {
                m_facade.RecordError({"NC generation", site.nodeIndex, site.nodeKind,
                                      "The program's calls do not reach the driver's process whole."});
                return;
            }
            if (DriverFacade::IsDrawnMethod(method)) {
                const std::vector<int32_t>& ids = section->iNCRowIDList;
                m_simNodes.emplace_back(site.nodeIndex, static_cast<int>(ids.size()));
                m_simIds.insert(m_simIds.end(), ids.begin(), ids.end());
            }
            going = Add(section, "cut node", site);
        }
        if (going && running())
            Add(m_facade.OutputTail(ret), "OutputTail", {});
    }

    void Reserve(size_t jobBytes)
    {
        // A recorded call takes 40 to 100 bytes; most of them draw a node, of a row or two.
        m_simNodes.reserve(jobBytes / 64);
        m_simIds.reserve(jobBytes / 48);
    }

    size_t Rows() const { return m_rows; }
    const std::vector<std::pair<int, int>>& SimNodes() const { return m_simNodes; }
    const std::vector<int32_t>& SimIds() const { return m_simIds; }

private:
    // False when a row of the section is refused as the program's container refuses it: the
    // error is recorded and the generation ends.
    bool Add(const NCSectionPtr& section, const char* method, DriverCallSite site)
    {
        if (!section)
            return true;
        NCContainer::Result result;
        const NCSection& s = *section;
        for (size_t k = 0; k < s.iNCRowIDList.size() && result.ok; ++k) {
            // The common row (a text, a can within the cans) is taken without building a result.
            const bool common = k < s.strNCRowList.size() && k < s.iCanIdxList.size() && s.iCanIdxList[k] >= 0 &&
                                s.iCanIdxList[k] < NCContainer::CanCount;
            if (!common)
                result = NCContainer::CheckRow(s, k);
            if (result.ok) {
                AreaWireWriter::Append(m_out.Bytes(), s.iNCRowIDList[k], s.iCanIdxList[k], s.strNCRowList[k]);
                ++m_rows;
            }
        }
        if (result.ok)
            return true;
        m_facade.RecordError({method, site.nodeIndex, site.nodeKind, result.EndsGeneration()});
        return false;
    }

    DriverFacade& m_facade;
    AreaWireWriter& m_out;
    size_t m_rows = 0;
    std::vector<std::pair<int, int>> m_simNodes;
    std::vector<int32_t> m_simIds;
};

} // namespace

void DriverHostJob::Run(const std::shared_ptr<DriverFacade>& facade, std::string_view job, AreaWireWriter& out)
{
    // The answer is made in one block, sent as it is: its head, the rows as they come (their
    // count set when they are all written), then the rest, as the program reads them.
    // About a row of 30 bytes and its head a call: the rows' bytes grow in place.
    out.Bytes().reserve(job.size() + 4096);
    out.OpenFrame();
    out.Mark(WireMark::ResultStart);
    const size_t countAt = out.Bytes().size();
    out.Size(0);
    WireReader in(job);
    int64_t limit = 0;
    auto parts = std::make_shared<PartInfoList>();
    auto sheet = std::make_shared<SheetInfo>();
    auto values = std::make_shared<NCConfigItemList>();
    Generation run(*facade, out);
    if (in.Mark(WireMark::JobStart) && in.Int64(limit) && Wire::Get(in, *parts) && Wire::Get(in, *sheet) &&
        Wire::Get(in, *values)) {
        facade->SetCallLimit(std::chrono::milliseconds(limit));
        run.Reserve(job.size());
        run.Calls(parts, sheet, values, in);
    } else {
        facade->RecordError({"NC generation", -1, -1, "The program's calls do not reach the driver's process whole."});
    }

    out.IntAt(countAt, static_cast<int32_t>(run.Rows()));
    out.Size(run.SimNodes().size());
    size_t at = 0;
    for (const auto& [index, count] : run.SimNodes()) {
        out.Int(index);
        out.Size(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k)
            out.Int(run.SimIds()[at++]);
    }
    const std::vector<DriverError>& errors = facade->GetErrors().GetErrors();
    out.Size(errors.size());
    for (const DriverError& e : errors) {
        out.Text(e.method);
        out.Int(e.nodeIndex);
        out.Int(e.nodeKind);
        out.Text(e.text);
    }
    out.Int(static_cast<int32_t>(facade->GetStop()));
    out.Mark(WireMark::ResultEnd);
    out.CloseFrame();
}

} // namespace Quorvant
