#include "cutsequence/SequenceAvoidance.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "cutsequence/AvoidDetourSearch.h"
#include "cutsequence/AvoidPathFinder.h"
#include "cutsequence/CutLoopGrid.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopSequence.h"
#include "cutsequence/MachineParamScope.h"
#include "cutsequence/RapidMoveAvoidance.h"
#include "cutsequence/UnPierceNode.h"
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/IPatternLoop.h"
#include "machinelib/MacItemLoader.h"
#include "machinelib/MachineParam.h"
#include "machinelib/MachineTable.h"
#include "machinelib/OverTravel.h"
#include "materiallib/IMaterialSize.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace Quorvant {

namespace {

std::optional<Rect2D> ReadMachineRect(boost::shared_ptr<DBConnect> const& exp, boost::shared_ptr<DBConnect> const& mac,
                                      int64_t configID)
{
    if (!exp || !mac || configID < 0)
        return std::nullopt;
    int64_t const itemID = ParamConfigLoader::GetExpLibItemID(exp, configID);
    int64_t const machineID = itemID < 0 ? -1 : ExpLibItemLoader::GetMacIDByExpLibItem(exp, itemID);
    MachineParamPtr const param = machineID < 0 ? MachineParamPtr() : MacItemLoader::LoadMacParam(mac, machineID);
    if (!param || !param->GetMacTable())
        return std::nullopt;
    Rect2D const table = param->GetMacTable()->GetRect();
    return param->GetOverTravel() ? ClipSearchRect(table, param->GetOverTravel()->GetRect()) : table;
}

int64_t ConfigOf(CutSequenceGenerationRule const* rule)
{
    return rule ? rule->GetParentID() : -1;
}

// When the finder's routes over the box of the loops in the way find nothing, the free space
// around them is searched: the region grows to take in those loops and a margin around them,
// within the working rectangle, and the graph search looks for a way round their outlines.
boost::shared_ptr<Point2DList> SearchAround(LoopInstanceListPtr const& cutLoops, Point2D const& start, Point2D const& end,
                                            Rect2D const& region, Rect2D const& working,
                                            boost::shared_ptr<GeomLoopList> const& obstacles, double avoidDistance)
{
    double const clearance = AvoidDetourSearch::ClearanceOf(avoidDistance);
    boost::shared_ptr<GeomLoopList> const crossed(new GeomLoopList);
    obstacles->GetIntersectLoop(boost::shared_ptr<Line2D>(new Line2D(start, end)), crossed, 1);
    Rect2D grown = region;
    for (boost::shared_ptr<GeomLoop> const& loop : *crossed)
        grown.Unite(loop->GetLineArc2Ds()->GetRectBox());
    grown.Expand(4 * clearance + 1.0);
    grown = ClipSearchRect(grown, working);
    if (IsEmptySearchRect(grown))
        return boost::shared_ptr<Point2DList>(new Point2DList);
    return AvoidDetourSearch(GetGeomLoops_inRect(cutLoops, grown), grown, clearance).Find(start, end);
}

} // namespace

// The grid of the cut loops' boxes (CutLoopGrid).
namespace {

// A box over more cells than this is kept aside and looked at by every query.
constexpr long long kWideCells = 1024;
constexpr double kBoxTolerance = 0.0001; // as GetGeomLoops_inRect widens a loop's box

bool CutLoopBoxOf(LoopInstancePtr const& loop, Rect2D& box)
{
    LoopInstanceCachePtr const cache = loop ? loop->GetCacheData() : LoopInstanceCachePtr();
    if (!cache)
        return false;
    box = cache->GetOuterRect();
    box.Expand(kBoxTolerance);
    return std::isfinite(box.GetXMin()) && std::isfinite(box.GetXMax()) && std::isfinite(box.GetYMin()) &&
           std::isfinite(box.GetYMax()) && box.GetXMin() <= box.GetXMax() && box.GetYMin() <= box.GetYMax();
}

} // namespace

CutLoopGrid::CutLoopGrid(double cell) : m_cell(cell > 0 && std::isfinite(cell) ? cell : 1.0) {}

double CutLoopGrid::CellFor(LoopInstanceList const& loops)
{
    double sum = 0;
    size_t n = 0;
    for (LoopInstancePtr const& loop : loops) {
        Rect2D box;
        if (CutLoopBoxOf(loop, box)) {
            sum += (box.GetWidth() + box.GetHeight()) / 2;
            ++n;
        }
    }
    return n > 0 && sum > 0 ? sum / static_cast<double>(n) : 1.0;
}

