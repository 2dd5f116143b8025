/*
 * Finds the patterns that may lie near a point or in a window by keeping an r-tree of their boxes,
 * each stored with its position in the list. A Lookup takes the lock and calls Ready, which
 * compares the list and the global stamp with what was last seen and builds the tree only once
 * both have held still between two lookups. Near and Within then give a superset in list order,
 * which the caller must test exactly, while Nearest gives only a first guess. An answer of false
 * means the caller has to scan the whole list.
 */
#include "geometryfeature/PatternListIndex.h"

#include "geometryfeature/PatternBase.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Quorvant {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {
using BoxPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<BoxPoint>;
using Entry = std::pair<Box, size_t>;

bool Finite(double v)
{
    return std::isfinite(v);
}

// Whether the list holds the same objects as seen, in the same order: compared in blocks
// without a branch per pattern, since this runs on every lookup.
bool SameObjects(std::vector<IPattern const*> const& seen, std::vector<IPatternPtr> const& now)
{
    // Only addresses are compared and nothing in seen is dereferenced. Each block ends with one
    // test: a difference at index 300 is noticed after the second block, at 512.
    size_t const n = now.size();
    if (seen.size() != n)
        return false;
    for (size_t i = 0; i < n;) {
        size_t const end = std::min(n, i + 256);
        uintptr_t diff = 0;
        for (; i < end; ++i)
            diff |= reinterpret_cast<uintptr_t>(seen[i]) ^ reinterpret_cast<uintptr_t>(now[i].get());
        if (diff != 0)
            return false;
    }
    return true;
}

void Extend(Box& box, Point2D const& p)
{
    bg::expand(box, BoxPoint(p.X(), p.Y()));
}
} // namespace

// One stamp serves every index, so a change that moves it makes the next lookup on any other list
// drop its tree as well.
std::atomic<uint64_t> PatternListIndex::s_stamp{0};

// The numbers in boxes and unbounded are list positions, so a tree is good only for the exact
// order it was built from.
struct PatternListIndex::Tree {
    bgi::rtree<Entry, bgi::quadratic<16>> boxes;
    // The patterns without a box, candidates of every lookup.
    std::vector<size_t> unbounded;
    // Slack added to every query: covers rounding between a pattern's own distance functions
    // and its cached boxes (relative to the largest coordinate of the part).
    double slack = 0.0;
    // False when some box is not finite: the list is scanned.
    bool usable = true;

    // The patterns whose boxes meet window and the unbounded ones, ascending.
    void Collect(Box const& window, std::vector<size_t>& out) const
    {
        // The r-tree yields matches in its own order. Sorting restores list order, which the
        // callers need to settle ties as a full scan would. Results are appended, so out must come
        // in empty.
        for (auto it = boxes.qbegin(bgi::intersects(window)); it != boxes.qend(); ++it)
            out.push_back(it->second);
        out.insert(out.end(), unbounded.begin(), unbounded.end());
        std::sort(out.begin(), out.end());
    }
};

PatternListIndex::PatternListIndex() = default;

// A copy starts without a tree and does not take over the mutex, which cannot be copied; it builds
// its own tree when its list is searched.
PatternListIndex::PatternListIndex(const PatternListIndex&) {}

PatternListIndex& PatternListIndex::operator=(const PatternListIndex& other)
{
    if (this != &other) {
        // Only this index's mutex is needed, because nothing is read from other.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen.clear();
        m_seenValid = false;
        m_tree.reset();
    }
    return *this;
}

PatternListIndex::~PatternListIndex() = default;

bool PatternListIndex::Ready(std::vector<IPatternPtr> const& patterns)
{
    uint64_t const stamp = s_stamp.load(std::memory_order_acquire);
    // The first lookup after a change only records the list and answers false; the next one, if
    // nothing has moved, builds the tree. A list edited between all its lookups thus never pays
    // for a build.
    if (!m_seenValid || stamp != m_seenStamp || !SameObjects(m_seen, patterns)) {
        m_tree.reset();
        m_seen.resize(patterns.size());
        for (size_t i = 0; i < patterns.size(); ++i)
            m_seen[i] = patterns[i].get();
        m_seenStamp = stamp;
        m_seenValid = true;
        return false;
    }
    if (!m_tree)
        Build(patterns);
    return m_tree->usable;
}

