#include "cutsequence/CornerClearance.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopCache.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/model/PartInstance.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace Quorvant {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using ClearancePoint = bg::model::d2::point_xy<double>;
using ClearanceBox = bg::model::box<ClearancePoint>;

thread_local const CornerClearance* t_clearance = nullptr;

// Points along a figure are taken at most this fraction of the kerf apart, so a sample lies
// within a sixteenth of the kerf of every point of the figure.
constexpr double kSamplesPerKerf = 8.0;
constexpr int kMostSamplesAnElement = 256;

ClearanceBox BoxOf(const Rect2D& r, double grow)
{
    return ClearanceBox(ClearancePoint(r.GetXMin() - grow, r.GetYMin() - grow),
                        ClearancePoint(r.GetXMax() + grow, r.GetYMax() + grow));
}

double LengthOf(const ILineArc2D& element)
{
    if (auto const line = dynamic_cast<const Line2D*>(&element))
        return line->GetLength();
    if (auto const arc = dynamic_cast<const Arc2D*>(&element))
        return arc->GetRadius() * std::fabs(arc->GetSweepAngle());
    return element.GetStartPoint().DistanceTo(element.GetEndPoint());
}

} // namespace

// Every contour element of the part instances placed on the sheet (an array loop with all its
// copies), with the loop it belongs to.
struct CornerClearance::Contours {
    struct Element {
        int64_t partInst;
        int64_t loopID;
        boost::shared_ptr<ILineArc2D> geometry;
        bool closed; // of a closed loop: counted by MaterialAt
    };
    std::vector<Element> elements;
    ClearanceBox extent;
    bgi::rtree<std::pair<ClearanceBox, size_t>, bgi::quadratic<16>> index;
};

CornerClearance::CornerClearance(PartInstanceListPtr partInsts) : m_partInsts(std::move(partInsts)) {}

CornerClearance::~CornerClearance() = default;

const CornerClearance::Contours& CornerClearance::Placed() const
{
    if (m_contours)
        return *m_contours;
    m_contours = std::make_unique<Contours>();
    std::vector<std::pair<ClearanceBox, size_t>> boxes;
    for (const PartInstancePtr& partInst : m_partInsts ? *m_partInsts : PartInstanceList()) {
        LoopInstanceListPtr const loops = partInst ? LoopInstManager::GetLoopInstList(partInst) : LoopInstanceListPtr();
        for (const LoopInstancePtr& loop : loops ? *loops : LoopInstanceList()) {
            IPatternLoopPtr const pattern = loop ? loop->CachedLoop() : IPatternLoopPtr();
            if (!pattern || !pattern->GetCacheData() || !pattern->GetCacheData()->GetLoopLineArc2Ds())
                continue;
            LineArc2DListPtr const placed = pattern->GetCacheData()->GetLoopLineArc2Ds()->Clone();
            placed->Transform(loop->GetTransformMat());
            bool const closed = !pattern->IsOpenPath(1e-4);
            for (const boost::shared_ptr<ILineArc2D>& element : *placed) {
                if (!element)
                    continue;
                boxes.emplace_back(BoxOf(element->GetRectBox(), 0.0), m_contours->elements.size());
                m_contours->elements.push_back({partInst->GetID(), loop->GetLoopID(), element, closed});
            }
        }
    }
    bg::assign_inverse(m_contours->extent);
    for (const auto& box : boxes)
        bg::expand(m_contours->extent, box.first);
    m_contours->index = decltype(m_contours->index)(boxes.begin(), boxes.end());
    return *m_contours;
}

