#include "geometryfeature/ArrayPatternBuilder.h"

#include "geometryfeature/ArcSeedIndex.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/IdSet.h"
#include "geometryfeature/LineSeedIndex.h"
#include "geometryfeature/PatternLoopNode.h"
#include "geometryfeature/PatternGrouper.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/SwapRemoval.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

constexpr double kSeedTol = 1e-4;
// How far a pattern may lie from the instance that replaces it.
constexpr double kPlaceTol = 1e-4;
// Two chords of an arc array of three that is not grown any further must agree this closely.
// Any three points whose two distances agree within the seed tolerance lie evenly on an arc,
// so among many holes at random places such triples turn up by chance (about one in 10^4 of
// the triples of 10^4 holes in a square of 10^4); designed ones agree to the rounding of
// their coordinates. A fourth instance needs a point within kPlaceTol of its place, which
// chance does not give.
constexpr double kEqualTol = 1e-9;

double Direction(Point2D const& from, Point2D const& to)
{
    return Vector2D(from, to).Angle();
}

IPatternPtr ControlOf(IPatternPtr const& array)
{
    IArrayPatternPtr const a = boost::dynamic_pointer_cast<IArrayPattern>(array);
    return a ? a->GetControlPat() : IPatternPtr();
}

// Links the control pattern both ways and gives the array the control pattern's layer and
// colour.
void TieControl(ArrayPatternBase& array, IPatternPtr const& arrayPtr, IPatternPtr const& control)
{
    array.SetControlPat(control);
    control->SetBeControlPat(arrayPtr);
    array.SetLayerName(control->GetLayerName());
    array.SetColorIndex(control->GetColorIndex());
}

// The loop of each pattern: the first loop in list order with a node on it, as
// PatternLoopList::FindLoopByPat answers, looked up once for the whole list. One array of
// (pattern id, loop place) sorted by id: no node or count per entry. The list must not change
// while this is asked.
//
// An empty loop stands for the next of `shapes`, a shape whose loop is not made yet: Find
// answers its empty place, and ShapeAt the shape's place among them.
class LoopsByPattern {
public:
    LoopsByPattern(PatternLoopList const& loops, std::vector<IPatternPtr> const& shapes) : m_loops(loops)
    {
        size_t nodes = 0;
        for (IPatternLoopPtr const& loop : loops)
            nodes += loop ? loop->GetLoopNodes()->size() : 1;
        m_places.reserve(nodes);
        if (!shapes.empty())
            m_shapeAt.assign(loops.size(), kNoShape);
        std::uint32_t nextShape = 0;
        for (size_t k = 0; k < loops.size(); ++k) {
            if (!loops[k]) {
                m_shapeAt.at(k) = nextShape;
                m_places.emplace_back(shapes.at(nextShape++)->GetID(), k);
                continue;
            }
            for (PatternLoopNodePtr const& node : *loops[k]->GetLoopNodes())
                if (IPattern const* const p = node->GetPattern().get())
                    m_places.emplace_back(p->GetID(), k);
        }
        // By id, then by place: the first of each id is its first loop.
        std::sort(m_places.begin(), m_places.end());
        m_places.erase(std::unique(m_places.begin(), m_places.end(),
                                   [](auto const& a, auto const& b) { return a.first == b.first; }),
                       m_places.end());
    }
    // The loop, or nullptr.
    IPatternLoopPtr const* Find(IPatternPtr const& pattern) const
    {
        if (!pattern)
            return nullptr;
        int64_t const id = pattern->GetID();
        auto const it = std::lower_bound(m_places.begin(), m_places.end(), id,
                                         [](std::pair<int64_t, size_t> const& e, int64_t v) { return e.first < v; });
        return it == m_places.end() || it->first != id ? nullptr : &m_loops[it->second];
    }
    // The place in the list of a loop Find answered.
    size_t PlaceOf(IPatternLoopPtr const* loop) const { return static_cast<size_t>(loop - m_loops.data()); }
    // The place among the shapes of an empty loop Find answered.
    std::uint32_t ShapeAt(IPatternLoopPtr const* loop) const { return m_shapeAt.at(PlaceOf(loop)); }
    // The place among the shapes of the loop at `place` of the list, kNoShape for a loop that
    // was made.
    std::uint32_t ShapeAtPlace(size_t place) const { return m_shapeAt.empty() ? kNoShape : m_shapeAt[place]; }

    static constexpr std::uint32_t kNoShape = ~std::uint32_t{0};

private:
    PatternLoopList const& m_loops;
    std::vector<std::pair<int64_t, size_t>> m_places;
    std::vector<std::uint32_t> m_shapeAt;
};

// The containment depths as array recognition reads them: the loops' own, and those of the
// shapes whose loops are not made yet.
struct Depths {
    std::unordered_set<IPatternLoop const*> holders;
    std::vector<int> shapeDepths;
    std::vector<char> shapeHolds;