long long CutLoopGrid::CellX(double x) const
{
    return static_cast<long long>(std::floor(x / m_cell));
}

long long CutLoopGrid::CellY(double y) const
{
    return static_cast<long long>(std::floor(y / m_cell));
}

std::uint64_t CutLoopGrid::Key(long long ix, long long iy)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) | static_cast<std::uint32_t>(iy);
}

void CutLoopGrid::Add(LoopInstancePtr const& loop)
{
    Rect2D box;
    if (!CutLoopBoxOf(loop, box))
        return;
    auto const index = static_cast<std::uint32_t>(m_loops.size());
    m_loops.push_back(loop);
    m_boxes.push_back(box);
    long long const x0 = CellX(box.GetXMin()), x1 = CellX(box.GetXMax());
    long long const y0 = CellY(box.GetYMin()), y1 = CellY(box.GetYMax());
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kWideCells) {
        m_wide.push_back(index);
        return;
    }
    for (long long ix = x0; ix <= x1; ++ix)
        for (long long iy = y0; iy <= y1; ++iy)
            m_cells[Key(ix, iy)].push_back(index);
}

void CutLoopGrid::Add(LoopInstanceList const& loops)
{
    for (LoopInstancePtr const& loop : loops)
        Add(loop);
}

boost::shared_ptr<GeomLoopList> CutLoopGrid::Near(Point2D const& a, Point2D const& b, double margin) const
{
    Rect2D box(std::min(a.X(), b.X()), std::max(a.X(), b.X()), std::min(a.Y(), b.Y()), std::max(a.Y(), b.Y()));
    box.Expand(margin);
    auto const picked = boost::make_shared<LoopInstanceList>();
    if (m_loops.empty())
        return boost::make_shared<GeomLoopList>();
    m_seen.resize(m_loops.size(), 0);
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    std::vector<std::uint32_t> found;
    auto take = [&](std::uint32_t i) {
        if (m_seen[i] != m_stamp && (m_boxes[i] & box)) {
            m_seen[i] = m_stamp;
            found.push_back(i);
        }
    };
    for (std::uint32_t i : m_wide)
        take(i);
    // The cells the widened segment passes through: column by column, the rows its y spans
    // within the column's x range.
    long long const x0 = CellX(box.GetXMin()), x1 = CellX(box.GetXMax());
    double const dx = b.X() - a.X(), dy = b.Y() - a.Y();
    // A query over more columns than loops in the grid reads the loops one by one instead.
    if (static_cast<double>(x1 - x0 + 1) > static_cast<double>(m_loops.size())) {
        for (std::uint32_t i = 0; i < m_loops.size(); ++i)
            take(i);
    } else {
        for (long long ix = x0; ix <= x1; ++ix) {
            double lo = box.GetYMin(), hi = box.GetYMax();
            if (std::fabs(dx) > 1e-12) {
                double const cx0 = std::max(static_cast<double>(ix) * m_cell, box.GetXMin()) - margin;
                double const cx1 = std::min(static_cast<double>(ix + 1) * m_cell, box.GetXMax()) + margin;
                double const t0 = std::clamp((cx0 - a.X()) / dx, 0.0, 1.0), t1 = std::clamp((cx1 - a.X()) / dx, 0.0, 1.0);
                double const ya = a.Y() + t0 * dy, yb = a.Y() + t1 * dy;
                lo = std::max(lo, std::min(ya, yb) - margin);
                hi = std::min(hi, std::max(ya, yb) + margin);
            }
            long long const first = CellY(lo), last = CellY(hi);
            // A column of more cells than loops: the loops one by one.
            if (static_cast<double>(last - first + 1) > static_cast<double>(m_loops.size())) {
                for (std::uint32_t i = 0; i < m_loops.size(); ++i)
                    take(i);
                break;
            }
            for (long long iy = first; iy <= last; ++iy) {
                auto const cell = m_cells.find(Key(ix, iy));
                if (cell != m_cells.end())
                    for (std::uint32_t i : cell->second)
                        take(i);
            }
        }
    }
    // In the order the loops were cut, as the list they came from.
    std::sort(found.begin(), found.end());
    for (std::uint32_t i : found)
        picked->push_back(m_loops[i]);
    return GetGeomLoops_inRect(picked, box);
}

