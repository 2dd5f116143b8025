/*
 * Measures the head's rapid travel along a machine path and gives greedy tours of the same pierce
 * points to hold it against. ReadHeadPath turns the nodes into loops and pieces: the loops feed
 * NearestNeighbourTour, the pieces feed PieceTour. JoinGroups, when used, comes before
 * PiecesInside, because the lists PiecesInside returns are indexed by the pieces of the path it
 * was given and PieceTour must get that same path. The remaining functions make the test parts and
 * lay them on a sheet, at random in cells or through the nesting engine, and rebuild its instances
 * last.
 */
#include "cutsequence/tests/support/HeadTour.h"

#include "cutsequence/ComCutGroup.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/ICutPartSequence.h"
#include "cutsequence/LoopSequence.h"
#include "cutsequence/UnPierceNode.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopCache.h"
#include "materiallib/RectMaterial.h"
#include "nesting/NestEngine.h"
#include "nesting/NestJob.h"
#include "part/PartBuilder.h"
#include "partlayout/model/LoopInstance.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <string>

namespace Quorvant::Testing {

HeadPath ReadHeadPath(Point2D const& start, CutNodeList const& nodes, CutSequenceList const& seqs)
{
    // Nodes know their sequence only by its id, so the ids are mapped to loop instances first.
    // Sequences that are not a LoopSequence stay out of the map, and their loops keep part -1 and
    // count as holes.
    std::map<int64_t, LoopInstancePtr> loopOf;
    for (ICutSequencePtr const& seq : seqs)
        if (auto const loop = boost::dynamic_pointer_cast<LoopSequence>(seq))
            loopOf[seq->GetID()] = loop->GetLoopInst();
    HeadPath path;
    Point2D head = start;
    for (ICutNodePtr const& node : nodes) {
        if (auto const pierce = boost::dynamic_pointer_cast<DoPierceNode>(node)) {
            PathLoop loop;
            // The end starts out at the pierce, so a loop with no un-pierce after it ends where it
            // began.
            loop.pierce = loop.end = pierce->GetDoPiercePt();
            // The move is the straight line from where the last cut ended; trace line nodes are
            // not read.
            path.rapid += head.DistanceTo(loop.pierce);
            auto const found = loopOf.find(node->GetParentID());
            if (found != loopOf.end()) {
                loop.part = found->second->GetPartInstanceID();
                loop.boundary = found->second->CachedLoop()->IsBoundaryLoop() != 0;
            }
            path.loops.push_back(loop);
            double const d = head.DistanceTo(loop.pierce);
            // Only a pierce that follows one of the same sequence continues the piece. Pierces of
            // sequences 1, 1, 2 give two pieces: the second move is summed in within, the first
            // and third in between, so the two always add up to rapid here.
            if (!path.pieces.empty() && path.pieces.back().seqs.back() == node->GetParentID()) {
                path.within += d;
            } else {
                path.between += d;
                path.pieces.push_back({{node->GetParentID()}, loop.pierce, loop.pierce});
            }
            head = loop.pierce;
        } else if (auto const unPierce = boost::dynamic_pointer_cast<UnPierceNode>(node)) {
            head = unPierce->GetUnPiercePt();
            if (!path.loops.empty())
                path.loops.back().end = head;
            if (!path.pieces.empty())
                path.pieces.back().end = head;
        }
    }
    return path;
}

// Greedy, not the shortest tour. With the start at (0, 0), a hole pierced at (3, 0) and ended at
// (4, 0), and its boundary pierced and ended at (1, 0), the boundary is nearer but must wait: 3 to
// the hole and 3 back give 6.
double NearestNeighbourTour(Point2D const& start, std::vector<PathLoop> const& loops, bool interleaved)
{
    std::map<int64_t, int> holesLeft, loopsLeft;
    for (PathLoop const& l : loops) {
        // Counted per part before the tour starts, as a boundary may come before its holes in the
        // list.
        holesLeft[l.part] += l.boundary ? 0 : 1;
        ++loopsLeft[l.part];
    }
    std::vector<bool> done(loops.size(), false);
    auto waits = [&](PathLoop const& l) {
        // Indices past the end of the list are ignored, so they hold nothing back.
        return std::any_of(l.after.begin(), l.after.end(), [&](size_t a) { return a < loops.size() && !done[a]; });
    };
    Point2D at = start;
    // -1 means no part is begun, which leaves the choice open to all parts.
    int64_t current = -1;
    double length = 0;
    for (size_t step = 0; step < loops.size(); ++step) {
        size_t next = loops.size();
        double best = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < loops.size(); ++i) {
            // A loop is passed over when it is cut, is a boundary with holes left, waits for
            // another loop, or, part by part, belongs to a part other than the one begun.
            if (done[i] || (loops[i].boundary && holesLeft[loops[i].part] > 0) || waits(loops[i]) ||
                (!interleaved && current != -1 && loops[i].part != current))
                continue;
            double const d = at.DistanceTo(loops[i].pierce);
            // The strict comparison gives equal distances to the loop listed first, so the tour is
            // repeatable.
            if (d < best) {
                best = d;
                next = i;
            }
        }
        // The length so far is returned then, without the loops left over; PieceTour returns
        // infinity in the like case.
        if (next == loops.size())
            break; // the rest wait for one another
        done[next] = true;
        length += best;
        at = loops[next].end;
        int64_t const part = loops[next].part;
        if (!loops[next].boundary)
            --holesLeft[part];
        // The part stays current until its last loop is cut: with 5 loops the count goes 4, 3, 2,
        // 1, 0, and only the 0 frees the choice again.
        current = --loopsLeft[part] > 0 ? part : -1;
    }
    return length;
}