    // The depth of the loop Find answered (a loop whose depth is cleared answers 1, as a new
    // loop that is no boundary does), and whether it holds another.
    int Of(LoopsByPattern const& loopOf, IPatternLoopPtr const* loop) const
    {
        if (*loop)
            return (*loop)->GetContainmentDepth();
        int const depth = shapeDepths.at(loopOf.ShapeAt(loop));
        return depth < 0 ? 1 : depth;
    }
    bool Holds(LoopsByPattern const& loopOf, IPatternLoopPtr const* loop) const
    {
        return *loop ? holders.count(loop->get()) != 0 : shapeHolds.at(loopOf.ShapeAt(loop)) != 0;
    }
};

// The base points of a pass's nodes, by their place when the pass starts, and the distances
// between them: a table where every triple is tried (no index) and the table stays small,
// computed on each call otherwise. The same expressions as the seed tests, so a pre-test on
// them agrees with the seed exactly.
class SeedPlaces {
public:
    explicit SeedPlaces(PatProcessNodeList const& list) : m_n(list.size())
    {
        m_points.reserve(m_n);
        for (PatProcessNodePtr const& node : list)
            m_points.push_back(node->pattern->GetBasePoint());
    }
    void FillTable()
    {
        if (m_n > kTableLimit)
            return;
        m_table.resize(m_n * m_n);
        for (size_t a = 0; a < m_n; ++a)
            for (size_t b = 0; b < m_n; ++b)
                m_table[a * m_n + b] = m_points[a].DistanceTo(m_points[b]);
    }
    std::vector<Point2D> const& Points() const { return m_points; }
    double Distance(size_t a, size_t b) const
    {
        return m_table.empty() ? m_points[a].DistanceTo(m_points[b]) : m_table[a * m_n + b];
    }

private:
    static constexpr size_t kTableLimit = 2048;
    size_t m_n;
    std::vector<Point2D> m_points;
    std::vector<double> m_table;
};

// The index that names each seed's possible third members over the points of one pass: the
// pass's own (`Own`), or the set's shared arc index read through the slots of the pass's
// points (the points of the later pass are some of those it was made of, in another order).
template <typename Own>
class PassIndex {
public:
    void Make(std::vector<Point2D> const& points)
    {
        m_own.emplace(points);
        if (!m_own->Usable())
            m_own.reset();
    }
    void Share(ArcSeedIndex& shared, ArcSeedIndex::Middle middle, std::vector<uint32_t> slotOf, size_t slots)
    {
        m_shared = &shared;
        m_middle = middle;
        m_slotOf = std::move(slotOf);
        m_pointOf.assign(slots, kNone);
        for (uint32_t p = 0; p < m_slotOf.size(); ++p)
            m_pointOf[m_slotOf[p]] = p;
    }
    explicit operator bool() const { return m_own || m_shared; }

    void Begin(uint32_t a)
    {
        if (m_own) {
            m_own->Begin(a);
            return;
        }
        m_shared->Begin(m_slotOf[a], m_middle);
        m_partners.clear();
        Translate(*m_shared->Partners(), m_partners);
    }
    std::vector<uint32_t> const* Partners() const { return m_own ? m_own->Partners() : &m_partners; }
    double RightmostB() const { return m_own ? m_own->RightmostB() : m_shared->RightmostB(); }
    void Candidates(uint32_t a, uint32_t b, std::vector<uint32_t>& out)
    {
        if (m_own) {
            m_own->Candidates(a, b, out);
            return;
        }
        m_named.clear();
        m_shared->Candidates(m_slotOf[a], m_slotOf[b], m_named);
        Translate(m_named, out);
    }

private:
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    // The slots named, as points of this pass (those no longer in it dropped).
    void Translate(std::vector<uint32_t> const& slots, std::vector<uint32_t>& out) const
    {
        for (uint32_t slot : slots)
            if (m_pointOf[slot] != kNone)
                out.push_back(m_pointOf[slot]);
    }

    std::optional<Own> m_own;
    ArcSeedIndex* m_shared = nullptr;
    ArcSeedIndex::Middle m_middle = ArcSeedIndex::Middle::FirstOrSecond;
    std::vector<uint32_t> m_slotOf, m_pointOf, m_partners, m_named;
};

// Whether the patterns' boxes together cover more than four times the box of them all.
bool LieOverOneAnother(PatternList const& set)
{
    Rect2D all;
    double sum = 0;
    bool first = true;
    for (IPatternPtr const& p : set) {
        if (!p || !p->GetCacheData())
            continue;
        Rect2D const& r = p->GetCacheData()->GetRect();
        sum += r.GetWidth() * r.GetHeight();
        if (first)
            all = r;
        else
            all.Unite(r);
        first = false;
    }
    return sum > 4 * all.GetWidth() * all.GetHeight();
}

