/*
 * Splits a drawing into candidate parts and builds parts from those the caller picks. After Init,
 * BuildCandidates first tries CopyOfTheTaken, which copies just the loops that parts use, and
 * clones the whole drawing when that returns null. Either way the candidates end up on copied
 * loops, and CountLeftOut tallies the open loops left over. FindCandidate, GetAllGeometry and
 * BuildParts read the candidates, so they find nothing before BuildCandidates has run, while
 * BuildSinglePart works straight on the drawing given to Init.
 */
#include "part/Loop2PartPresenter.h"

#include "basedata/DataBaseMgr.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/LoopTopItemList.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "part/PartBuilder.h"
#include "part/PartManager.h"
#include "part/PartTopItem.h"
#include "part/PartTopItemList.h"
#include "utility/NumberText.h"
#include "utility/PathHelper.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Quorvant {

namespace {

// The tolerance within which a loop's ends meet (closed), as the part building takes it.
constexpr double kOpenTolerance = 0.0001;

} // namespace

// Candidates of an earlier drawing stay in place until BuildCandidates runs again, so the two
// calls belong together.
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
    // Set before the early returns: HasCandidates tells that the search ran, even when it had no
    // drawing or found no part.
    m_built = true;
    if (!m_drawing || !m_drawing->GetPatternLoopList())
        return;
    PatternLoopList const& source = *m_drawing->GetPatternLoopList();
    // The parts are found on the drawing's own loops, and only the loops some part takes are
    // copied: a drawing of many open lines that make no part (hundreds of thousands) is not
    // copied at all. Where the copy would leave a broken loop or node out, the parts are found
    // on a copy of the whole drawing, as its loops then differ.
    std::vector<char> taken(source.size(), 0);
    std::vector<PatternLoopListPtr> parts;
    PartCadDataPtr copy = CopyOfTheTaken(taken, parts);
    if (!copy) {
        // CopyOfTheTaken fills parts only once it can no longer fail, so the list is still empty
        // here; taken may be half used and is assigned anew below.
        copy = PartBuilder::CloneCadData(m_drawing.get());
        if (!copy || !copy->GetPatternLoopList())
            return;
        PartsOf(*copy->GetPatternLoopList(), parts);
        // Loops are matched by address, which works because the parts found on the copy hold the
        // copy's own loop objects.
        std::set<IPatternLoop const*> kept;
        for (PatternLoopListPtr const& part : parts)
            for (IPatternLoopPtr const& loop : *part)
                kept.insert(loop.get());
        PatternLoopList const& copied = *copy->GetPatternLoopList();
        taken.assign(copied.size(), 0);
        for (size_t k = 0; k < copied.size(); ++k)
            taken[k] = copied[k] && kept.count(copied[k].get());
        // Equal sizes mean that no loop was dropped, so index k is the same loop in both lists and
        // the source can supply the layer. With unequal sizes the indices would drift apart, and
        // the copied loops have to name themselves.
        CountLeftOut(copied, taken, copied.size() == source.size() ? &source : nullptr);
    } else {
        CountLeftOut(source, taken, &source);
    }
    // Numbering starts at 1 and follows the order of parts: the third one (i = 2) gets the suffix
    // "-3".
    std::string const fileName = PathHelper::GetFileName(m_path);
    for (size_t i = 0; i < parts.size(); ++i)
        m_candidates.push_back(Candidate{NumberText::Format("%s-%d", fileName.c_str(), static_cast<int>(i + 1)), parts[i]});
}

// Works in two stages: the nesting of the loops first, then the tree of parts drawn from that
// nesting. Without a part tree the output list is left untouched.
void Loop2PartPresenter::PartsOf(PatternLoopList const& loops, std::vector<PatternLoopListPtr>& parts)
{
    LoopTopItemListPtr const loopTopology = PatternLoopProcessor::CalcLoopTopStruct(loops);
    PartTopItemListPtr const partTopology = PartBuilder::CalcPartTopStruct(loopTopology.get());
    if (partTopology)
        partTopology->GetAllPart(parts);
}