void PatternListIndex::Build(std::vector<IPatternPtr> const& patterns)
{
    auto tree = std::make_unique<Tree>();
    // Marked first: a change from here on moves the stamp past the one this index keeps.
    std::vector<PatternBase const*> bases(patterns.size(), nullptr);
    for (size_t i = 0; i < patterns.size(); ++i) {
        bases[i] = dynamic_cast<PatternBase const*>(patterns[i].get());
        if (bases[i])
            bases[i]->MarkIndexed();
    }
    // Ready's stamp may be older than the marking, so it is read again, before any box is taken. A
    // change made while the boxes are gathered then shows as a different stamp, and the next
    // lookup drops this tree.
    m_seenStamp = s_stamp.load(std::memory_order_acquire);

    std::vector<Entry> entries;
    entries.reserve(patterns.size());
    Point2DList snaps;
    double largest = 0.0;
    for (size_t i = 0; i < patterns.size(); ++i) {
        IPattern const& p = *patterns[i];
        PatternCachePtr const cache = p.GetCacheData();
        // A pattern that is not a PatternBase cannot be marked, so its changes would go unnoticed;
        // like one without cached elements it gets no box and stays a candidate of Near and
        // Within.
        if (!bases[i] || !cache || !cache->GetLineArc2DList() || cache->GetLineArc2DList()->empty()) {
            tree->unbounded.push_back(i);
            continue;
        }
        Rect2D const& r = cache->GetRect();
        if (r.GetXMin() > r.GetXMax() || r.GetYMin() > r.GetYMax()) {
            tree->unbounded.push_back(i);
            continue;
        }
        Box box(BoxPoint(r.GetXMin(), r.GetYMin()), BoxPoint(r.GetXMax(), r.GetYMax()));
        // The same boxes serve the snap-point lookup, so they must also hold points off the drawn
        // geometry: a box from 0 to 10 in x with a snap point at x = 20 grows to 20.
        Extend(box, p.GetBasePoint());
        snaps.clear();
        p.GetSnapPoints(snaps);
        for (Point2D const& s : snaps)
            Extend(box, s);
        double const corners[] = {box.min_corner().get<0>(), box.min_corner().get<1>(), box.max_corner().get<0>(),
                                  box.max_corner().get<1>()};
        for (double c : corners) {
            if (!Finite(c))
                tree->usable = false;
            largest = std::max(largest, std::fabs(c));
        }
        entries.emplace_back(box, i);
    }
    // A part whose largest coordinate is 999 gets a slack of 1e-6 * 1000 = 0.001.
    tree->slack = 1e-6 * (1.0 + largest);
    if (tree->usable)
        tree->boxes = bgi::rtree<Entry, bgi::quadratic<16>>(entries.begin(), entries.end());
    // An unusable tree is kept too, with no boxes in it, so Ready goes on answering false without
    // building again until the list or the stamp changes.
    m_tree = std::move(tree);
}

// The lock has to be taken before Ready touches the shared state, and members are initialised in
// the order of their declaration. It is held as long as the Lookup lives, so the same thread must
// not start a second one on this list meanwhile.
PatternListIndex::Lookup::Lookup(PatternListIndex& index, std::vector<IPatternPtr> const& patterns)
    : m_index(index), m_lock(index.m_mutex), m_ready(index.Ready(patterns))
{
}

bool PatternListIndex::Lookup::Near(Point2D const& pt, double dist, std::vector<size_t>& out) const
{
    out.clear();
    if (!m_ready || !Finite(pt.X()) || !Finite(pt.Y()) || !Finite(dist) || dist < 0.0)
        return false;
    Tree const& tree = *m_index.m_tree;
    // With pt (10, 5), dist 4 and slack 0.001 the reach is 4 + 0.001 * 20 = 4.02. The window is a
    // square around the circle, so it may let in extra patterns at its corners.
    double const reach = dist + tree.slack * (1.0 + std::fabs(pt.X()) + std::fabs(pt.Y()) + dist);
    tree.Collect(Box(BoxPoint(pt.X() - reach, pt.Y() - reach), BoxPoint(pt.X() + reach, pt.Y() + reach)), out);
    return true;
}

bool PatternListIndex::Lookup::Within(Rect2D const& rect, double tol, std::vector<size_t>& out) const
{
    out.clear();
    if (!m_ready)
        return false;
    double const sides[] = {rect.GetXMin(), rect.GetXMax(), rect.GetYMin(), rect.GetYMax(), tol};
    for (double s : sides) {
        if (!Finite(s))
            return false;
    }
    if (rect.GetXMin() > rect.GetXMax() || rect.GetYMin() > rect.GetYMax())
        return false;
    Tree const& tree = *m_index.m_tree;
    double const magnitude = std::max({std::fabs(rect.GetXMin()), std::fabs(rect.GetXMax()),
                                       std::fabs(rect.GetYMin()), std::fabs(rect.GetYMax())});
    // For a window from 0 to 100 both ways, tol 1e-4 and slack 0.001, each side moves out by
    // 0.0001 + 0.001 * 101 = 0.1011.
    double const grow = std::fabs(tol) + tree.slack * (1.0 + magnitude);
    // A pattern's cached rectangle lies inside its box, so one that lies in the window has a
    // box meeting it.
    tree.Collect(Box(BoxPoint(rect.GetXMin() - grow, rect.GetYMin() - grow),
                     BoxPoint(rect.GetXMax() + grow, rect.GetYMax() + grow)),
                 out);
    return true;
}

bool PatternListIndex::Lookup::Nearest(Point2D const& pt, size_t count, std::vector<size_t>& out) const
{
    out.clear();
    if (!m_ready || !Finite(pt.X()) || !Finite(pt.Y()) || count == 0)
        return false;
    Tree const& tree = *m_index.m_tree;
    // Ranked by distance to the box, left unsorted and without the unbounded patterns, so the
    // result can supply an upper bound but not the answer itself.
    for (auto it = tree.boxes.qbegin(bgi::nearest(BoxPoint(pt.X(), pt.Y()), static_cast<unsigned>(count)));
         it != tree.boxes.qend(); ++it)
        out.push_back(it->second);
    return true;
}

} // namespace Quorvant
