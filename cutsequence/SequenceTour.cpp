#include "cutsequence/SequenceTour.h"

#include "cutsequence/ComCutGroup.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/ICutPartSequence.h"
#include "cutsequence/LoopSequence.h"
#include "cutsequence/PartTour.h"
#include "cutsequence/PlacedCopies.h"
#include "cutsequence/StartCutPtAdjuster.h"
#include "expertlib/CollisionAvoidParam.h"
#include "geometrybase/Polygon2D.h"
#include "geometryfeature/IPatternLoop.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace Quorvant {

namespace {

// The rounds of reordering and adjusting start cuts again.
constexpr int kTourRounds = 4;

struct PieceLoop {
    size_t seq = 0, piece = 0;
    LoopInstancePtr loop;
    Rect2D box;
    bool closed = false, boundary = false;
    int64_t part = -1;
    bool array = false; // an array loop: its copies lie apart
    std::shared_ptr<PlacedCopies> copies; // every copy's (the one of a plain loop), made when first asked
};

bool Holds(Rect2D const& outer, Rect2D const& inner)
{
    constexpr double tol = 1e-9;
    return outer.GetXMin() <= inner.GetXMin() + tol && outer.GetXMax() >= inner.GetXMax() - tol &&
           outer.GetYMin() <= inner.GetYMin() + tol && outer.GetYMax() >= inner.GetYMax() - tol &&
           (outer.GetXMax() - outer.GetXMin()) * (outer.GetYMax() - outer.GetYMin()) >
               (inner.GetXMax() - inner.GetXMin()) * (inner.GetYMax() - inner.GetYMin());
}

PlacedCopies const& CopiesOf(PieceLoop& b)
{
    if (!b.copies)
        b.copies = std::make_shared<PlacedCopies>(LoopInstManager::LoopInst2CopyPolys(b.loop));
    return *b.copies;
}

// True when p lies inside closed loop b, in any copy of an array loop.
bool TouchesAnyCopy(PieceLoop& b, Point2D const& p)
{
    return CopiesOf(b).Inside(p);
}

// True when loop a lies inside loop b (b closed, its box around a's).
bool Inside(PieceLoop const& a, PieceLoop& b)
{
    // Every loop of a part lies inside its outline.
    if (a.part == b.part && b.boundary)
        return true;
    // A point of a's contour; loops of a layout do not cross, so one point tells.
    return TouchesAnyCopy(b, a.loop->GetStartCutPt());
}

// Cells over the boxes of the closed loops, for the loops whose box may hold a point.
class BoxCells {
public:
    BoxCells(std::vector<PieceLoop> const& loops)
    {
        bool first = true;
        for (PieceLoop const& l : loops) {
            Rect2D const& b = l.box;
            if (first)
                m_x0 = b.GetXMin(), m_y0 = b.GetYMin(), m_x1 = b.GetXMax(), m_y1 = b.GetYMax();
            m_x0 = std::min(m_x0, b.GetXMin()), m_y0 = std::min(m_y0, b.GetYMin());
            m_x1 = std::max(m_x1, b.GetXMax()), m_y1 = std::max(m_y1, b.GetYMax());
            first = false;
        }
        double const w = m_x1 - m_x0, h = m_y1 - m_y0;
        double const count = static_cast<double>(std::max<size_t>(loops.size(), 1));
        m_size = std::max({std::sqrt(w * h / count), std::max(w, h) / count, 1e-9});
        m_columns = static_cast<long>(std::floor(w / m_size)) + 1;
        m_rows = static_cast<long>(std::floor(h / m_size)) + 1;
        m_cells.resize(static_cast<size_t>(m_columns * m_rows));
        for (size_t k = 0; k < loops.size(); ++k) {
            if (!loops[k].closed)
                continue;
            Rect2D const& b = loops[k].box;
            for (long y = Row(b.GetYMin()); y <= Row(b.GetYMax()); ++y)
                for (long x = Column(b.GetXMin()); x <= Column(b.GetXMax()); ++x)
                    m_cells[static_cast<size_t>(y * m_columns + x)].push_back(k);
        }
    }

    std::vector<size_t> const& At(Point2D const& p) const
    {
        return m_cells[static_cast<size_t>(Row(p.Y()) * m_columns + Column(p.X()))];
    }

private:
    long Column(double x) const
    {
        return std::clamp(static_cast<long>(std::floor((x - m_x0) / m_size)), 0L, m_columns - 1);
    }
    long Row(double y) const { return std::clamp(static_cast<long>(std::floor((y - m_y0) / m_size)), 0L, m_rows - 1); }