namespace {

// Every loop of the parts' tree, once (outlines, the loops inside them, and the trees below).
void TakenLoops(PartTopItemList const& items, std::unordered_set<IPatternLoop const*>& taken)
{
    for (PartTopItemPtr const& item : items) {
        taken.insert(item->GetOuterLoop().get());
        for (IPatternLoopPtr const& inner : *item->GetInnerLoopList())
            taken.insert(inner.get());
        TakenLoops(*item->GetSubItemList(), taken);
    }
}

// The tree of the parts on the copies of its loops.
PartTopItemListPtr OnCopies(PartTopItemList const& items,
                            std::unordered_map<IPatternLoop const*, IPatternLoopPtr> const& copyOf)
{
    auto copied = boost::make_shared<PartTopItemList>();
    for (PartTopItemPtr const& item : items) {
        auto const part = boost::make_shared<PartTopItem>(copyOf.at(item->GetOuterLoop().get()));
        for (IPatternLoopPtr const& inner : *item->GetInnerLoopList())
            part->GetInnerLoopList()->push_back(copyOf.at(inner.get()));
        part->SetSubItemList(OnCopies(*item->GetSubItemList(), copyOf));
        copied->push_back(part);
    }
    return copied;
}

} // namespace

// Checks that a copy would be complete, finds the parts on the original loops, clones a reduced
// drawing and carries the part tree over to the clone. A null return sends BuildCandidates to the
// full copy.
PartCadDataPtr Loop2PartPresenter::CopyOfTheTaken(std::vector<char>& taken, std::vector<PatternLoopListPtr>& parts) const
{
    PatternLoopList const& loops = *m_drawing->GetPatternLoopList();
    PatternListPtr const patterns = m_drawing->GetPatternList();
    if (!patterns)
        return PartCadDataPtr();
    // Every node on a pattern of the list: the copy keeps every loop.
    std::unordered_set<IPattern const*> listed;
    listed.reserve(patterns->size());
    for (IPatternPtr const& p : *patterns)
        listed.insert(p.get());
    // A null pattern in the list would also let a node without a pattern pass the check below.
    if (listed.count(nullptr))
        return PartCadDataPtr();
    for (IPatternLoopPtr const& loop : loops) {
        if (!loop || loop->GetLoopNodes()->empty())
            return PartCadDataPtr();
        for (PatternLoopNodePtr const& node : *loop->GetLoopNodes())
            if (!listed.count(node->GetPattern().get()))
                return PartCadDataPtr();
    }
    // Assigning a new set gives the memory back before the topology is computed; clear() may keep
    // the buckets.
    listed = std::unordered_set<IPattern const*>();
    LoopTopItemListPtr const loopTopology = PatternLoopProcessor::CalcLoopTopStruct(loops);
    PartTopItemListPtr const partTopology = PartBuilder::CalcPartTopStruct(loopTopology.get());
    std::unordered_set<IPatternLoop const*> inParts;
    if (partTopology)
        TakenLoops(*partTopology, inParts);
    auto kept = boost::make_shared<PatternLoopList>();
    // The assignment inside the condition is meant: it records the flag for CountLeftOut and
    // selects the loop in one step.
    for (size_t k = 0; k < loops.size(); ++k)
        if ((taken[k] = inParts.count(loops[k].get()) ? 1 : 0))
            kept->push_back(loops[k]);
    // No part at all still returns a valid empty drawing, not null, so the costly full copy is
    // avoided. It also covers a null partTopology, which is dereferenced further down.
    if (kept->empty())
        return boost::make_shared<PartCadData>(boost::make_shared<PatternList>(), kept);
    PartCadDataPtr copy;
    if (kept->size() == loops.size()) {
        copy = PartBuilder::CloneCadData(m_drawing.get());
    } else {
        // The patterns of the loops no part takes stay out of the copy, unless a loop taken or
        // an array holds them as well.
        std::unordered_set<IPattern const*> held;
        for (IPatternLoopPtr const& loop : *kept)
            for (PatternLoopNodePtr const& node : *loop->GetLoopNodes())
                held.insert(node->GetPattern().get());
        // An array refers to its control pattern outside the loop nodes, so that pattern must be
        // kept even when its own loop is not taken.
        for (IPatternPtr const& p : *patterns)
            if (p && p->IsArrayPat())
                if (IArrayPatternPtr const array = boost::dynamic_pointer_cast<IArrayPattern>(p))
                    held.insert(array->GetControlPat().get());
        // Only patterns of untaken polygon loops are dropped. If loop A is taken, polygon loop B
        // is not, and both use pattern P, then P is in held and stays, while a pattern used by B
        // alone goes.
        std::unordered_set<IPattern const*> left;
        for (size_t k = 0; k < loops.size(); ++k)
            if (!taken[k] && loops[k]->GetLoopType() == LOOP_POLYGON)
                for (PatternLoopNodePtr const& node : *loops[k]->GetLoopNodes())
                    if (!held.count(node->GetPattern().get()))
                        left.insert(node->GetPattern().get());
        auto copiedPatterns = boost::make_shared<PatternList>();
        for (IPatternPtr const& p : *patterns)
            if (!left.count(p.get()))
                copiedPatterns->push_back(p);
        PartCadData const subset(copiedPatterns, kept);
        copy = PartBuilder::CloneCadData(&subset);
    }
    // The copy must hold every loop taken with all its nodes, else the parts are found again
    // on a copy of the whole drawing.
    PatternLoopList const& copied = *copy->GetPatternLoopList();
    if (copied.size() != kept->size())
        return PartCadDataPtr();
    std::unordered_map<IPatternLoop const*, IPatternLoopPtr> copyOf;
    copyOf.reserve(kept->size());
    // Pairs originals and copies by position, relying on the clone keeping the loop order. A
    // differing node count means a node was lost, and the whole attempt is given up.
    for (size_t k = 0; k < kept->size(); ++k) {
        if (copied[k]->GetLoopNodes()->size() != (*kept)[k]->GetLoopNodes()->size())
            return PartCadDataPtr();
        copyOf.emplace((*kept)[k].get(), copied[k]);
    }
    OnCopies(*partTopology, copyOf)->GetAllPart(parts);
    return copy;
}