// The set's patterns by the containment depth of their loops, each part in set order, the
// depth of the first pattern first, the set itself when all lie at one depth; patterns whose
// loops hold another loop are left out (an array's copies hold none).
std::vector<PatternListPtr> SplitByDepth(PatternListPtr const& set, LoopsByPattern const& loopOf, Depths const& known)
{
    std::vector<int> depths;
    std::vector<PatternListPtr> parts;
    bool held = false;
    for (IPatternPtr const& p : *set) {
        IPatternLoopPtr const* const loop = loopOf.Find(p);
        if (loop && known.Holds(loopOf, loop)) {
            held = true;
            continue;
        }
        int const depth = loop ? known.Of(loopOf, loop) : -1;
        auto const at = std::find(depths.begin(), depths.end(), depth);
        if (at == depths.end()) {
            depths.push_back(depth);
            parts.push_back(boost::make_shared<PatternList>());
            parts.back()->push_back(p);
        } else {
            parts[static_cast<size_t>(at - depths.begin())]->push_back(p);
        }
    }
    if (parts.size() <= 1 && !held)
        return {set};
    return parts;
}

} // namespace

// Made by the line pass over the base points of its nodes, each node's place then its slot;
// the arc pass finds the slots of its nodes by node. The line pass's third members are a
// part of the arc seeds' (c one step beyond b, or on a, lies as far from b as a does), so one
// table of equal distances serves both passes. Bounded more tightly than an arc pass's own
// index, as it is made: where the set's distances are much alike (rows and lattices of holes,
// which the line pass takes) it gives up after a few centres, the line pass takes the grid
// index instead, and the arc pass makes its own over what the line pass leaves.
class ArrayPatternBuilder::SharedSeeds {
public:
    ArcSeedIndex* Make(PatProcessNodeList const& list, std::vector<Point2D> const& points)
    {
        m_index.emplace(points, ArcSeedIndex::kMaxMates, kMatesAPoint);
        if (!m_index->Usable()) {
            m_index.reset();
            return nullptr;
        }
        m_slotOf.reserve(list.size());
        for (uint32_t slot = 0; slot < list.size(); ++slot)
            m_slotOf.emplace(list[slot].get(), slot);
        return &*m_index;
    }
    ArcSeedIndex* Index() { return m_index ? &*m_index : nullptr; }
    size_t Slots() const { return m_slotOf.size(); }
    // The slot of each node of `list`, all of them among those the index was made of.
    std::vector<uint32_t> SlotsOf(PatProcessNodeList const& list) const
    {
        std::vector<uint32_t> slots;
        slots.reserve(list.size());
        for (PatProcessNodePtr const& node : list)
            slots.push_back(m_slotOf.at(node.get()));
        return slots;
    }

private:
    static constexpr size_t kMatesAPoint = 64;
    std::optional<ArcSeedIndex> m_index;
    std::unordered_map<PatProcessNode const*, uint32_t> m_slotOf;
};

void ArrayPatternBuilder::BuildArrayPatterns(PatternListPtr const& patterns, PatternLoopListPtr const& loops,
                                             SeedSearch search)
{
    BuildArrayPatterns(patterns, loops, {}, search);
}