    double m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0, m_size = 1;
    long m_columns = 1, m_rows = 1;
    std::vector<std::vector<size_t>> m_cells;
};

using CutPoints = SequenceTour::CutPoints;

// The sequences' first and last cut points, read once for a round of measuring (a lead-out's
// end is computed on every read).
CutPoints ReadCutPoints(std::vector<ICutSequencePtr> const& seqs)
{
    CutPoints points;
    points.first.reserve(seqs.size());
    points.last.reserve(seqs.size());
    for (ICutSequencePtr const& seq : seqs) {
        points.first.push_back(seq->GetFirstCutPt());
        points.last.push_back(seq->GetLastCutPt());
    }
    return points;
}

// Each piece entered at its first sequence's first cut point, left at its last one's last.
void PlacePieces(CutPoints const& points, SequenceTour::Pieces& pieces)
{
    for (size_t p = 0; p < pieces.seqs.size(); ++p) {
        pieces.pieces[p].pierce = points.first[pieces.seqs[p].front()];
        pieces.pieces[p].end = points.last[pieces.seqs[p].back()];
    }
}

// The rapid length of the sequences in that order from start.
double RapidLength(Point2D const& start, CutPoints const& points, std::vector<size_t> const& order)
{
    double length = 0;
    Point2D at = start;
    for (size_t k : order) {
        length += at.DistanceTo(points.first[k]);
        at = points.last[k];
    }
    return length;
}

// The pairs (holding, held) of sequences of different pieces where a loop of the held one lies
// inside a loop of the holding one, sorted.
std::vector<std::pair<size_t, size_t>> FindInside(std::vector<ICutSequencePtr> const& seqs,
                                                  std::vector<size_t> const& pieceOf)
{
    std::vector<PieceLoop> loops;
    for (size_t k = 0; k < seqs.size(); ++k) {
        auto const part = boost::dynamic_pointer_cast<ICutPartSequence>(seqs[k]);
        LoopInstanceListPtr const own = part ? part->GetLoopInstList() : LoopInstanceListPtr();
        if (!own)
            continue;
        for (LoopInstancePtr const& loop : *own) {
            IPatternLoopPtr const pattern = loop ? loop->CachedLoop() : IPatternLoopPtr();
            if (!pattern || !loop->GetCacheData())
                continue;
            PieceLoop l;
            l.seq = k;
            l.piece = pieceOf[k];
            l.loop = loop;
            l.box = loop->GetCacheData()->GetOuterRect();
            l.closed = !pattern->IsOpenPath(1e-4);
            l.boundary = pattern->IsBoundaryLoop() != 0;
            l.array = pattern->GetLoopType() == LOOP_ARRAY;
            l.part = loop->GetPartInstanceID();
            loops.push_back(l);
        }
    }
    std::vector<std::pair<size_t, size_t>> inside;
    if (!loops.empty()) {
        BoxCells const cells(loops);
        for (PieceLoop const& a : loops)
            for (size_t b : cells.At(a.box.GetCenterPt()))
                if (loops[b].piece != a.piece && Holds(loops[b].box, a.box) && Inside(a, loops[b]))
                    inside.emplace_back(loops[b].seq, a.seq);
        // An array loop's copies may lie in different loops (a row of holes, one in each face
        // of a part) whose boxes do not hold the array's: it goes before every loop round one
        // of its copies.
        for (PieceLoop& a : loops) {
            if (!a.array || !a.closed)
                continue;
            for (LoopInstManager::CopyPlace const& copy : LoopInstManager::GetCopyPlaces(*a.loop)) {
                for (size_t b : cells.At(copy.box.GetCenterPt()))
                    if (loops[b].piece != a.piece && Holds(loops[b].box, copy.box) &&
                        ((a.part == loops[b].part && loops[b].boundary) || TouchesAnyCopy(loops[b], copy.probe)))
                        inside.emplace_back(loops[b].seq, a.seq);
            }
        }
        // An open path goes before every closed loop it enters, also one it crosses
        // (LoopSequenceManager::GetNestingLayers).
        for (PieceLoop const& a : loops) {
            if (a.closed)
                continue;
            for (Point2D const& p : LoopInstManager::GetOpenPathProbes(*a.loop))
                for (size_t b : cells.At(p))
                    if (loops[b].piece != a.piece && loops[b].box.ContainPt(p) && TouchesAnyCopy(loops[b], p))
                        inside.emplace_back(loops[b].seq, a.seq);
        }
    }
    std::sort(inside.begin(), inside.end());
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    return inside;
}

// known's pairs by the sequences' indices in seqs, when known holds the same sequences.
bool KnownInside(std::vector<ICutSequencePtr> const& seqs, SequenceTour::Containment const* known,
                 std::vector<std::pair<size_t, size_t>>& inside)
{
    if (!known || known->seqs.size() != seqs.size() || seqs.empty())
        return false;
    std::unordered_map<ICutSequence const*, size_t> at;
    at.reserve(seqs.size());
    for (size_t k = 0; k < seqs.size(); ++k)
        at.emplace(seqs[k].get(), k);
    if (at.size() != seqs.size())
        return false;
    std::vector<size_t> now(seqs.size());
    for (size_t k = 0; k < known->seqs.size(); ++k) {
        auto const found = at.find(known->seqs[k].get());
        if (found == at.end())
            return false;
        now[k] = found->second;
    }
    inside.clear();
    inside.reserve(known->inside.size());
    for (auto const& [holding, held] : known->inside)
        inside.emplace_back(now[holding], now[held]);
    return true;
}

// The pieces of the sequences and what each waits for, their points not placed.
SequenceTour::Pieces Arrange(std::vector<ICutSequencePtr> const& seqs, bool holesInStrips,
                             SequenceTour::Containment* known)
{
    SequenceTour::Pieces out;
    // The sequences of a common-cut group make one piece, in their order: each goes on from
    // the edges the ones before it cut.
    std::map<int64_t, size_t> pieceOfGroup;
    std::vector<size_t> pieceOf(seqs.size());
    for (size_t k = 0; k < seqs.size(); ++k) {
        auto const comCut = boost::dynamic_pointer_cast<ComCutSequence>(seqs[k]);
        ComCutGroupPtr const group = comCut ? comCut->GetComCutGroup() : ComCutGroupPtr();
        if (group) {
            auto const [at, fresh] = pieceOfGroup.emplace(group->GetID(), out.seqs.size());
            if (fresh)
                out.seqs.emplace_back();
            pieceOf[k] = at->second;
        } else {
            pieceOf[k] = out.seqs.size();
            out.seqs.emplace_back();
        }
        out.seqs[pieceOf[k]].push_back(k);
    }
    out.pieces.resize(out.seqs.size());
    std::vector<PartTourLoop>& pieces = out.pieces;
    // The containment found by an earlier measure of the same sequences, or found now.
    std::vector<std::pair<size_t, size_t>> inside;
    if (!KnownInside(seqs, known, inside)) {
        inside = FindInside(seqs, pieceOf);
        if (known) {
            known->seqs = seqs;
            known->inside = inside;
        }
    }
    for (auto const& [holding, held] : inside)
        if (pieceOf[holding] != pieceOf[held])
            pieces[pieceOf[holding]].after.push_back(pieceOf[held]);
    if (holesInStrips) {
        // Each part's own loops one after the other, as the strips took them.
        std::map<int64_t, size_t> lastOfPart;
        for (size_t k = 0; k < seqs.size(); ++k) {
            auto const loop = boost::dynamic_pointer_cast<LoopSequence>(seqs[k]);
            if (!loop || !loop->GetLoopInst())
                continue;
            auto const [at, fresh] = lastOfPart.emplace(loop->GetLoopInst()->GetPartInstanceID(), pieceOf[k]);
            if (!fresh) {
                pieces[pieceOf[k]].after.push_back(at->second);
                at->second = pieceOf[k];
            }
        }
    }
    for (PartTourLoop& p : pieces) {
        std::sort(p.after.begin(), p.after.end());
        p.after.erase(std::unique(p.after.begin(), p.after.end()), p.after.end());
    }
    return out;
}

} // namespace