std::optional<Rect2D> LoadMachineRect(CutSequenceGenerationRule const* rule)
{
    int64_t const configID = ConfigOf(rule);
    if (MachineParamScope* const scope = MachineParamScope::Current()) {
        if (auto const kept = scope->Find(configID))
            return *kept;
        std::optional<Rect2D> const rect = ReadMachineRect(scope->ExpLib(), scope->MacLib(), configID);
        scope->Keep(configID, rect);
        return rect;
    }
    DataBaseMgr* const mgr = DataBaseMgr::GetInstance();
    return ReadMachineRect(mgr->GetExpLibDBConnect(), mgr->GetMacLibDBConnect(), configID);
}

Rect2D WorkingRect(IMaterialSize const* matSize, CutSequenceGenerationRule const* rule)
{
    Rect2D const sheet = matSize ? matSize->GetOuterRect() : Rect2D();
    std::optional<Rect2D> const machine = LoadMachineRect(rule);
    if (!machine) {
        MachineParamScope* const scope = MachineParamScope::Current();
        if (!scope || scope->FirstWarning(ConfigOf(rule)))
            LogMgr::WriteWarning("Sequencing", "No machine could be read for the parameter configuration " +
                                                   std::to_string(ConfigOf(rule)) +
                                                   "; rapid moves are planned within the sheet only.");
        return sheet;
    }
    return ClipSearchRect(*machine, sheet);
}

AvoidDataPtr BuildAvoidData(IMaterialSize const* matSize, CutSequenceGenerationRule const* rule)
{
    auto data = boost::make_shared<AvoidData>();
    CollisionAvoidParamPtr const param = rule ? rule->GetCollisionAvoidParam() : CollisionAvoidParamPtr();
    if (param) {
        data->isGenerateAvoidPath = param->GetIsGenerateAvoidPath();
        data->cutOutAvoid = param->GetCutOutAvoid();
        data->avoidDis = param->GetAvoidDis();
        data->avoidRatio = param->GetAvoidRatio();
    }
    data->rect = WorkingRect(matSize, rule);
    return data;
}

namespace {

// The part instance of the loop cut last, which the head leaves.
int64_t LastPartOf(LoopInstanceList const& cutLoops)
{
    return !cutLoops.empty() && cutLoops.back() ? cutLoops.back()->GetPartInstanceID() : -1;
}

// The path of one rapid move around the cut loops, or nothing when it is not searched (no
// avoidance parameters, an end outside the search region); fewer than two points when no way
// was found.
std::optional<boost::shared_ptr<Point2DList>> PlanRapidMove(LoopInstanceListPtr const& cutLoops, Point2D const& start,
                                                            Point2D const& end, IMaterialSize const* matSize,
                                                            CutSequenceGenerationRule const* rule)
{
    CollisionAvoidParamPtr const param = rule ? rule->GetCollisionAvoidParam() : CollisionAvoidParamPtr();
    if (!param)
        return std::nullopt;
    // The material, the table and the over-travel as one clip: their intersection.
    Rect2D const working = WorkingRect(matSize, rule);
    Rect2D const region = ClipSearchRect(AvoidSearchSquare(start, end, param->GetAvoidRatio()), working);
    if (IsEmptySearchRect(region) || !region.ContainPt(start) || !region.ContainPt(end))
        return std::nullopt;
    // The cut loops whose boxes meet the region, read off the whole list once: the obstacles
    // are among them, and so is every loop that holds an end of the move.
    LoopInstanceListPtr const near =
        cutLoops ? GetLoops_inRect(*cutLoops, region) : boost::make_shared<LoopInstanceList>();
    // A move from or onto a part already cut runs over it whatever way it takes: no way found.
    if (!near->empty() && (OnCutPart(*near, start, LastPartOf(*cutLoops)) || OnCutPart(*near, end)))
        return boost::shared_ptr<Point2DList>(new Point2DList);
    boost::shared_ptr<GeomLoopList> const obstacles = GetGeomLoops_inRect(near, region);
    AvoidPathFinder finder;
    finder.Init(start, end, obstacles, region, param->GetAvoidDis());
    boost::shared_ptr<Point2DList> path = finder.FindTracePath();
    if (path->size() < 2)
        path = SearchAround(cutLoops, start, end, region, working, obstacles, param->GetAvoidDis());
    return path;
}

// Whether the straight move from a to b crosses one of the loops or starts or ends on a part
// of them.
bool StraightCrossesLoops(LoopInstanceListPtr const& loops, Point2D const& a, Point2D const& b)
{
    if (!loops || loops->empty())
        return false;
    if (OnCutPart(*loops, a, LastPartOf(*loops)) || OnCutPart(*loops, b))
        return true;
    Rect2D box(std::min(a.X(), b.X()), std::max(a.X(), b.X()), std::min(a.Y(), b.Y()), std::max(a.Y(), b.Y()));
    box.Expand(1e-3);
    boost::shared_ptr<GeomLoopList> const near = GetGeomLoops_inRect(loops, box);
    boost::shared_ptr<GeomLoopList> const crossed(new GeomLoopList);
    near->GetIntersectLoop(boost::shared_ptr<Line2D>(new Line2D(a, b)), crossed, 1);
    return !crossed->empty();
}

} // namespace