void ArrayPatternBuilder::BuildArrayPatterns(PatternListPtr const& patterns, PatternLoopListPtr const& loops,
                                             std::vector<IPatternPtr> decided, SeedSearch search)
{
    std::vector<ShapeCandidate> candidates;
    {
        PatternListPtr const closed = patterns->GetClosedPatList(1);
        candidates.reserve(closed->size());
        for (IPatternPtr const& p : *closed)
            candidates.push_back({p, p->GetID(), static_cast<int>(p->GetPatternType())});
    }
    PatternListPtr replacedPats = boost::make_shared<PatternList>();
    PatternListPtr newArrays = boost::make_shared<PatternList>();
    PatternLoopListPtr replacedLoops = boost::make_shared<PatternLoopList>();
    // Every pattern taken with its loop and the loop's place, to free them together in the
    // order the loops were listed (and so, mostly, made) rather than in the arrays' order:
    // the blocks of one copy lie together and the copies one after another, so the heap
    // merges each freed block with a neighbour it has just touched.
    struct Replaced {
        size_t place;
        IPatternLoopPtr loop;
        IPatternPtr pattern;
    };
    std::vector<Replaced> replaced;
    // Which of the shapes without loops an array takes.
    std::vector<char> taken(decided.size(), 0);
    PatternLoopListPtr newLoops = boost::make_shared<PatternLoopList>();
    LoopsByPattern const loopOf(*loops, decided);
    bool depthsKnown = false;
    Depths known;

    while (PatternListPtr whole = GetSameShapePat(candidates)) {
        if (whole->size() <= 2)
            continue;
        // An array loop is cut on one side of its copies and in one place of the inside-out
        // order, and its copies hold no loop: copies that lie in different numbers of loops
        // (a hole and the island in another hole) make arrays of their own depth, and loops
        // that hold others (the outlines of faces round their holes) make none.
        // Copies that lie over one another (their boxes together far larger than the set's
        // box) are no copies a kerf cuts apart: the set is taken whole, and the depths, whose
        // sweep would compare every such copy with every other, are not asked for.
        bool const apart = !LieOverOneAnother(*whole);
        if (apart && !depthsKnown) {
            loops->UpdateContainmentDepths(&known.holders, decided, known.shapeDepths, known.shapeHolds);
            depthsKnown = true;
        }
        for (PatternListPtr const& set : apart ? SplitByDepth(whole, loopOf, known) : std::vector<PatternListPtr>{whole}) {
            if (set->size() <= 2)
                continue;
            PatternListPtr usedPats = boost::make_shared<PatternList>();
            PatternListPtr arrays = boost::make_shared<PatternList>();
            ProcessSameShpPat(set, usedPats, arrays, search);
            if (usedPats->empty())
                continue;
            replacedPats->AddPatterns(usedPats);
            for (IPatternPtr const& p : *usedPats) {
                IPatternLoopPtr const* const loop = loopOf.Find(p);
                if (loop && *loop)
                    replacedLoops->push_back(*loop);
                else if (loop)
                    taken.at(loopOf.ShapeAt(loop)) = 1;
                replaced.push_back({loop ? loopOf.PlaceOf(loop) : loops->size(), loop ? *loop : IPatternLoopPtr(), p});
            }
            newArrays->AddPatterns(arrays);
            for (IPatternPtr const& array : *arrays)
                newLoops->push_back(boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1)));
        }
    }

    IntegerListPtr ids = boost::make_shared<IntegerList>();
    for (IPatternPtr const& p : *replacedPats)
        ids->AddInt(p->GetID());
    patterns->RemovePatternsEx(ids);
    // The shapes that no array took get their loops in their places; the places of those it
    // took leave with the loops replaced, in one pass (as their loops would have left).
    // (The shapes taken are let go with the others below.)
    for (size_t k = 0; k < decided.size(); ++k)
        if (taken[k])
            decided[k].reset();
    PatternGrouper::LoopsOfDecidedShapes(*loops, decided);
    decided = std::vector<IPatternPtr>();
    // Their depths, as their loops would have been given them.
    if (depthsKnown)
        for (size_t k = 0; k < loops->size(); ++k)
            if (std::uint32_t const shape = loopOf.ShapeAtPlace(k); shape != LoopsByPattern::kNoShape && (*loops)[k])
                (*loops)[k]->SetContainmentDepth(known.shapeDepths[shape]);
    taken = std::vector<char>();
    IdSet replacedIds(replacedLoops->size());
    for (IPatternLoopPtr const& loop : *replacedLoops)
        replacedIds.Insert(loop->GetID());
    RemoveBySwappingLast(*loops, [&replacedIds](IPatternLoopPtr const& l) { return !l || replacedIds.Contains(l->GetID()); });
    ids.reset();
    replacedPats.reset();
    replacedLoops.reset();
    candidates = std::vector<ShapeCandidate>();
    std::sort(replaced.begin(), replaced.end(), [](Replaced const& a, Replaced const& b) { return a.place < b.place; });
    replaced.clear();
    replaced.shrink_to_fit();

    patterns->AddPatterns(newArrays);
    for (IPatternPtr const& array : *newArrays)
        patterns->push_back(ControlOf(array));
    for (IPatternLoopPtr const& loop : *newLoops)
        PatternLoopProcessor::UpdateCacheEx(loop);
    loops->insert(loops->end(), newLoops->begin(), newLoops->end());
}

PatternListPtr ArrayPatternBuilder::GetSameShapePat(std::vector<ShapeCandidate>& candidates)
{
    if (candidates.size() < 3)
        return {};
    ShapeCandidate const first = candidates.front();
    PatternListPtr set = boost::make_shared<PatternList>();
    set->push_back(first.pattern);
    std::vector<int64_t> ids{first.id};
    for (size_t i = 1; i < candidates.size(); ++i) {
        ShapeCandidate const& c = candidates[i];
        if (c.type == first.type && c.pattern->IsSameShape(first.pattern)) {
            set->push_back(c.pattern);
            ids.push_back(c.id);
        }
    }
    IdSet taken(ids.size());
    for (int64_t id : ids)
        taken.Insert(id);
    RemoveBySwappingLast(candidates, [&taken](ShapeCandidate const& c) { return taken.Contains(c.id); });
    return set;
}