PartPtr TourPlate()
{
    HoleGrid holes;
    holes.width = 8;
    holes.rows = 2;
    holes.columns = 2;
    holes.spacing = 20;
    return SheetFixture::HolePlatePart(60, 40, holes);
}

PartPtr TourSlotPlate()
{
    HoleGrid holes;
    holes.round = false;
    holes.width = 30;
    holes.height = 6;
    holes.rows = 3;
    holes.spacing = 14;
    return SheetFixture::HolePlatePart(90, 60, holes);
}

PartPtr TourLPart()
{
    return SheetFixture::LPart(80, 80, 30, 5);
}

PartPtr TourDisc()
{
    return SheetFixture::CirclePart(40);
}

// Every return of false comes before the first placement is added, so the sheet is then as it was.
// Each kind must have at least one entry in its CAM data list, whose front is cloned.
bool NestOnSheet(SequenceSheet& sheet, std::vector<PartPtr> const& kinds, int count, std::uint64_t seed, double width,
                 double height, double distance, bool inHoles)
{
    std::vector<NestJobPart> job;
    int const n = static_cast<int>(kinds.size());
    // The job's CAM data are a copy of the part's, as the nesting's are loaded afresh from the
    // part's file: what the sequencing does to the nested copies stays off the part.
    for (int k = 0; k < n; ++k) {
        PartPtr const& kind = kinds[static_cast<size_t>(k)];
        // The remainder goes to the first kinds: 7 copies of 3 kinds make 3, 2 and 2.
        job.push_back({kind,
                       PartBuilder::CloneCamData(kind->GetCamDataList()->front().get(), kind->GetCadData().get(),
                                                 kind->GetCadData()),
                       count / n + (k < count % n ? 1 : 0)});
    }
    auto const size = boost::make_shared<RectMaterial>(1, 1, "sheet", 0, width, height, 1, 1, "");
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    std::string error;
    if (!NestJob::Problem(job, {{size, 1}}, parts, sheets, error))
        return false;
    NestSettings settings;
    settings.partDistance = distance;
    settings.partsInHoles = inHoles;
    settings.marginLeft = settings.marginRight = settings.marginTop = settings.marginBottom = 10;
    settings.rotationStep = 90;
    settings.seed = seed;
    // Bounded by rounds alone (one generation, one round of the compaction), never by the
    // clock: the same parts give the same sheet on a loaded machine as on a quiet one.
    settings.maxGenerations = 1;
    settings.timeLimitSeconds = 1e6;
    settings.populationSize = 2;
    settings.threads = 2;
    NestResult const result = NestEngine(parts, sheets, settings).Run();
    // One sheet is offered and all copies must be on it; a partial nesting is refused.
    if (result.UnplacedCount() != 0 || result.sheets.size() != 1)
        return false;
    PartPlacementListPtr const placed = NestJob::PlacementsOf(result.sheets.front(), job, false);
    for (PartPlacementPtr const& p : *placed)
        sheet.Layout().Placements()->push_back(p);
    // Must follow the placements, as the loop instances are to include the new parts.
    sheet.RebuildInstances();
    return true;
}

namespace {

// The loop's contour on the sheet as short segments, 24 along each line or arc, in whatever
// order and direction its elements are listed.
struct Contour {
    size_t piece = 0;
    std::vector<std::pair<Point2D, Point2D>> segments;
    Rect2D box;
    bool closed = false;