// The vector taken must be as long as loops, and so must named when given, as all are read with
// the same k.
void Loop2PartPresenter::CountLeftOut(PatternLoopList const& loops, std::vector<char> const& taken,
                                      PatternLoopList const* named)
{
    // The copy's patterns have no layers: the drawing's loops, in the same order, name them.
    std::vector<std::pair<std::string, int>> layers;
    for (size_t k = 0; k < loops.size(); ++k) {
        IPatternLoopPtr const& loop = loops[k];
        if (!loop || taken[k] || loop->GetLoopNodes()->empty() || !loop->IsOpenPath(kOpenTolerance))
            continue;
        ++m_leftOutOpen;
        std::string layer = PatternLoopProcessor::GetLayerName_of_loop(named ? (*named)[k] : loop);
        if (layer.empty())
            layer = "0";
        // A linear search over a vector keeps the layers in the order first met, which a map would
        // not: loops on "B", "A", "B" give "B (2), A (1)".
        auto const at = std::find_if(layers.begin(), layers.end(), [&](auto const& l) { return l.first == layer; });
        if (at == layers.end())
            layers.emplace_back(layer, 1);
        else
            ++at->second;
    }
    for (auto const& [layer, count] : layers)
        m_leftOutLayers += (m_leftOutLayers.empty() ? "" : ", ") + layer + " (" + std::to_string(count) + ")";
}

// The pointer goes into m_candidates, so it holds only until the next BuildCandidates or the end
// of this presenter.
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

// Takes the database manager's connection, which belongs to the UI thread; a worker passes its own
// to the overload below.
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
        // The geometry wraps the candidate's own loop list without copying it, so building twice
        // from one candidate gives parts that share loops.
        auto geometry = boost::make_shared<PartCadData>(candidate->loops->GetPatList(), candidate->loops);
        parts->push_back(PartBuilder::BuildPart(candidate->name, geometry, m_configID, expLib, 1));
    }
    // Stays empty without a merge, but is handed to the result either way.
    PartsFromAsmDxf::MatrixMap matrices;
    if (merge)
        parts = PartManager::MergeCadData_of_sameShapePart(parts.get(), matrices);
    result->SetPartList(parts);
    result->SetMatrixsOfSameShapePart(matrices);
    return result;
}

} // namespace Quorvant