PatternListPtr ArrayPatternBuilder::SortSameShpPat(PatternListPtr const& set)
{
    // Each pattern goes before the first one already placed that lies to its right, or level
    // with it within 1e-9 and above it. The placed patterns are kept in runs that know their
    // largest x, so that a run lying wholly to the left is passed over unread: the order is
    // that of inserting one by one into a single list.
    struct Placed {
        Point2D at;
        IPatternPtr pattern;
    };
    struct Run {
        std::vector<Placed> items;
        double maxX = -std::numeric_limits<double>::infinity();
    };
    constexpr size_t kRunSplit = 128;
    // Far enough to the left that no rounding makes a point level: such a point never goes after.
    constexpr double kLeftOf = 1e-6;
    auto after = [](Point2D const& q, Point2D const& pt) {
        return q.X() > pt.X() || (std::fabs(q.X() - pt.X()) <= 1e-9 && q.Y() > pt.Y());
    };

    std::vector<Run> runs;
    for (IPatternPtr const& p : *set) {
        Point2D const pt = p->GetBasePoint();
        size_t r = 0, at = 0;
        bool found = false;
        for (; r < runs.size() && !found; ++r) {
            if (runs[r].maxX < pt.X() - kLeftOf)
                continue;
            std::vector<Placed> const& items = runs[r].items;
            for (at = 0; at < items.size(); ++at) {
                if (after(items[at].at, pt)) {
                    found = true;
                    break;
                }
            }
        }
        if (found) {
            --r;
        } else {
            if (runs.empty() || runs.back().items.size() >= kRunSplit / 2)
                runs.emplace_back();
            r = runs.size() - 1;
            at = runs[r].items.size();
        }
        Run& run = runs[r];
        run.items.insert(run.items.begin() + static_cast<std::ptrdiff_t>(at), Placed{pt, p});
        run.maxX = std::max(run.maxX, pt.X());
        if (run.items.size() >= kRunSplit) {
            Run upper;
            upper.items.assign(run.items.begin() + kRunSplit / 2, run.items.end());
            run.items.resize(kRunSplit / 2);
            for (Run* half : {&run, &upper}) {
                half->maxX = -std::numeric_limits<double>::infinity();
                for (Placed const& placed : half->items)
                    half->maxX = std::max(half->maxX, placed.at.X());
            }
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(r) + 1, std::move(upper));
        }
    }
    PatternListPtr sorted = boost::make_shared<PatternList>();
    sorted->reserve(set->size());
    for (Run const& run : runs)
        for (Placed const& placed : run.items)
            sorted->push_back(placed.pattern);
    return sorted;
}

void ArrayPatternBuilder::ProcessSameShpPat(PatternListPtr const& set, PatternListPtr const& usedPats,
                                            PatternListPtr const& arrays, SeedSearch search)
{
    PatternListPtr const sorted = SortSameShpPat(set);
    PatProcessNodeListPtr nodes = boost::make_shared<PatProcessNodeList>();
    BuildPatProcessNodes(nodes, sorted);

    arrays->AddPatterns(ProcessGridArrayPat(nodes, search));
    usedPats->AddPatterns(TakeProcessedPats(nodes));
    SharedSeeds shared;
    arrays->AddPatterns(ProcessLineArrayPat(nodes, search, &shared));
    usedPats->AddPatterns(TakeProcessedPats(nodes));
    arrays->AddPatterns(ProcessArcArrayPat(nodes, search, &shared));
    usedPats->AddPatterns(TakeProcessedPats(nodes));
}

void ArrayPatternBuilder::BuildPatProcessNodes(PatProcessNodeListPtr const& nodes, PatternListPtr const& set)
{
    for (IPatternPtr const& p : *set)
        nodes->push_back(boost::make_shared<PatProcessNode>(p));
}

PatternListPtr ArrayPatternBuilder::TakeProcessedPats(PatProcessNodeListPtr const& nodes)
{
    PatternListPtr taken = boost::make_shared<PatternList>();
    size_t i = 0;
    while (i < nodes->size()) {
        if (!(*nodes)[i]->processed) {
            ++i;
            continue;
        }
        taken->push_back((*nodes)[i]->pattern);
        (*nodes)[i] = nodes->back();
        nodes->pop_back();
    }
    return taken;
}

bool ArrayPatternBuilder::LiesOn(Point2D const& at, Point2D const& place)
{
    return at.DistanceTo(place) <= kPlaceTol;
}

// Growing a line array: only at its far end.
struct ArrayPatternBuilder::LineWalk {
    using Index = LineSeedIndex;
    // c one step beyond b (or on a) is as far from b as a is.
    static constexpr ArcSeedIndex::Middle kMiddle = ArcSeedIndex::Middle::Second;
    // The line pass comes first: it makes the shared index.
    static constexpr bool kMakesShared = true;
    LineArrayPatternPtr array;

    bool Seed(IPatternPtr const& a, IPatternPtr const& b, IPatternPtr const& c)
    {
        array = BuildLineArrayPat(a, b, c);
        return static_cast<bool>(array);
    }
    // 1 when p became a member; 2 would end the walk.
    int Grow(IPatternPtr const& p)
    {
        if (!LiesOn(p->GetBasePoint(), array->InstancePosition(array->GetRepeatNum())))
            return 0;
        return array->AddPattern(p);
    }
    // False when Grow of a pattern based there answers 0 for certain.
    bool MayGrow(Point2D const& at) const { return array->MayTake(at); }
    IPatternPtr Result() const { return array; }
    // Every line seed stands, at three instances too: the third lies within kPlaceTol of
    // its place.
    static constexpr bool kSeedsMayFall = false;
    bool Holds(size_t) const { return true; }
    template <typename Later>
    bool MayHold(Later const&) const
    {
        return true;
    }
    // False only when Seed(a, b, c) fails for certain: b and c at unequal steps.
    static bool MaySeed(SeedPlaces const& places, double ab, size_t, size_t b, size_t c)
    {
        return !(std::fabs(ab - places.Distance(b, c)) > kSeedTol);
    }
};