bool CornerClearance::Blocks(const LineArc2DList& figure, const LoopInstance& loopInst, double kerf) const
{
    if (figure.empty() || kerf <= 0.0)
        return false;
    const Contours& contours = Placed();
    int64_t const ownPart = loopInst.GetPartInstanceID(), ownLoop = loopInst.GetLoopID();
    double const step = kerf / kSamplesPerKerf;
    for (const boost::shared_ptr<ILineArc2D>& piece : figure) {
        if (!piece)
            continue;
        std::vector<std::pair<ClearanceBox, size_t>> near;
        contours.index.query(bgi::intersects(BoxOf(piece->GetRectBox(), kerf)), std::back_inserter(near));
        std::erase_if(near, [&](const std::pair<ClearanceBox, size_t>& hit) {
            const Contours::Element& e = contours.elements[hit.second];
            return e.partInst == ownPart && e.loopID == ownLoop;
        });
        if (near.empty())
            continue;
        int const samples = std::clamp(static_cast<int>(std::ceil(LengthOf(*piece) / step)), 1, kMostSamplesAnElement);
        for (int k = 0; k <= samples; ++k) {
            Point2D const p = piece->GetPointByPercent(static_cast<double>(k) / samples);
            for (const auto& hit : near)
                if (contours.elements[hit.second].geometry->Distance(p) < kerf)
                    return true;
        }
    }
    // No contour near: the figure lies wholly on one side of each. A figure that begins half a
    // kerf out on a sharp tip's mitre can begin inside a part beside it a kerf away, and runs
    // on inside it, farther than the kerf from its contour.
    const boost::shared_ptr<ILineArc2D>& first = figure.front();
    return first && MaterialAt(first->GetStartPoint(), ownPart, kerf);
}

bool CornerClearance::BeyondParts(const Point2D& p) const
{
    const Contours& contours = Placed();
    return contours.elements.empty() || !bg::covered_by(ClearancePoint(p.X(), p.Y()), contours.extent);
}

bool CornerClearance::MaterialAt(const Point2D& at, int64_t ownPart, double kerf) const
{
    // The copies of a block lie in rows, their sides on the same lines: a ray along one of them
    // would count it by the rounding of its ends. The point is moved off such lines by a small
    // odd part of the kerf, which leaves it on its side of every contour.
    const Point2D p(at.X(), at.Y() + kerf * 0.0123457);
    // A ray from the point to the right: the closed loops of a part instance it crosses an odd
    // number of times in all hold the point in that part's material (inside its outline and
    // outside its holes). The elements are read as chords a kerf long at most; the point lies
    // farther than the kerf from every contour, so a chord crosses the ray as its element does.
    const Contours& contours = Placed();
    std::vector<std::pair<ClearanceBox, size_t>> crossed;
    contours.index.query(bgi::intersects(ClearanceBox(ClearancePoint(p.X(), p.Y()),
                                                      ClearancePoint(std::numeric_limits<double>::max(), p.Y()))),
                         std::back_inserter(crossed));
    std::map<int64_t, int> crossings;
    for (const auto& hit : crossed) {
        const Contours::Element& e = contours.elements[hit.second];
        if (e.partInst == ownPart || !e.closed)
            continue;
        int const chords = std::clamp(static_cast<int>(std::ceil(LengthOf(*e.geometry) / kerf)), 1, kMostSamplesAnElement);
        Point2D a = e.geometry->GetStartPoint();
        for (int k = 1; k <= chords; ++k) {
            Point2D const b = k == chords ? e.geometry->GetEndPoint() : e.geometry->GetPointByPercent(static_cast<double>(k) / chords);
            if ((a.Y() <= p.Y()) != (b.Y() <= p.Y()) &&
                a.X() + (p.Y() - a.Y()) * (b.X() - a.X()) / (b.Y() - a.Y()) > p.X())
                ++crossings[e.partInst];
            a = b;
        }
    }
    return std::any_of(crossings.begin(), crossings.end(), [](const auto& c) { return c.second % 2 == 1; });
}

CornerClearance::Scope::Scope(PartInstanceListPtr partInsts) : m_clearance(std::move(partInsts)), m_outer(t_clearance)
{
    t_clearance = &m_clearance;
}

CornerClearance::Scope::~Scope()
{
    t_clearance = m_outer;
}

const CornerClearance* CornerClearance::InScope()
{
    return t_clearance;
}

} // namespace Quorvant