void FindAvoidTrace_4_seq(LoopInstanceListPtr const& cutLoops, Point2D const& start, IMaterialSize const* matSize,
                          CutSequenceGenerationRule const* rule, ICutSequencePtr const& seq)
{
    if (!seq)
        return;
    seq->ClearTracePts();
    auto const loopSeq = boost::dynamic_pointer_cast<LoopSequence>(seq);
    if (loopSeq)
        loopSeq->LeadOutOff(0); // the switch follows the latest search
    Point2D const end = seq->GetFirstCutPt();
    std::optional<boost::shared_ptr<Point2DList>> const planned = PlanRapidMove(cutLoops, start, end, matSize, rule);
    if (!planned) {
        // Not searched (a search area of no size, or one that leaves an end off the machine's
        // travel): the straight move stays with the head raised, told when it passes over a
        // part already cut.
        if (rule && rule->GetCollisionAvoidParam() && StraightCrossesLoops(cutLoops, start, end))
            LogMgr::WriteWarning("Sequencing", "No rapid move around the cut parts was searched into the sequence " +
                                                   std::to_string(seq->GetID()) +
                                                   " (the search area holds not both of its ends); the head is raised "
                                                   "over the straight move.");
        return;
    }
    boost::shared_ptr<Point2DList> const& path = *planned;
    if (path->size() < 2) {
        // The straight move stays, with the head raised over it (trace state 0).
        LogMgr::WriteWarning("Sequencing", "No rapid move around the cut parts was found into the sequence " +
                                               std::to_string(seq->GetID()) +
                                               "; the head is raised over the straight move.");
        return;
    }
    for (size_t i = 1; i + 1 < path->size(); ++i)
        seq->GetTracePts()->push_back((*path)[i]);
    seq->SetTracePtState(1);
    if (loopSeq && loopSeq->GetLoopInst()) {
        IPatternLoopPtr const loop = loopSeq->GetLoopInst()->CachedLoop();
        // A hole's cut ends on its contour, over the slug; a loop around material (the
        // part's outline, an island, any outline of a part of several) keeps its lead-out, or
        // the next move would leave from its edge across the piece just cut free.
        if (loop && !loop->IsBoundaryLoop() && !loop->IsMaterialInside())
            loopSeq->LeadOutOff(1);
    }
}

boost::shared_ptr<Point2DList> FindAvoidTrace_4_home(CutSequenceList const& sequences, Point2D const& start,
                                                     Point2D const& home, IMaterialSize const* matSize,
                                                     CutSequenceGenerationRule const* rule)
{
    boost::shared_ptr<Point2DList> bends(new Point2DList);
    CollisionAvoidParamPtr const param = rule ? rule->GetCollisionAvoidParam() : CollisionAvoidParamPtr();
    if (!param || !param->GetIsGenerateAvoidPath() || sequences.empty())
        return bends;
    LoopInstanceListPtr const cut = sequences.GetSequencedLoopInstances();
    std::optional<boost::shared_ptr<Point2DList>> const planned = PlanRapidMove(cut, start, home, matSize, rule);
    if (!planned)
        return bends;
    boost::shared_ptr<Point2DList> const& path = *planned;
    if (path->size() < 2) {
        LogMgr::WriteWarning("Sequencing", "No rapid move around the cut parts was found for the move home after the "
                                           "sequence " + std::to_string(sequences.back()->GetID()) + ".");
        return bends;
    }
    if (path->size() > 2)
        bends->assign(path->begin() + 1, path->end() - 1);
    return bends;
}