// Growing an arc array at either end; one that closes is a circle array at once. The base
// points of the members are kept in instance order, for the places of a closing ring.
struct ArrayPatternBuilder::ArcWalk {
    using Index = ArcSeedIndex;
    static constexpr ArcSeedIndex::Middle kMiddle = ArcSeedIndex::Middle::FirstOrSecond;
    static constexpr bool kMakesShared = false;
    ArcArrayPatternPtr array;
    CircleArrayPatternPtr circle;
    std::deque<Point2D> members;
    // The seed's two chords agree within kEqualTol.
    bool even = false;

    bool Seed(IPatternPtr const& a, IPatternPtr const& b, IPatternPtr const& c)
    {
        array = BuildArcArrayPat(a, b, c);
        circle.reset();
        members.clear();
        if (array) {
            // The three in instance order: each on its instance (the seed saw to it).
            Point2D const points[] = {a->GetBasePoint(), b->GetBasePoint(), c->GetBasePoint()};
            for (int k = 0; k < 3; ++k) {
                Point2D const place = array->InstancePosition(k);
                Point2D const* nearest = &points[0];
                for (Point2D const& q : points)
                    if (q.DistanceTo(place) < nearest->DistanceTo(place))
                        nearest = &q;
                members.push_back(*nearest);
            }
            even = std::fabs(members[0].DistanceTo(members[1]) - members[1].DistanceTo(members[2])) <= kEqualTol;
        }
        return static_cast<bool>(array);
    }
    int Grow(IPatternPtr const& p)
    {
        // The pattern must lie on the place it takes: one step past the last instance, one
        // before the first, or (closing the ring) both, every instance of the ring then on
        // its member.
        Point2D const at = p->GetBasePoint();
        int const n = array->GetRepeatNum();
        bool const after = LiesOn(at, array->InstancePosition(n));
        bool const before = LiesOn(at, array->InstancePosition(-1));
        if (!after && !before)
            return 0;
        Vector2D const startVector = array->GetBaseVector();
        int closed = 0;
        if (!array->AddPattern(p, closed))
            return 0;
        Vector2D const nowVector = array->GetBaseVector();
        bool const movedBack = nowVector.X() != startVector.X() || nowVector.Y() != startVector.Y();
        if (closed ? !(after && before) || !RingOnMembers(at) : movedBack ? !before : !after) {
            array->SetBaseVector(startVector);
            array->SetRepeatNum(n);
            return 0;
        }
        if (closed) {
            circle = boost::make_shared<CircleArrayPattern>();
            TieControl(*circle, circle, array->GetControlPat());
            circle->SetBasePoint(array->GetBasePoint());
            circle->SetRadius(array->GetRadius());
            circle->SetRepeatNum(array->GetRepeatNum());
            circle->SetStartAngle(array->GetStartAngle());
            return 2;
        }
        if (movedBack)
            members.push_front(at);
        else
            members.push_back(at);
        return 1;
    }
    // Whether the ring that `at` closes puts every instance on its member: the ring's
    // instances run counter-clockwise 2 pi / n apart from the first member, the arc's in the
    // sense of its repeat angle, `at` being the last.
    bool RingOnMembers(Point2D const& at) const
    {
        int const n = array->GetRepeatNum();
        double const step = MathEx::TWO_PI / n, start = array->GetStartAngle(), r = array->GetRadius();
        Point2D const centre = array->GetBasePoint();
        bool const forward = array->GetRepeatAngle() > 0;
        for (int k = 0; k < n; ++k) {
            int const member = forward || k == 0 ? k : n - k;
            Point2D const& hole = member == n - 1 ? at : members[static_cast<size_t>(member)];
            double const a = start + k * step;
            if (!LiesOn(hole, Point2D(centre.X() + r * std::cos(a), centre.Y() + r * std::sin(a))))
                return false;
        }
        return true;
    }
    bool MayGrow(Point2D const& at) const { return array->MayTake(at); }
    IPatternPtr Result() const { return circle ? IPatternPtr(circle) : IPatternPtr(array); }
    // An arc array of three stands only where its chords are equal (kEqualTol); otherwise
    // the seed counts only as the start of a longer one.
    static constexpr bool kSeedsMayFall = true;
    bool Holds(size_t count) const { return count > 3 || even; }
    // False when the seed cannot stand for certain: its chords differ and no later pattern
    // lies on the place one step past either end (`later(at)`: some pattern after the seed's
    // last within kPlaceTol of `at`; Grow takes no other).
    template <typename Later>
    bool MayHold(Later const& later) const
    {
        return even || later(array->InstancePosition(3)) || later(array->InstancePosition(-1));
    }
    // False only when Seed(a, b, c) fails for certain: no point equidistant from the others.
    static bool MaySeed(SeedPlaces const& places, double ab, size_t a, size_t b, size_t c)
    {
        return std::fabs(ab - places.Distance(a, c)) <= kSeedTol || std::fabs(ab - places.Distance(b, c)) <= kSeedTol;
    }
};