SequenceTour::Pieces SequenceTour::PiecesOf(std::vector<ICutSequencePtr> const& seqs, bool holesInStrips,
                                            Containment* known)
{
    Pieces out = Arrange(seqs, holesInStrips, known);
    PlacePieces(ReadCutPoints(seqs), out);
    return out;
}

bool SequenceTour::KeepWithinTour(Point2D const& start, CutSequenceList& seqs, bool holesInStrips,
                                  CollisionAvoidParam const* adjust, Containment* known, CutPointReader const& read,
                                  StartCutPtAdjuster::LeadFit const& fit)
{
    size_t const n = seqs.size();
    if (n < 2)
        return false;
    std::vector<ICutSequencePtr> const original(seqs.begin(), seqs.end());
    Pieces pieces = Arrange(original, holesInStrips, known);
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    bool changed = false;
    for (int round = 0; round < kTourRounds; ++round) {
        CutPoints points = read ? read(original) : ReadCutPoints(original);
        if (points.first.size() != n || points.last.size() != n)
            points = ReadCutPoints(original);
        PlacePieces(points, pieces);
        std::vector<size_t> const nearest = PartTour::NearestLoops(start, pieces.pieces);
        if (nearest.size() != pieces.pieces.size())
            break; // pieces that wait for one another: the order stays
        std::vector<size_t> tour;
        tour.reserve(n);
        for (size_t p : nearest)
            tour.insert(tour.end(), pieces.seqs[p].begin(), pieces.seqs[p].end());
        if (!(RapidLength(start, points, tour) < RapidLength(start, points, order) - 1e-9))
            break;
        order = tour;
        changed = true;
        for (size_t k = 0; k < n; ++k)
            seqs[k] = original[order[k]];
        if (!adjust)
            break;
        // The start cuts follow the new order; the pierce points may move, so measure again.
        StartCutPtAdjuster::AdjustStartCutPts(*adjust, seqs, fit);
    }
    return changed;
}

} // namespace Quorvant