namespace {

// Whether the leg from a to b crosses one of the loops, a touch at either end not counted. A
// loop that holds an end inside it (the hole whose lead-out ended in it) is left out, as the
// detour search leaves it: the head has to leave it anyway.
bool LegCrossesLoops(CutLoopGrid const& loops, Point2D const& a, Point2D const& b)
{
    boost::shared_ptr<GeomLoopList> const near = loops.Near(a, b, 1e-3);
    boost::shared_ptr<Line2D> const leg(new Line2D(a, b));
    for (boost::shared_ptr<GeomLoop> const& loop : *near) {
        if (!loop || !loop->GetLineArc2Ds() || loop->GetLineArc2Ds()->empty())
            continue;
        LineArc2DList const& elements = *loop->GetLineArc2Ds();
        if (GeomLoop::GetPointPos(elements, a, 1e-4) == PT_POLYGON_INSIDE ||
            GeomLoop::GetPointPos(elements, b, 1e-4) == PT_POLYGON_INSIDE)
            continue;
        if (loop->IntersectWithLine(leg, 1, 1))
            return true;
    }
    return false;
}

} // namespace

std::optional<Point2DList> DetourCrossingLegs(CutLoopGrid const& checkLoops, LoopInstanceListPtr const& planLoops,
                                              Point2D const& start, Point2DList const& bends, Point2D const& end,
                                              IMaterialSize const* matSize, CutSequenceGenerationRule const* rule,
                                              bool& changed)
{
    changed = false;
    Point2DList out;
    Point2D from = start;
    for (size_t i = 0; i <= bends.size(); ++i) {
        Point2D const to = i < bends.size() ? bends[i] : end;
        if (LegCrossesLoops(checkLoops, from, to)) {
            std::optional<boost::shared_ptr<Point2DList>> const planned = PlanRapidMove(planLoops, from, to, matSize, rule);
            if (!planned || (*planned)->size() < 2)
                return std::nullopt;
            out.insert(out.end(), (*planned)->begin() + 1, (*planned)->end() - 1);
            changed = true;
        }
        if (i < bends.size())
            out.push_back(to);
        from = to;
    }
    return out;
}

std::optional<Point2DList> DetourCrossingLegs(LoopInstanceListPtr const& checkLoops, LoopInstanceListPtr const& planLoops,
                                              Point2D const& start, Point2DList const& bends, Point2D const& end,
                                              IMaterialSize const* matSize, CutSequenceGenerationRule const* rule,
                                              bool& changed)
{
    CutLoopGrid grid(checkLoops ? CutLoopGrid::CellFor(*checkLoops) : 1.0);
    if (checkLoops)
        grid.Add(*checkLoops);
    return DetourCrossingLegs(grid, planLoops, start, bends, end, matSize, rule, changed);
}

WrittenMoves ReadWrittenMoves(CutNodeList const& path, Point2D const& start)
{
    WrittenMoves moves;
    std::unordered_map<int64_t, Point2D> entered;
    Point2D from = start;
    for (ICutNodePtr const& node : path) {
        if (!node)
            continue;
        int64_t const id = node->GetParentID();
        entered.try_emplace(id, from);
        if (node->GetCutNodeType() == CUTNODE_DO_PIERCE && !moves.count(id))
            moves[id] = {entered[id], boost::static_pointer_cast<DoPierceNode>(node)->GetDoPiercePt()};
        else if (node->GetCutNodeType() == CUTNODE_UN_PIERCE)
            from = boost::static_pointer_cast<UnPierceNode>(node)->GetUnPiercePt();
    }
    return moves;
}

namespace {

// The loops a part-cutting sequence cuts, appended to loops.
void AddLoopsOf(ICutSequencePtr const& seq, LoopInstanceList& loops)
{
    if (auto const part = boost::dynamic_pointer_cast<ICutPartSequence>(seq))
        if (LoopInstanceListPtr const own = part->GetLoopInstList())
            loops.insert(loops.end(), own->begin(), own->end());
}

} // namespace