template <typename Walk>
PatternListPtr ArrayPatternBuilder::ProcessSeeds(PatProcessNodeListPtr const& nodes, SeedSearch search,
                                                 SharedSeeds* shared)
{
    PatternListPtr found = boost::make_shared<PatternList>();
    PatProcessNodeList& list = *nodes;
    size_t const n = list.size();
    // Seeds are tried on every triple (s, i, k), k in list order: the distances are read from
    // the places, and a seed is built only for a triple that may make one. Where the index
    // can be built it names the k that may make a seed with (s, i), and only those are tried,
    // in the same order; where it also names the i that may make one with s (Partners), only
    // those i are tried, in list order. `place` follows the nodes as they move, `at` is its
    // inverse. Indexed, the walk also passes over the nodes whose place its first test refuses
    // (MayGrow) without asking their patterns. The index is the set's table of equal
    // distances where it could be made (the line pass makes it, the arc pass reads it), and
    // the pass's own otherwise.
    SeedPlaces places(list);
    std::vector<Point2D> const& points = places.Points();
    PassIndex<typename Walk::Index> index;
    if (search == SeedSearch::Indexed && n >= 3) {
        ArcSeedIndex* common = nullptr;
        if (shared)
            common = Walk::kMakesShared ? shared->Make(list, points) : shared->Index();
        if (common)
            index.Share(*common, Walk::kMiddle, shared->SlotsOf(list), shared->Slots());
        else
            index.Make(points);
    }
    if (!index)
        places.FillTable();
    // The places near a point, for the test of a seed's next instance (indexed only).
    std::optional<LineSeedIndex> nearby;
    if (Walk::kSeedsMayFall && search == SeedSearch::Indexed && n >= 3) {
        nearby.emplace(points);
        if (!nearby->Usable())
            nearby.reset();
    }
    std::vector<uint32_t> close;
    std::vector<size_t> place(n), at(n);
    std::iota(place.begin(), place.end(), size_t(0));
    std::iota(at.begin(), at.end(), size_t(0));
    std::vector<uint32_t> near;
    std::vector<size_t> tries, partners;
    std::vector<size_t> members;
    // The least x of the nodes from each place on (while not stale).
    std::vector<double> leastX(n + 1, std::numeric_limits<double>::infinity());
    bool leastStale = true;
    size_t s = 0;
    // Whether a node after node `last` lies within kPlaceTol of `where`.
    auto const laterNear = [&](Point2D const& where, size_t last) {
        close.clear();
        nearby->Within(where, kPlaceTol * (1 + 1e-9), close);
        for (uint32_t c : close)
            if (at[c] > last && !(points[c].DistanceTo(where) > kPlaceTol * (1 + 1e-9)))
                return true;
        return false;
    };
    // The seed of s and i, if any: its array walked to the end of the list, the members moved
    // to the front and s moved past them. With the index, `near` holds its candidates.
    auto const trySeeds = [&](size_t i) {
        tries.clear();
        if (index) {
            for (uint32_t c : near)
                if (at[c] > i)
                    tries.push_back(at[c]);
            if (tries.empty())
                return false;
            std::sort(tries.begin(), tries.end());
            tries.erase(std::unique(tries.begin(), tries.end()), tries.end());
        } else {
            for (size_t k = i + 1; k < n; ++k)
                tries.push_back(k);
        }
        Walk walk;
        members.clear();
        double const si = places.Distance(place[s], place[i]);
        for (size_t k : tries) {
            if (!Walk::MaySeed(places, si, place[s], place[i], place[k]) ||
                !walk.Seed(list[s]->pattern, list[i]->pattern, list[k]->pattern))
                continue;
            // Indexed, a seed that cannot stand is passed over without the walk.
            if (nearby && !walk.MayHold([&](Point2D const& where) { return laterNear(where, k); }))
                continue;
            members = {s, i, k};
            for (size_t g = k + 1; g < n; ++g) {
                if (search == SeedSearch::Indexed && !walk.MayGrow(points[place[g]]))
                    continue;
                int const grown = walk.Grow(list[g]->pattern);
                if (grown)
                    members.push_back(g);
                if (grown == 2)
                    break;
            }
            if (walk.Holds(members.size()))
                break;
            members.clear();
        }
        if (members.empty())
            return false;
        for (size_t j = 0; j < members.size(); ++j) {
            list[members[j]]->processed = 1;
            std::swap(list[s + j], list[members[j]]);
            std::swap(place[s + j], place[members[j]]);
            at[place[s + j]] = s + j;
            at[place[members[j]]] = members[j];
        }
        found->push_back(walk.Result());
        s += members.size();
        leastStale = true;
        return true;
    };
    auto const tryIndexed = [&](size_t i) {
        near.clear();
        index.Candidates(static_cast<uint32_t>(place[s]), static_cast<uint32_t>(place[i]), near);
        return !near.empty() && trySeeds(i);
    };
    while (s < n) {
        bool made = false;
        if (!index) {
            for (size_t i = s + 1; i < n && !made; ++i)
                made = trySeeds(i);
        } else {
            index.Begin(static_cast<uint32_t>(place[s]));
            if (std::vector<uint32_t> const* named = index.Partners()) {
                partners.clear();
                for (uint32_t b : *named)
                    if (at[b] > s)
                        partners.push_back(at[b]);
                std::sort(partners.begin(), partners.end());
                for (size_t k = 0; k < partners.size() && !made; ++k)
                    made = tryIndexed(partners[k]);
            } else {
                // Where no later node lies left of the index's bound, none has candidates.
                if (leastStale) {
                    for (size_t j = n; j-- > s;)
                        leastX[j] = std::min(leastX[j + 1], points[place[j]].X());
                    leastStale = false;
                }
                double const rightmost = index.RightmostB();
                for (size_t i = s + 1; i < n && !made && !(leastX[i] > rightmost); ++i)
                    made = tryIndexed(i);
            }
        }
        if (!made)
            ++s;
    }
    return found;
}

