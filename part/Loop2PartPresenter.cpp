#include "part/Loop2PartPresenter.h"

#include "basedata/DataBaseMgr.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "part/PartBuilder.h"
#include "part/PartManager.h"
#include "utility/NumberText.h"
#include "utility/PathHelper.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <set>
#include <utility>

namespace Quorvant {

namespace {

// The tolerance within which a loop's ends meet (closed), as the part building takes it.
constexpr double kOpenTolerance = 0.0001;

} // namespace

void Loop2PartPresenter::Init(PartCadDataPtr drawing, std::string path, int64_t configID)
{
    m_drawing = std::move(drawing);
    m_path = std::move(path);
    m_configID = configID;
}

void Loop2PartPresenter::BuildCandidates()
{
    m_candidates.clear();
    m_leftOutOpen = 0;
    m_leftOutLayers.clear();
    m_built = true;
    if (!m_drawing || !m_drawing->GetPatternLoopList())
        return;
    PartCadDataPtr const copy = PartBuilder::CloneCadData(m_drawing.get());
    if (!copy || !copy->GetPatternLoopList())
        return;
    LoopTopItemListPtr const loopTopology = PatternLoopProcessor::CalcLoopTopStruct(*copy->GetPatternLoopList());
    PartTopItemListPtr const partTopology = PartBuilder::CalcPartTopStruct(loopTopology.get());
    std::vector<PatternLoopListPtr> parts;
    if (partTopology)
        partTopology->GetAllPart(parts);
    std::string const fileName = PathHelper::GetFileName(m_path);
    for (size_t i = 0; i < parts.size(); ++i)
        m_candidates.push_back(Candidate{NumberText::Format("%s-%d", fileName.c_str(), static_cast<int>(i + 1)), parts[i]});
    // The open contours that no part took (outside every outline, or crossing one).
    std::set<IPatternLoop const*> kept;
    for (PatternLoopListPtr const& part : parts)
        for (IPatternLoopPtr const& loop : *part)
            kept.insert(loop.get());
    // The copy's patterns have no layers: the drawing's loops, in the same order, name them
    // (unless the copy left a broken loop out).
    PatternLoopList const& copied = *copy->GetPatternLoopList();
    PatternLoopList const& source = *m_drawing->GetPatternLoopList();
    std::vector<std::pair<std::string, int>> layers;
    for (size_t k = 0; k < copied.size(); ++k) {
        IPatternLoopPtr const& loop = copied[k];
        if (!loop || kept.count(loop.get()) || loop->GetLoopNodes()->empty() || !loop->IsOpenPath(kOpenTolerance))
            continue;
        ++m_leftOutOpen;
        std::string layer = PatternLoopProcessor::GetLayerName_of_loop(copied.size() == source.size() ? source[k] : loop);
        if (layer.empty())
            layer = "0";
        auto const at = std::find_if(layers.begin(), layers.end(), [&](auto const& l) { return l.first == layer; });
        if (at == layers.end())
            layers.emplace_back(layer, 1);
        else
            ++at->second;
    }
    for (auto const& [layer, count] : layers)
        m_leftOutLayers += (m_leftOutLayers.empty() ? "" : ", ") + layer + " (" + std::to_string(count) + ")";
}

Loop2PartPresenter::Candidate const* Loop2PartPresenter::FindCandidate(int64_t loopListID) const
{
    for (Candidate const& candidate : m_candidates) {
        if (candidate.loops->GetID() == loopListID)
            return &candidate;
    }
    return nullptr;
}

LineArc2DListPtr Loop2PartPresenter::GetAllGeometry() const
{
    auto all = boost::make_shared<LineArc2DList>();
    for (Candidate const& candidate : m_candidates) {
        LineArc2DListPtr const curves = candidate.loops->Calculate2DLineArcs();
        all->insert(all->end(), curves->begin(), curves->end());
    }
    return all;
}

Rect2D Loop2PartPresenter::PreviewBox(LineArc2DList const& geometry)
{
    if (geometry.empty())
        return Rect2D(0, 10, 0, 10);
    return geometry.GetRectBox();
}

std::string Loop2PartPresenter::SizeText(PatternLoopList const& loops)
{
    if (loops.empty())
        return NumberText::Format("%.3f * %.3f", 0.0, 0.0);
    Rect2D const box = loops.GetRectBox();
    return NumberText::Format("%.3f * %.3f", box.GetWidth(), box.GetHeight());
}

PartsFromAsmDxfPtr Loop2PartPresenter::BuildSinglePart() const
{
    auto result = boost::make_shared<PartsFromAsmDxf>();
    auto parts = boost::make_shared<PartList>();
    parts->push_back(PartBuilder::BuildPart(PathHelper::GetFileName(m_path), m_drawing, m_configID, 1));
    result->SetPartList(parts);
    return result;
}

PartsFromAsmDxfPtr Loop2PartPresenter::BuildParts(std::vector<int64_t> const& loopListIDs, bool merge) const
{
    return BuildParts(loopListIDs, merge, DataBaseMgr::GetInstance()->GetExpLibDBConnect());
}

PartsFromAsmDxfPtr Loop2PartPresenter::BuildParts(std::vector<int64_t> const& loopListIDs, bool merge,
                                                  boost::shared_ptr<DBConnect> const& expLib) const
{
    auto result = boost::make_shared<PartsFromAsmDxf>();
    auto parts = boost::make_shared<PartList>();
    for (int64_t id : loopListIDs) {
        Candidate const* candidate = FindCandidate(id);
        if (!candidate)
            continue;
        auto geometry = boost::make_shared<PartCadData>(candidate->loops->GetPatList(), candidate->loops);
        parts->push_back(PartBuilder::BuildPart(candidate->name, geometry, m_configID, expLib, 1));
    }
    PartsFromAsmDxf::MatrixMap matrices;
    if (merge)
        parts = PartManager::MergeCadData_of_sameShapePart(parts.get(), matrices);
    result->SetPartList(parts);
    result->SetMatrixsOfSameShapePart(matrices);
    return result;
}

} // namespace Quorvant