    // Inside by the parity of the crossings of a ray towards +x.
    bool Holds(Point2D const& p) const
    {
        // Each crossing flips the result, so an odd number means inside. For a segment from (10,
        // 0) to (20, 10) and the point (12, 5) the crossing is at x = 15, right of the point, and
        // counts.
        bool inside = false;
        // A corner at the ray's own height counts as not above it, so the two segments meeting
        // there are not both counted when the contour passes through. Level segments fail the
        // first test, which also keeps the division from being by zero.
        for (auto const& [a, b] : segments)
            if ((a.Y() > p.Y()) != (b.Y() > p.Y()) &&
                p.X() < a.X() + (p.Y() - a.Y()) * (b.X() - a.X()) / (b.Y() - a.Y()))
                inside = !inside;
        return inside;
    }
};

// A loop without cached geometry gives a contour with no segments, which PiecesInside drops.
Contour ContourOf(LoopInstance const& loop)
{
    Contour c;
    IPatternLoopPtr const pattern = loop.CachedLoop();
    if (!pattern || !pattern->GetCacheData() || !pattern->GetCacheData()->GetLoopLineArc2Ds())
        return c;
    // The transform to sheet coordinates is applied to a clone, since the cached lines belong to
    // the pattern and not to this one instance.
    auto const items = pattern->GetCacheData()->GetLoopLineArc2Ds()->Clone();
    items->Transform(loop.GetTransformMat());
    bool first = true;
    for (auto const& item : *items)
        for (int k = 0; k < 24; ++k) {
            Point2D const a = item->GetPointByPercent(k / 24.0), b = item->GetPointByPercent((k + 1) / 24.0);
            c.segments.emplace_back(a, b);
            // The first point seeds the box; a default box could otherwise stretch it to a place
            // the loop never reaches.
            c.box = first ? Rect2D(a.X(), a.X(), a.Y(), a.Y()) : c.box;
            first = false;
            for (Point2D const& p : {a, b})
                c.box = Rect2D(std::min(c.box.GetXMin(), p.X()), std::max(c.box.GetXMax(), p.X()),
                               std::min(c.box.GetYMin(), p.Y()), std::max(c.box.GetYMax(), p.Y()));
        }
    c.closed = !pattern->IsOpenPath(1e-4);
    return c;
}

bool BoxHolds(Rect2D const& outer, Rect2D const& inner)
{
    return outer.GetXMin() <= inner.GetXMin() && outer.GetXMax() >= inner.GetXMax() &&
           outer.GetYMin() <= inner.GetYMin() && outer.GetYMax() >= inner.GetYMax();
}

} // namespace

// Expects pieces of one sequence each, as ReadHeadPath makes them, since only the front sequence
// is looked up and carried over. Pieces outside a common-cut group are copied unchanged.
HeadPath JoinGroups(HeadPath const& path, CutSequenceList const& seqs)
{
    std::map<int64_t, int64_t> groupOf;
    for (ICutSequencePtr const& seq : seqs)
        if (auto const comCut = boost::dynamic_pointer_cast<ComCutSequence>(seq))
            if (comCut->GetComCutGroup())
                groupOf[seq->GetID()] = comCut->GetComCutGroup()->GetID();
    HeadPath joined = path;
    joined.pieces.clear();
    std::map<int64_t, size_t> pieceOfGroup;
    for (PathPiece const& piece : path.pieces) {
        auto const group = groupOf.find(piece.seqs.front());
        if (group == groupOf.end()) {
            joined.pieces.push_back(piece);
            continue;
        }
        // The size before the push is the index the new piece will get. When the group is already
        // known, emplace changes nothing and yields the index of its first piece.
        auto const [at, fresh] = pieceOfGroup.emplace(group->second, joined.pieces.size());
        if (fresh) {
            joined.pieces.push_back(piece);
            continue;
        }
        PathPiece& whole = joined.pieces[at->second];
        double const move = whole.end.DistanceTo(piece.pierce);
        joined.within += move;
        whole.seqs.push_back(piece.seqs.front());
        whole.end = piece.end;
    }
    // The rest of the path's rapid travel.
    joined.between = joined.rapid - joined.within;
    // With a rapid length of 50, nothing within, and two neighbouring pieces of a group 6 apart,
    // within becomes 6 and between 44.
    return joined;
}

// Entry k lists the pieces with a loop inside a closed loop of piece k. An index can appear more
// than once, when several loops lie inside, which does not matter to PieceTour.
std::vector<std::vector<size_t>> PiecesInside(HeadPath const& path, CutSequenceList const& seqs)
{
    std::map<int64_t, size_t> pieceOf;
    for (size_t k = 0; k < path.pieces.size(); ++k)
        for (int64_t seq : path.pieces[k].seqs)
            pieceOf[seq] = k;
    std::vector<Contour> contours;
    for (ICutSequencePtr const& seq : seqs) {
        auto const found = pieceOf.find(seq->GetID());
        auto const part = boost::dynamic_pointer_cast<ICutPartSequence>(seq);
        LoopInstanceListPtr const loops = part ? part->GetLoopInstList() : LoopInstanceListPtr();
        // Sequences that pierce nothing on this path, or have no loops to sample, put no piece in
        // order.
        if (found == pieceOf.end() || !loops)
            continue;
        for (LoopInstancePtr const& loop : *loops) {
            Contour c = ContourOf(*loop);
            c.piece = found->second;
            if (!c.segments.empty())
                contours.push_back(std::move(c));
        }
    }
    std::vector<std::vector<size_t>> after(path.pieces.size());
    // Loops of one piece never order each other. One point of the inner loop stands for all of it,
    // which holds as long as contours do not cross; the box test comes first because it is far
    // cheaper than the ray.
    for (Contour const& a : contours)
        for (Contour const& b : contours)
            if (b.closed && a.piece != b.piece && BoxHolds(b.box, a.box) && b.Holds(a.segments.front().first))
                after[b.piece].push_back(a.piece);
    return after;
}