PatternListPtr ArrayPatternBuilder::ProcessLineArrayPat(PatProcessNodeListPtr const& nodes, SeedSearch search,
                                                        SharedSeeds* shared)
{
    return ProcessSeeds<LineWalk>(nodes, search, shared);
}

PatternListPtr ArrayPatternBuilder::ProcessArcArrayPat(PatProcessNodeListPtr const& nodes, SeedSearch search,
                                                       SharedSeeds* shared)
{
    return ProcessSeeds<ArcWalk>(nodes, search, shared);
}

LineArrayPatternPtr ArrayPatternBuilder::BuildLineArrayPat(IPatternPtr const& A, IPatternPtr const& B,
                                                           IPatternPtr const& C)
{
    Point2D const a = A->GetBasePoint(), b = B->GetBasePoint(), c = C->GetBasePoint();
    if (std::fabs(Direction(a, b) - Direction(a, c)) > kSeedTol)
        return {};
    if (std::fabs(a.DistanceTo(b) - b.DistanceTo(c)) > kSeedTol)
        return {};
    LineArrayPatternPtr array = boost::make_shared<LineArrayPattern>();
    array->SetBasePoint(a);
    array->SetAngle(Direction(a, b));
    array->SetSpace(a.DistanceTo(b));
    if (!LiesOn(b, array->InstancePosition(1)) || !LiesOn(c, array->InstancePosition(2)))
        return {};
    TieControl(*array, array, A);
    array->SetRepeatNum(3);
    return array;
}

ArcArrayPatternPtr ArrayPatternBuilder::BuildArcArrayPat(IPatternPtr const& A, IPatternPtr const& B,
                                                         IPatternPtr const& C)
{
    Point2D const a = A->GetBasePoint(), b = B->GetBasePoint(), c = C->GetBasePoint();
    double const dAB = a.DistanceTo(b), dAC = a.DistanceTo(c), dBC = b.DistanceTo(c);
    Point2D first, middle;
    if (std::fabs(dAB - dAC) <= kSeedTol) {
        first = b;
        middle = a;
    } else if (std::fabs(dAB - dBC) <= kSeedTol) {
        first = a;
        middle = b;
    } else {
        return {};
    }
    double cx = 0, cy = 0, radius = 0, start = 0, sweep = 0;
    if (!MathEx::GetArcFrom3Point(first.X(), first.Y(), middle.X(), middle.Y(), c.X(), c.Y(), cx, cy, radius, start,
                                  sweep))
        return {};
    Point2D const centre(cx, cy);
    // Half the sweep puts the middle point on the second instance only where the chords are
    // truly equal: refused where it lands farther off than the tolerance.
    double const half = start + sweep / 2;
    if (!LiesOn(middle, Point2D(cx + radius * std::cos(half), cy + radius * std::sin(half))))
        return {};
    IPatternPtr control = boost::dynamic_pointer_cast<IPattern>(A->Clone());
    if (!control)
        return {};
    Matrix2D move;
    move.Transfer(Vector2D(a, centre));
    control->Transform(move);
    control->UpdateCache();

    ArcArrayPatternPtr array = boost::make_shared<ArcArrayPattern>();
    array->SetBasePoint(centre);
    TieControl(*array, array, control);
    array->SetStartAngle(start);
    array->SetRadius(radius);
    array->SetRepeatNum(3);
    array->SetRepeatAngle(sweep / 2);
    return array;
}

} // namespace Quorvant
