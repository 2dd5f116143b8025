#include "cutsequence/tests/support/HeadTour.h"

#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopSequence.h"
#include "cutsequence/UnPierceNode.h"
#include "geometryfeature/IPatternLoop.h"
#include "materiallib/RectMaterial.h"
#include "nesting/NestEngine.h"
#include "nesting/NestJob.h"
#include "partlayout/model/LoopInstance.h"

#include <boost/make_shared.hpp>

#include <limits>
#include <map>
#include <string>

namespace Quorvant::Testing {

HeadPath ReadHeadPath(Point2D const& start, CutNodeList const& nodes, CutSequenceList const& seqs)
{
    std::map<int64_t, LoopInstancePtr> loopOf;
    for (ICutSequencePtr const& seq : seqs)
        if (auto const loop = boost::dynamic_pointer_cast<LoopSequence>(seq))
            loopOf[seq->GetID()] = loop->GetLoopInst();
    HeadPath path;
    Point2D head = start;
    for (ICutNodePtr const& node : nodes) {
        if (auto const pierce = boost::dynamic_pointer_cast<DoPierceNode>(node)) {
            PathLoop loop;
            loop.pierce = loop.end = pierce->GetDoPiercePt();
            path.rapid += head.DistanceTo(loop.pierce);
            auto const found = loopOf.find(node->GetParentID());
            if (found != loopOf.end()) {
                loop.part = found->second->GetPartInstanceID();
                loop.boundary = found->second->CachedLoop()->IsBoundaryLoop() != 0;
            }
            path.loops.push_back(loop);
            head = loop.pierce;
        } else if (auto const unPierce = boost::dynamic_pointer_cast<UnPierceNode>(node)) {
            head = unPierce->GetUnPiercePt();
            if (!path.loops.empty())
                path.loops.back().end = head;
        }
    }
    return path;
}

double NearestNeighbourTour(Point2D const& start, std::vector<PathLoop> const& loops, bool interleaved)
{
    std::map<int64_t, int> holesLeft, loopsLeft;
    for (PathLoop const& l : loops) {
        holesLeft[l.part] += l.boundary ? 0 : 1;
        ++loopsLeft[l.part];
    }
    std::vector<bool> done(loops.size(), false);
    Point2D at = start;
    int64_t current = -1;
    double length = 0;
    for (size_t step = 0; step < loops.size(); ++step) {
        size_t next = loops.size();
        double best = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < loops.size(); ++i) {
            if (done[i] || (loops[i].boundary && holesLeft[loops[i].part] > 0) ||
                (!interleaved && current != -1 && loops[i].part != current))
                continue;
            double const d = at.DistanceTo(loops[i].pierce);
            if (d < best) {
                best = d;
                next = i;
            }
        }
        done[next] = true;
        length += best;
        at = loops[next].end;
        int64_t const part = loops[next].part;
        if (!loops[next].boundary)
            --holesLeft[part];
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

bool NestOnSheet(SequenceSheet& sheet, std::vector<PartPtr> const& kinds, int count, std::uint64_t seed, double width,
                 double height)
{
    std::vector<NestJobPart> job;
    int const n = static_cast<int>(kinds.size());
    for (int k = 0; k < n; ++k)
        job.push_back({kinds[static_cast<size_t>(k)], kinds[static_cast<size_t>(k)]->GetCamDataList()->front(),
                       count / n + (k < count % n ? 1 : 0)});
    auto const size = boost::make_shared<RectMaterial>(1, 1, "sheet", 0, width, height, 1, 1, "");
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    std::string error;
    if (!NestJob::Problem(job, {{size, 1}}, parts, sheets, error))
        return false;
    NestSettings settings;
    settings.partDistance = 5;
    settings.marginLeft = settings.marginRight = settings.marginTop = settings.marginBottom = 10;
    settings.rotationStep = 90;
    settings.seed = seed;
    settings.maxGenerations = 1;
    settings.populationSize = 2;
    settings.threads = 2;
    NestResult const result = NestEngine(parts, sheets, settings).Run();
    if (result.UnplacedCount() != 0 || result.sheets.size() != 1)
        return false;
    PartPlacementListPtr const placed = NestJob::PlacementsOf(result.sheets.front(), job, false);
    for (PartPlacementPtr const& p : *placed)
        sheet.Layout().Placements()->push_back(p);
    sheet.RebuildInstances();
    return true;
}

} // namespace Quorvant::Testing