// The list after needs one entry per piece, with indices below the number of pieces. The moves
// inside a piece are left out, so the result compares with the path's between, not its rapid.
double PieceTour(Point2D const& start, HeadPath const& path, std::vector<std::vector<size_t>> const& after)
{
    size_t const n = path.pieces.size();
    std::vector<bool> done(n, false);
    Point2D at = start;
    double length = 0;
    for (size_t step = 0; step < n; ++step) {
        size_t next = n;
        double best = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < n; ++i) {
            if (done[i] || std::any_of(after[i].begin(), after[i].end(), [&](size_t j) { return !done[j]; }))
                continue;
            double const d = at.DistanceTo(path.pieces[i].pierce);
            if (d < best) {
                best = d;
                next = i;
            }
        }
        // Infinity cannot be mistaken for a short tour, as a partial length could.
        if (next == n)
            return std::numeric_limits<double>::infinity(); // pieces waiting for one another
        done[next] = true;
        length += best;
        at = path.pieces[next].end;
    }
    return length;
}

// The same seed draws the same numbers, so one build repeats its sheets.
void ScatterOnSheet(SequenceSheet& sheet, std::uint64_t seed, double width, double height, bool blocks)
{
    std::mt19937_64 rng(seed);
    // The shift stays below 8, so a 120 frame reaches less than 128 into its cell of 130 and
    // cannot touch the next one.
    std::uniform_real_distribution<double> jitter(0, 8), fill(0, 1);
    // Kinds 0 to 3 index the array of plain parts, 4 is the frame, and 5, drawn only with blocks,
    // is the block.
    std::uniform_int_distribution<int> kind(0, blocks ? 5 : 4), inner(0, 2);
    HoleGrid window;
    window.round = false;
    window.width = window.height = 75;
    HoleGrid small;
    small.width = 16;
    HoleGrid big;
    big.width = 40;
    PartPtr const kinds[] = {TourPlate(), TourSlotPlate(), TourLPart(), TourDisc()};
    PartPtr const frame = SheetFixture::HolePlatePart(120, 120, window);
    PartPtr const disc = SheetFixture::CirclePart(50), plate = SheetFixture::HolePlatePart(50, 40, small);
    PartPtr const ring = SheetFixture::HolePlatePart(60, 60, big), core = SheetFixture::CirclePart(20);
    PartPtr const block = SheetFixture::RectanglePart(55, 45);
    // Only whole cells are used: a width of 400 gives columns at 10 and 140, as 270 + 130 is not
    // below 400.
    for (double y = 10; y + 130 < height; y += 130)
        for (double x = 10; x + 130 < width; x += 130) {
            // About six cells in ten are filled.
            if (fill(rng) >= 0.6)
                continue;
            Point2D const at(x + jitter(rng), y + jitter(rng));
            int const k = kind(rng);
            if (k < 4) {
                sheet.Layout().Place(kinds[k], at);
            } else if (k == 4) {
                // The window spans 22.5 to 97.5 of the frame.
                sheet.Layout().Place(frame, at);
                switch (inner(rng)) {
                // The offsets centre the inner part on the frame's middle, 60: the disc of 50
                // spans 35 to 85, inside the window.
                case 0: sheet.Layout().Place(disc, Point2D(at.X() + 35, at.Y() + 35)); break;
                case 1: sheet.Layout().Place(plate, Point2D(at.X() + 35, at.Y() + 40)); break;
                default:
                    // The ring spans 30 to 90 and its hole of 40 spans 40 to 80, which leaves room
                    // for the core at 50 to 70.
                    sheet.Layout().Place(ring, Point2D(at.X() + 30, at.Y() + 30));
                    sheet.Layout().Place(core, Point2D(at.X() + 50, at.Y() + 50));
                    break;
                }
            } else {
                sheet.Layout().PlaceBlock(block, at, 2, 2, 0.2);
            }
        }
    sheet.RebuildInstances();
}

} // namespace Quorvant::Testing