int DetourCrossingRapids(CutSequenceList const& sequences, Point2D const& start, IMaterialSize const* matSize,
                         CutSequenceGenerationRule const* rule, CutSequenceList const* material,
                         WrittenMoves const* written)
{
    CollisionAvoidParamPtr const param = rule ? rule->GetCollisionAvoidParam() : CollisionAvoidParamPtr();
    if (!param || !param->GetIsGenerateAvoidPath())
        return 0;
    int moved = 0;
    std::unordered_map<int64_t, ICutSequencePtr> own;
    if (material)
        for (ICutSequencePtr const& seq : *material)
            if (seq)
                own[seq->GetID()] = seq;
    auto partOf = [&](ICutSequencePtr const& seq) {
        auto const found = own.find(seq->GetID());
        return found != own.end() ? found->second : seq;
    };
    // The parts' loops go into a grid as they are cut, each leg reading only the cells it runs
    // through; the cell fits the sheet's loops.
    LoopInstanceList every;
    for (ICutSequencePtr const& seq : sequences)
        if (seq)
            AddLoopsOf(partOf(seq), every);
    CutLoopGrid parts(CutLoopGrid::CellFor(every));
    LoopInstanceList partsCut; // the same loops as a list
    LoopInstanceListPtr const cut(new LoopInstanceList);
    std::optional<Point2D> current = start;
    for (ICutSequencePtr const& seq : sequences) {
        if (!seq)
            continue;
        CutSequenceType const kind = seq->GetCutSequenceType();
        bool const straightIn = kind == CUTSEQ_LOOP_SEQUENCE || kind == CUTSEQ_GRID_LOOP_SEQUENCE ||
                                kind == CUTSEQ_CHAIN_CUT_SEQUENCE || kind == CUTSEQ_REMNANT_LINE_SEQUENCE ||
                                kind == CUTSEQ_BRIDGE_SEQUENCE || (written && kind == CUTSEQ_COM_CUT_SEQUENCE);
        // The move as the path writes it, where the path was read; else from the last cut point
        // into the first. A common-cut sequence ends where its beam went off and may begin off
        // its first cut point, which only its path tells.
        std::optional<Point2D> from = current, to = seq->GetFirstCutPt();
        if (written) {
            auto const move = written->find(seq->GetID());
            from = move != written->end() ? std::optional<Point2D>(move->second.from) : std::nullopt;
            if (from)
                to = move->second.to;
        }
        if (straightIn && from && seq->GetTracePtState() != 0 && parts.Size() > 0) {
            Point2DList const bends = seq->GetTracePts() ? *seq->GetTracePts() : Point2DList();
            bool changed = false;
            // A move from or onto a part cut before (an offset path's end half a kerf into a
            // part that touches its own) has no way round it.
            std::optional<Point2DList> const detoured =
                OnCutPart(partsCut, *from, LastPartOf(partsCut)) || OnCutPart(partsCut, *to)
                    ? std::nullopt
                    : DetourCrossingLegs(parts, cut, *from, bends, *to, matSize, rule, changed);
            if (!detoured) {
                seq->SetTracePtState(0);
                LogMgr::WriteWarning("Sequencing", "No rapid move around the cut parts was found into the sequence " +
                                                       std::to_string(seq->GetID()) +
                                                       "; the head is raised over the move.");
                ++moved;
            } else if (changed) {
                seq->SetTracePts(boost::make_shared<Point2DList>(*detoured));
                ++moved;
            }
        }
        AddLoopsOf(seq, *cut);
        LoopInstanceList loops;
        AddLoopsOf(partOf(seq), loops);
        parts.Add(loops);
        partsCut.insert(partsCut.end(), loops.begin(), loops.end());
        current = kind == CUTSEQ_COM_CUT_SEQUENCE ? std::optional<Point2D>() : std::optional<Point2D>(seq->GetLastCutPt());
    }
    return moved;
}

void GenerateAvoidPaths(CutSequenceList const* sheetList, ConfigData const* config, CutSequenceListPtr const& newSeqs)
{
    if (!config || !newSeqs || newSeqs->empty())
        return;
    IMaterialSize const* const mat = config->GetMatSize();
    CutSequenceGenerationRule const* const rule = config->GetSeqConfigItem();
    LoopInstanceListPtr cut(new LoopInstanceList);
    auto addCut = [&](ICutSequencePtr const& s) {
        if (auto const part = boost::dynamic_pointer_cast<ICutPartSequence>(s)) {
            LoopInstanceListPtr const loops = part->GetLoopInstList();
            if (loops)
                cut->insert(cut->end(), loops->begin(), loops->end());
        }
    };
    if (sheetList && !sheetList->empty()) {
        if (LoopInstanceListPtr const sequenced = sheetList->GetSequencedLoopInstances())
            cut->assign(sequenced->begin(), sequenced->end());
        FindAvoidTrace_4_seq(cut, sheetList->back()->GetLastCutPt(), mat, rule, newSeqs->front());
    }
    addCut(newSeqs->front());
    for (size_t i = 1; i < newSeqs->size(); ++i) {
        FindAvoidTrace_4_seq(cut, (*newSeqs)[i - 1]->GetLastCutPt(), mat, rule, (*newSeqs)[i]);
        addCut((*newSeqs)[i]);
    }
}

} // namespace Quorvant
