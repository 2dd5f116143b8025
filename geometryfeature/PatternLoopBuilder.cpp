#include "geometryfeature/PatternLoopBuilder.h"

#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternEndIndex.h"
#include "utility/CancelPoint.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

// Loops close when their ends meet this near (|dx| + |dy|).
constexpr double kCloseTol = 0.0001;
// Patterns overlap when their points meet this near (|dx| + |dy|).
constexpr double kOverlapTol = 1e-9;
// A candidate this near is taken without looking further.
constexpr double kTakeAtOnce = 1e-9;
constexpr double kNoCandidate = 4294967295.0;

double Squared(Point2D const& a, Point2D const& b)
{
    double const dx = a.X() - b.X(), dy = a.Y() - b.Y();
    return dx * dx + dy * dy;
}

// The nearest of the four pairs, in the order 1, 3, 0, 2; strictly nearer replaces.
struct Nearest {
    int kind = 1;
    double value = 0;
};

Nearest NearestPair(Point2D const& start, Point2D const& end, Point2D const& s, Point2D const& e,
                    double (*measure)(Point2D const&, Point2D const&))
{
    std::pair<int, double> const pairs[] = {
        {1, measure(end, s)}, {3, measure(end, e)}, {0, measure(start, s)}, {2, measure(start, e)}};
    Nearest best{pairs[0].first, pairs[0].second};
    for (auto const& p : pairs) {
        if (p.second < best.value)
            best = Nearest{p.first, p.second};
    }
    return best;
}

double Plain(Point2D const& a, Point2D const& b)
{
    return a.DistanceTo(b);
}

PolygonPatternLoopPtr NewLoopOf(IPatternPtr const& first)
{
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
    loop->AppendPattern(first, 1);
    return loop;
}

void Join(PolygonPatternLoop& loop, IPatternPtr const& pattern, int kind)
{
    int const follow = JoinsReversed(kind) ? 0 : 1;
    if (JoinsAtFront(kind))
        loop.InsertPattern(pattern, follow);
    else
        loop.AppendPattern(pattern, follow);
}

// Which pair of ends of a candidate meets the chain from start to end within tol, without the
// overlap test; distance is that of the nearest pair.
PAT_CONNECT_TYPE ConnectKindByEnds(Point2D const& start, Point2D const& end, Point2D const& candidateStart,
                                   Point2D const& candidateEnd, double tol, double& distance)
{
    Nearest const best = NearestPair(start, end, candidateStart, candidateEnd, &Squared);
    distance = std::sqrt(best.value);
    return best.value < tol * tol ? static_cast<PAT_CONNECT_TYPE>(best.kind) : PAT_CONNECT_NONE;
}

// How a candidate with the given ends meets the chain from start to end (GetPatConnectInfo).
PAT_CONNECT_TYPE ConnectInfoByEnds(Point2D const& start, Point2D const& end, Point2D const& candidateStart,
                                   Point2D const& candidateEnd, IPattern const& candidate, double tol,
                                   double& distance, PolygonPatternLoop const& loop, bool checkOverlap)
{
    Nearest const best = NearestPair(start, end, candidateStart, candidateEnd, &Squared);
    distance = std::sqrt(best.value);
    if (!(best.value < tol * tol))
        return PAT_CONNECT_NONE;
    if (checkOverlap) {
        PatternLoopNodeList const& nodes = *loop.GetLoopNodes();
        if (!nodes.empty()) {
            PatternLoopNodePtr const& at = JoinsAtFront(best.kind) ? nodes.front() : nodes.back();
            if (PatternLoopBuilder::TwoPatternsOverlapped(*at->GetPattern(), candidate))
                return PAT_CONNECT_NONE;
        }
    }
    return static_cast<PAT_CONNECT_TYPE>(best.kind);
}

// What makes two patterns copies of each other for chaining: the kind, the ends as they run
// and, for an arc, its centre, radius and middle point, bit for bit (so that numbers that are
// no numbers still order).
using DuplicateKey = std::array<std::uint64_t, 11>;

// The figures of a pattern that chaining reads: its ends, and what the overlap test compares
// (an arc's centre, radius and middle point). Copies have the same figures, bit for bit.
struct ChainFigures {
    tagPatternType type = PATTERN_LINE;
    Point2D start, end;
    bool arc = false; // an arc pattern that is an ArcPattern
    Point2D centre, middle;
    double radius = 0;
};

DuplicateKey KeyOf(IPattern const& p, ChainFigures& figures)
{
    DuplicateKey key{};
    size_t at = 0;
    auto put = [&](double x) { std::memcpy(&key[at++], &x, sizeof x); };
    figures.type = p.GetPatternType();
    ArcPattern const* const arc =
        figures.type == PATTERN_ARC ? dynamic_cast<ArcPattern const*>(&p) : nullptr;
    if (arc) {
        arc->GetEndsAndMiddle(figures.start, figures.end, figures.middle);
    } else {
        figures.start = p.GetStartPoint();
        figures.end = p.GetEndPoint();
    }
    Point2D const& s = figures.start;
    Point2D const& e = figures.end;
    key[at++] = static_cast<std::uint64_t>(figures.type);
    for (double x : {s.X(), s.Y(), e.X(), e.Y()})
        put(x);
    if (figures.type == PATTERN_ARC) {
        if (arc) {
            figures.arc = true;
            figures.centre = arc->GetBasePoint();
            figures.radius = arc->GetRadius();
            Point2D const& c = figures.centre;
            Point2D const& m = figures.middle;
            for (double x : {c.X(), c.Y(), figures.radius, m.X(), m.Y()})
                put(x);
        } else {
            key[at] = 1;
        }
    }
    return key;
}

// The figures of a pattern from its key (KeyOf), arc telling whether it is an ArcPattern: the
// key holds them all, bit for bit.
ChainFigures FiguresOf(DuplicateKey const& key, bool arc)
{
    auto word = [&](size_t at) {
        double x = 0;
        std::memcpy(&x, &key[at], sizeof x);
        return x;
    };
    ChainFigures figures;
    figures.type = static_cast<tagPatternType>(key[0]);
    figures.start = Point2D(word(1), word(2));
    figures.end = Point2D(word(3), word(4));
    if (arc) {
        figures.arc = true;
        figures.centre = Point2D(word(5), word(6));
        figures.radius = word(7);
        figures.middle = Point2D(word(8), word(9));
    }
    return figures;
}

// TwoPatternsOverlapped on the figures of two patterns.
bool FiguresOverlap(ChainFigures const& a, ChainFigures const& b)
{
    if (a.type != b.type)
        return false;
    if (a.type == PATTERN_ARC) {
        if (!a.arc || !b.arc || !a.centre.IsEqual(b.centre, kOverlapTol) ||
            std::fabs(a.radius - b.radius) >= kOverlapTol || !a.middle.IsEqual(b.middle, kOverlapTol))
            return false;
    } else if (a.type != PATTERN_LINE) {
        return false;
    }
    return (a.start.IsEqual(b.start, kOverlapTol) && a.end.IsEqual(b.end, kOverlapTol)) ||
           (a.start.IsEqual(b.end, kOverlapTol) && a.end.IsEqual(b.start, kOverlapTol));
}

std::uint64_t HashOf(DuplicateKey const& key)
{
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (std::uint64_t w : key) {
        h ^= w + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdULL;
    }
    return h ^ (h >> 33);
}

// List positions and classes in the chaining's own arrays, in 32 bits (a list of 2^32 patterns
// would not fit in memory): the arrays read at random while the loops grow take half the room.
using ChainIndex = std::uint32_t;

// The classes of copies of a list (equal keys), numbered by their first member in list order,
// and the list positions of each class's members not yet placed, in ascending order, in one
// flat array: a class is taken from its front (the first member not yet placed is the one
// placed) and a position moved later is put back in its order.
class ClassMembers {
public:
    // Fills classOf (by list position) and answers the first member of each class, the classes
    // numbered in the order their first members come.
    static std::vector<size_t> Classify(std::vector<DuplicateKey> const& keys, std::vector<ChainIndex>& classOf)
    {
        size_t const n = keys.size();
        // The classes in the order their first members come, found through an open addressed
        // table of the keys met so far.
        size_t slots = 16;
        while (slots < 2 * n)
            slots *= 2;
        size_t const mask = slots - 1;
        constexpr ChainIndex kFree = ~ChainIndex{0};
        std::vector<ChainIndex> table(slots, kFree); // a class, by its first member's key
        std::vector<size_t> firsts;
        for (size_t k = 0; k < n; ++k) {
            size_t s = static_cast<size_t>(HashOf(keys[k])) & mask;
            while (table[s] != kFree && keys[firsts[table[s]]] != keys[k])
                s = (s + 1) & mask;
            if (table[s] == kFree) {
                table[s] = static_cast<ChainIndex>(firsts.size());
                firsts.push_back(k);
            }
            classOf[k] = table[s];
        }
        return firsts;
    }
    // Each class's members in list order, the classes (classOf, by list position) one after
    // the other.
    void Fill(std::vector<ChainIndex> const& classOf, size_t classes)
    {
        size_t const n = classOf.size();
        m_runs.assign(classes, Run{});
        for (size_t k = 0; k < n; ++k)
            ++m_runs[classOf[k]].tail;
        ChainIndex at = 0;
        for (Run& r : m_runs) {
            r.head = at;
            at += r.tail;
            r.tail = r.head;
        }
        m_positions.resize(n);
        for (size_t k = 0; k < n; ++k)
            m_positions[m_runs[classOf[k]].tail++] = static_cast<ChainIndex>(k);
    }
    bool Empty(size_t c) const { return m_runs[c].head == m_runs[c].tail; }
    size_t First(size_t c) const { return m_positions[m_runs[c].head]; }
    void PopFirst(size_t c) { ++m_runs[c].head; }
    // Starts reading what First(c) and MoveFirst(c, ...) read.
    void Prefetch(size_t c) const { __builtin_prefetch(&m_runs[c]); }
    // The first member moves to the later position `to`.
    void MoveFirst(size_t c, size_t to)
    {
        auto const from = m_positions.begin() + static_cast<std::ptrdiff_t>(m_runs[c].head);
        auto const end = std::upper_bound(from + 1, m_positions.begin() + static_cast<std::ptrdiff_t>(m_runs[c].tail),
                                          static_cast<ChainIndex>(to));
        std::move(from + 1, end, from);
        *(end - 1) = static_cast<ChainIndex>(to);
    }

private:
    std::vector<ChainIndex> m_positions;
    // Class c's members not yet placed are m_positions[head .. tail) of m_runs[c].
    struct Run {
        ChainIndex head = 0;
        ChainIndex tail = 0;
    };
    std::vector<Run> m_runs;
};

} // namespace

PatternLoopListPtr PatternLoopBuilder::BuildPatternLoops(PatternListPtr const& patterns, double tol)
{
    PatternLoopListPtr result = boost::make_shared<PatternLoopList>();
    PatternListPtr const working = PatternsToChain(
        *patterns,
        [&](IPatternPtr const& p) {
            result->push_back(boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(p, 1)));
        },
        [&](IPatternPtr const& p) {
            result->push_back(boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(p, 1)));
        });
    if (!working->empty()) {
        PatternLoopListPtr chained = BuildPolygonPatternLoops(working, tol);
        result->insert(result->end(), chained->begin(), chained->end());
    }
    return result;
}

namespace {

// The places of points (indices) ordered along a Z curve over their box (points that are no
// finite point last), ties by index.
std::vector<std::uint32_t> PlacesInZOrder(std::vector<Point2D> const& points)
{
    size_t const n = points.size();
    std::vector<std::uint32_t> order(n);
    if (n >= (std::size_t{1} << 31)) {
        std::iota(order.begin(), order.end(), std::uint32_t{0});
        return order;
    }
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (Point2D const& p : points)
        if (std::isfinite(p.X()) && std::isfinite(p.Y())) {
            x0 = std::min(x0, p.X());
            x1 = std::max(x1, p.X());
            y0 = std::min(y0, p.Y());
            y1 = std::max(y1, p.Y());
        }
    // 16 bits along each axis; a box of no size, or one too wide for its width to be a
    // number, puts its points on one cell of that axis.
    auto scale = [](double lo, double hi) {
        double const w = hi - lo;
        return w > 0 && std::isfinite(w) ? 65535.0 / w : 0.0;
    };
    double const sx = scale(x0, x1), sy = scale(y0, y1);
    auto spread = [](std::uint64_t v) { // the 16 bits of v on the even bits
        v = (v | (v << 8)) & 0x00FF00FFull;
        v = (v | (v << 4)) & 0x0F0F0F0Full;
        v = (v | (v << 2)) & 0x33333333ull;
        v = (v | (v << 1)) & 0x55555555ull;
        return v;
    };
    std::vector<std::uint64_t> keyed(n);
    for (size_t k = 0; k < n; ++k) {
        Point2D const& p = points[k];
        std::uint64_t code = 0xFFFFFFFFull + 1; // after every finite point
        if (std::isfinite(p.X()) && std::isfinite(p.Y())) {
            auto const cell = [](double v) {
                return static_cast<std::uint64_t>(std::clamp(v, 0.0, 65535.0));
            };
            code = spread(cell((p.X() - x0) * sx)) | (spread(cell((p.Y() - y0) * sy)) << 1);
        }
        keyed[k] = (code << 31) | k; // n stays below 2^31
    }
    std::sort(keyed.begin(), keyed.end());
    for (size_t k = 0; k < n; ++k)
        order[k] = static_cast<std::uint32_t>(keyed[k] & 0x7FFFFFFFull);
    return order;
}

// The classes that may connect at each end of each class, for the chaining: the ends a loop's
// own ends lie on are always ends of classes (class c's start is end 2c, its end 2c + 1), so
// which classes have an end within the tolerance of each is found once, in one sweep over the
// ends in the order of their cells, and kept in one flat array. A chaining step reads the two
// lists of the loop's ends, next to each other where the classes are numbered by place; no
// grid is asked while the loops grow. The lists hold exactly the classes with an end whose
// squared distance lies below the squared tolerance (the connection test's own measure).
// Where many ends lie together (thousands of lines through one point), or the tolerance or
// the coordinates leave the cells no use, the lists would grow as the square of the ends:
// the grid of the ends answers instead, asked at each step as before.
class NearClasses {
public:
    NearClasses(std::vector<Point2D> const& starts, std::vector<Point2D> const& ends, double tol)
    {
        if (!MakeLists(starts, ends, tol))
            m_grid.emplace(starts, ends, tol);
    }
    // Calls f(c) for the classes that may have an end within the tolerance of end `at` (a
    // class's start or end, 2c or 2c + 1) at point p, some possibly twice or placed already;
    // side (0 or 1) names which of the loop's two ends asks, for the grid's last answer.
    template <typename F>
    void ForEach(size_t at, Point2D const& p, int side, F&& f)
    {
        if (!m_grid) {
            for (std::uint32_t k = m_begin[at]; k < m_begin[at + 1]; ++k)
                f(static_cast<size_t>(m_classes[k]));
            return;
        }
        std::vector<size_t>& near = m_near[side];
        if (m_askedAt[side] != at) {
            near.clear();
            m_grid->Near(p, near);
            m_askedAt[side] = at;
        }
        for (size_t c : near)
            f(c);
    }
    // Class c is placed whole.
    void Remove(size_t c)
    {
        // The grid's last answers may still hold c: the caller passes over placed classes.
        if (m_grid)
            m_grid->Remove(c);
    }

private:
    bool MakeLists(std::vector<Point2D> const& starts, std::vector<Point2D> const& ends, double tol)
    {
        size_t const count = 2 * starts.size();
        double const reach2 = tol * tol;
        m_begin.assign(count + 1, 0);
        // No distance lies below a square of 0 or of no number: nothing connects.
        if (!(reach2 > 0))
            return true;
        if (!std::isfinite(reach2) || count >= (std::size_t{1} << 27))
            return false;
        double const cell = 2 * std::fabs(tol);
        auto const point = [&](size_t at) -> Point2D const& { return at % 2 ? ends[at / 2] : starts[at / 2]; };
        // Each finite end by its cell, row and column packed in one key (rows, then columns,
        // ascending): an end within the tolerance of another lies in one of the 3 x 3 cells
        // around it. Cells beyond 2^31 from the origin leave it to the grid.
        constexpr double kLimit = 2147483000.0;
        constexpr std::int64_t kBias = std::int64_t{1} << 31;
        std::vector<std::pair<std::uint64_t, std::uint32_t>> byCell;
        byCell.reserve(count);
        for (size_t at = 0; at < count; ++at) {
            Point2D const& p = point(at);
            if (!std::isfinite(p.X()) || !std::isfinite(p.Y()))
                continue;
            double const cx = std::floor(p.X() / cell), cy = std::floor(p.Y() / cell);
            if (!(std::fabs(cx) < kLimit && std::fabs(cy) < kLimit))
                return false;
            std::uint64_t const key = (static_cast<std::uint64_t>(static_cast<std::int64_t>(cy) + kBias) << 32) |
                                      static_cast<std::uint64_t>(static_cast<std::int64_t>(cx) + kBias);
            byCell.emplace_back(key, static_cast<std::uint32_t>(at));
        }
        std::sort(byCell.begin(), byCell.end());
        // The sweep: for each end, in that order, the three rows' runs of cells from its column
        // less one to its column plus one; where each run starts only moves on. More pairs
        // looked at than the bound, and the grid answers.
        size_t const bound = 16 * count + 4096;
        size_t looked = 0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs; // (end, class)
        pairs.reserve(count + count / 2);
        std::array<size_t, 3> from{};
        constexpr std::uint64_t kRow = std::uint64_t{1} << 32;
        for (auto const& [key, at] : byCell) {
            Point2D const& p = point(at);
            for (size_t r = 0; r < 3; ++r) {
                std::uint64_t const lo = key - kRow + r * kRow - 1, hi = lo + 2;
                size_t& k = from[r];
                while (k < byCell.size() && byCell[k].first < lo)
                    ++k;
                for (size_t j = k; j < byCell.size() && byCell[j].first <= hi; ++j) {
                    if (++looked > bound)
                        return false;
                    std::uint32_t const other = byCell[j].second;
                    if (Squared(p, point(other)) < reach2)
                        pairs.emplace_back(at, other / 2);
                }
            }
        }
        for (auto const& pair : pairs)
            ++m_begin[pair.first + 1];
        for (size_t at = 0; at < count; ++at)
            m_begin[at + 1] += m_begin[at];
        m_classes.resize(pairs.size());
        std::vector<std::uint32_t> next(m_begin.begin(), m_begin.end() - 1);
        for (auto const& pair : pairs)
            m_classes[next[pair.first]++] = pair.second;
        return true;
    }

    static constexpr size_t kNone = ~size_t{0};
    // The classes near end `at` are m_classes[m_begin[at] .. m_begin[at + 1]).
    std::vector<std::uint32_t> m_begin;
    std::vector<std::uint32_t> m_classes;
    std::optional<PatternEndIndex> m_grid;
    std::array<std::vector<size_t>, 2> m_near;
    std::array<size_t, 2> m_askedAt{kNone, kNone};
};

// The classes of copies among v's patterns (ChainPatterns): the ends and figures of each class
// (those of its member first in the list), the class of every list position (classOf, sized
// to v) and the members of every class.
// key(v[k], figures) gives an item's key and fills its figures.
template <typename V, typename Key>
void ClassifyPatterns(V const& v, Key&& key, std::vector<Point2D>& starts, std::vector<Point2D>& ends,
                      std::vector<ChainFigures>& figures, std::vector<ChainIndex>& classOf, ClassMembers& members)
{
    size_t const n = v.size();
    // The keys alone are kept (they hold the figures), and whether each is an ArcPattern's.
    std::vector<DuplicateKey> keys;
    std::vector<char> arcs(n);
    keys.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        ChainFigures read;
        keys.push_back(key(v[k], read));
        arcs[k] = read.arc;
    }
    std::vector<size_t> firsts = ClassMembers::Classify(keys, classOf);
    // The classes renumbered in the order of their starts along a curve that keeps near
    // places together: a chain's classes then lie together in every array kept by class,
    // whatever order the drawing came in. The chains do not depend on the numbering.
    std::vector<Point2D> firstStarts(firsts.size());
    for (size_t c = 0; c < firsts.size(); ++c)
        firstStarts[c] = FiguresOf(keys[firsts[c]], false).start;
    std::vector<std::uint32_t> const order = PlacesInZOrder(firstStarts);
    firstStarts = std::vector<Point2D>();
    std::vector<size_t> renumbered(firsts.size());
    for (size_t c = 0; c < order.size(); ++c)
        renumbered[order[c]] = c;
    for (ChainIndex& c : classOf)
        c = static_cast<ChainIndex>(renumbered[c]);
    for (size_t c = 0; c < order.size(); ++c)
        renumbered[c] = firsts[order[c]];
    firsts = std::move(renumbered);
    members.Fill(classOf, firsts.size());
    starts.reserve(firsts.size());
    ends.reserve(firsts.size());
    figures.reserve(firsts.size());
    for (size_t k : firsts) {
        figures.push_back(FiguresOf(keys[k], arcs[k] != 0));
        starts.push_back(figures.back().start);
        ends.push_back(figures.back().end);
    }
}

// The chaining of BuildPolygonPatternLoops, told to a sink by list position: Begin(v, k) starts
// a chain with v[k], Join(v, k, kind) adds v[k] as the connect kind says, End(v) finishes the
// chain. A pattern told keeps its position to the end (the placed patterns fill the list from
// the front in the order they are placed), so a sink may read it there later.
// The items of v are patterns, or anything key(item, figures) reads as one (KeyOf).
template <typename V, typename Sink, typename Key>
void ChainItems(V& v, double tol, Sink& sink, Key&& key)
{
    size_t const n = v.size();
    if (n == 0)
        return;

    // Patterns that are copies of each other (the same kind, the same ends in the same
    // direction, an arc's same centre, radius and middle) meet every chain alike and pass or
    // fail the overlap test alike, so a scan meets each class only through its member placed
    // first in the list: the index holds the classes, and each class the list positions of
    // its members not yet placed. A drawing of thousands of lines on top of each other is one
    // class, not thousands of candidates at every step.
    std::vector<Point2D> starts, ends;
    std::vector<ChainFigures> figures; // by class
    if (n >= std::numeric_limits<ChainIndex>::max())
        throw std::length_error("too many patterns to chain");
    std::vector<ChainIndex> classOf(n);
    ClassMembers members;
    ClassifyPatterns(v, key, starts, ends, figures, classOf, members);
    NearClasses near(starts, ends, tol);
    // classOf is by list position and follows the swaps. A pattern is placed only as the
    // first of its class not yet placed, c.
    auto place = [&](size_t c) {
        members.PopFirst(c);
        if (members.Empty(c))
            near.Remove(c);
    };
    // The candidates of a step: list position and class.
    std::vector<std::pair<size_t, size_t>> candidates;

    // The loop's ends as its first and last nodes give them, the ends of classes they are
    // (startAt, endAt: 2c for class c's start, 2c + 1 for its end), and the classes of those
    // nodes' patterns, kept as the loop grows (every member of a class has its figures).
    Point2D start, end;
    size_t startAt = 0, endAt = 1;
    size_t frontClass = 0, backClass = 0;
    auto begin = [&](size_t k) {
        size_t const c = classOf[k];
        place(c);
        start = starts[c];
        end = ends[c];
        startAt = 2 * c;
        endAt = 2 * c + 1;
        frontClass = backClass = c;
        sink.Begin(v, k);
    };

    size_t i = 0;
    begin(0);
    for (;;) {
        CancelPoint::Check();
        // The classes with an end near either end of the loop, each by its first member in
        // the current list order: the only patterns that can connect, examined in the order
        // a full scan would meet them.
        candidates.clear();
        auto const add = [&](size_t c) {
            if (!members.Empty(c))
                candidates.emplace_back(members.First(c), c);
        };
        near.ForEach(startAt, start, 0, add);
        near.ForEach(endAt, end, 1, add);
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        // What the swap below reads lies anywhere in the list: asked for before the tests.
        for (auto const& candidate : candidates) {
            __builtin_prefetch(&v[candidate.first]);
            __builtin_prefetch(&classOf[candidate.first]);
        }
        if (i + 1 < n)
            members.Prefetch(classOf[i + 1]);

        size_t found = n, foundClass = 0;
        int kind = -1;
        for (bool const check : {true, false}) {
            double best = kNoCandidate;
            for (auto const& [k, c] : candidates) {
                double d = 0;
                int const got = ConnectKindByEnds(start, end, starts[c], ends[c], tol, d);
                if (got == PAT_CONNECT_NONE ||
                    (check && FiguresOverlap(figures[JoinsAtFront(got) ? frontClass : backClass], figures[c])))
                    continue;
                if (d <= kTakeAtOnce) {
                    found = k;
                    foundClass = c;
                    kind = got;
                    break;
                }
                if (d < best) {
                    best = d;
                    found = k;
                    foundClass = c;
                    kind = got;
                }
            }
            if (found != n)
                break;
        }

        if (found != n) {
            size_t const c = foundClass;
            place(c);
            // A node that follows its pattern runs from the pattern's start to its end.
            bool const follow = !JoinsReversed(kind);
            if (JoinsAtFront(kind)) {
                start = follow ? starts[c] : ends[c];
                startAt = follow ? 2 * c : 2 * c + 1;
                frontClass = c;
            } else {
                end = follow ? ends[c] : starts[c];
                endAt = follow ? 2 * c + 1 : 2 * c;
                backClass = c;
            }
            if (found != i + 1) {
                // The pattern at i + 1, not yet placed (the first of its class), moves to where
                // the found one was.
                members.MoveFirst(classOf[i + 1], found);
                std::swap(v[found], v[i + 1]);
                std::swap(classOf[found], classOf[i + 1]);
            }
            ++i;
            sink.Join(v, i, kind); // the found pattern, now at i
            if (!end.IsEqual(start, kCloseTol))
                continue;
            sink.End(v);
            if (i + 1 >= n)
                break;
            ++i;
            begin(i);
            continue;
        }

        sink.End(v);
        ++i;
        if (i >= n)
            break;
        begin(i);
    }
}

template <typename Sink>
void ChainPatterns(PatternList& v, double tol, Sink& sink)
{
    ChainItems(v, tol, sink, [](IPatternPtr const& p, ChainFigures& figures) { return KeyOf(*p, figures); });
}

// Chains as polygon loops.
struct LoopSink {
    PatternLoopListPtr result = boost::make_shared<PatternLoopList>();
    PolygonPatternLoopPtr loop;
    void Begin(PatternList const& v, size_t k) { loop = NewLoopOf(v[k]); }
    void Join(PatternList const& v, size_t k, int kind) { Quorvant::Join(*loop, v[k], kind); }
    void End(PatternList const&) { result->push_back(std::move(loop)); }
};

// Chains as runs of flat arrays: the patterns joined at a chain's front are kept apart and
// put before the others, last joined first, when the chain ends. The sink keeps list positions
// and reads the patterns only then: with take, it moves them out of the list (the road's list
// of patterns to chain, whose patterns lie anywhere in memory when a drawing's entities are
// shuffled: a copy would touch each one's count once more).
struct ChainSink {
    bool take = false;
    PatternLoopBuilder::PatternChains chains;
    std::vector<std::pair<size_t, int>> front, back;
    void Begin(PatternList const&, size_t k)
    {
        front.clear();
        back.clear();
        back.emplace_back(k, 1);
    }
    void Join(PatternList const&, size_t k, int kind)
    {
        int const follow = JoinsReversed(kind) ? 0 : 1;
        (JoinsAtFront(kind) ? front : back).emplace_back(k, follow);
    }
    void End(PatternList& v)
    {
        chains.begin.push_back(chains.patterns.size());
        auto const put = [&](std::pair<size_t, int> const& node) {
            chains.patterns.push_back(take ? std::move(v[node.first]) : v[node.first]);
            chains.follow.push_back(node.second);
        };
        std::for_each(front.rbegin(), front.rend(), put);
        std::for_each(back.begin(), back.end(), put);
    }
};

} // namespace

PatternLoopListPtr PatternLoopBuilder::BuildPolygonPatternLoops(PatternListPtr const& patterns, double tol)
{
    LoopSink sink;
    ChainPatterns(*patterns, tol, sink);
    return sink.result;
}

namespace {

PatternLoopBuilder::PatternChains ChainsOf(PatternList& patterns, double tol, bool take)
{
    ChainSink sink;
    sink.take = take;
    sink.chains.patterns.reserve(patterns.size());
    sink.chains.follow.reserve(patterns.size());
    ChainPatterns(patterns, tol, sink);
    sink.chains.begin.push_back(sink.chains.patterns.size());
    return std::move(sink.chains);
}

// Chains of a drawing's entities, by their places in the drawing (EntityChains).
struct EntityChainSink {
    PatternLoopBuilder::EntityChains chains;
    std::vector<std::pair<size_t, int>> front, back;
    void Begin(std::vector<std::uint32_t> const&, size_t k)
    {
        front.clear();
        back.clear();
        back.emplace_back(k, 1);
    }
    void Join(std::vector<std::uint32_t> const&, size_t k, int kind)
    {
        int const follow = JoinsReversed(kind) ? 0 : 1;
        (JoinsAtFront(kind) ? front : back).emplace_back(k, follow);
    }
    void End(std::vector<std::uint32_t> const& v)
    {
        chains.begin.push_back(chains.entities.size());
        auto const put = [&](std::pair<size_t, int> const& node) {
            chains.entities.push_back(v[node.first]);
            chains.follow.push_back(node.second);
        };
        std::for_each(front.rbegin(), front.rend(), put);
        std::for_each(back.begin(), back.end(), put);
    }
};

} // namespace

PatternLoopBuilder::EntityChains PatternLoopBuilder::BuildEntityChains(DrawingEntities const& drawing,
                                                                       std::vector<std::uint32_t> entities, double tol)
{
    EntityChainSink sink;
    sink.chains.entities.reserve(entities.size());
    sink.chains.follow.reserve(entities.size());
    // Each entity's figures are read off a pattern of its kind used again, as its own pattern
    // would give them.
    LinePattern line;
    ArcPattern arc;
    auto const key = [&](std::uint32_t at, ChainFigures& figures) {
        return KeyOf(drawing.Reset(drawing.Entities()[at], line, arc), figures);
    };
    ChainItems(entities, tol, sink, key);
    sink.chains.begin.push_back(sink.chains.entities.size());
    return std::move(sink.chains);
}

PatternLoopBuilder::PatternChains PatternLoopBuilder::BuildPolygonPatternChains(PatternListPtr const& patterns,
                                                                               double tol)
{
    return ChainsOf(*patterns, tol, false);
}

PatternLoopBuilder::PatternChains PatternLoopBuilder::BuildPolygonPatternChains(PatternList&& patterns, double tol)
{
    return ChainsOf(patterns, tol, true);
}

std::vector<PolygonPatternPtr> PatternLoopBuilder::BuildClosedPolygonPats_byOpenPolygonPats(
    std::vector<PolygonPatternPtr> polylines, double tol)
{
    std::vector<PolygonPatternPtr> result;
    size_t const n = polylines.size();
    if (n == 0)
        return result;

    // The first fit in list order, without scanning the list: the ends of the polylines not yet
    // placed lie in an index, and of those near an end of the chain that connect, the one
    // first in the list (as the swaps have left it) is taken, as a scan would take it. A
    // polyline is named by its slot, its position on entry; pos follows the swaps.
    double const none = std::numeric_limits<double>::quiet_NaN();
    std::vector<Point2D> starts(n, Point2D(none, none)), ends(n, Point2D(none, none));
    for (size_t k = 0; k < n; ++k) {
        LineArc2DList const& elems = *polylines[k]->GetConnectedLineArc2Ds();
        if (!elems.empty()) {
            starts[k] = elems.front()->GetStartPoint();
            ends[k] = elems.back()->GetEndPoint();
        }
    }
    PatternEndIndex index(starts, ends, tol);
    std::vector<size_t> pos(n), slotAt(n);
    for (size_t k = 0; k < n; ++k)
        pos[k] = slotAt[k] = k;
    std::vector<PolygonPatternPtr> const bySlot = polylines;
    std::vector<size_t> near;

    for (size_t j = 0; j < n; ++j) {
        index.Remove(slotAt[j]);
        PolygonPatternPtr chain = boost::make_shared<PolygonPattern>();
        LineArc2DList& elems = *chain->GetConnectedLineArc2Ds();
        LineArc2DList const& own = *polylines[j]->GetConnectedLineArc2Ds();
        elems.insert(elems.end(), own.begin(), own.end());
        chain->SetColorIndex(polylines[j]->GetColorIndex());
        chain->SetLayerName(polylines[j]->GetLayerName());

        while (!elems.empty()) {
            CancelPoint::Check();
            Point2D const start = elems.front()->GetStartPoint();
            Point2D const end = elems.back()->GetEndPoint();
            near.clear();
            index.Near(start, near);
            index.Near(end, near);
            size_t k = n;
            int kind = LOOP_CONNECT_NONE;
            for (size_t slot : near) {
                if (pos[slot] >= k)
                    continue;
                int const got = GetLoopConnectInfo(start, end, *bySlot[slot], tol);
                if (got != LOOP_CONNECT_NONE) {
                    k = pos[slot];
                    kind = got;
                }
            }
            if (k >= n)
                break;
            index.Remove(slotAt[k]);
            LineArc2DListPtr const theirs = polylines[k]->GetConnectedLineArc2Ds();
            if (JoinsReversed(kind))
                theirs->Reverse();
            if (JoinsAtFront(kind))
                elems.insert(elems.begin(), theirs->begin(), theirs->end());
            else
                elems.insert(elems.end(), theirs->begin(), theirs->end());
            if (k != j + 1) {
                std::swap(polylines[k], polylines[j + 1]);
                std::swap(slotAt[k], slotAt[j + 1]);
                pos[slotAt[k]] = k;
                pos[slotAt[j + 1]] = j + 1;
            }
            ++j;
        }
        result.push_back(chain);
    }
    return result;
}

PatternLoopListPtr PatternLoopBuilder::BuildClosedPolyLoops_byOpenPolyLoops(PatternLoopListPtr const& loops,
                                                                             double tol)
{
    PatternLoopListPtr result = boost::make_shared<PatternLoopList>();
    PatternLoopList& v = *loops;
    size_t const n = v.size();
    for (size_t j = 0; j < n; ++j) {
        PolygonPatternLoopPtr const first = boost::dynamic_pointer_cast<PolygonPatternLoop>(v[j]);
        if (!first || first->GetLoopNodes()->empty()) {
            result->push_back(v[j]);
            continue;
        }
        PolygonPatternLoopPtr chain = boost::make_shared<PolygonPatternLoop>();
        PatternLoopNodeList& nodes = *chain->GetLoopNodes();
        nodes.insert(nodes.end(), first->GetLoopNodes()->begin(), first->GetLoopNodes()->end());

        for (;;) {
            Point2D const start = chain->GetStartPt();
            Point2D const end = chain->GetEndPt();
            size_t k = j + 1;
            int kind = LOOP_CONNECT_NONE;
            PolygonPatternLoopPtr candidate;
            for (; k < n; ++k) {
                candidate = boost::dynamic_pointer_cast<PolygonPatternLoop>(v[k]);
                if (!candidate)
                    continue;
                double d = 0;
                kind = GetLoopConnectInfo(start, end, candidate, tol, d);
                if (kind != LOOP_CONNECT_NONE)
                    break;
            }
            if (k >= n)
                break;
            if (JoinsReversed(kind))
                candidate->ReverseDirection();
            PatternLoopNodeList const& theirs = *candidate->GetLoopNodes();
            if (JoinsAtFront(kind))
                nodes.insert(nodes.begin(), theirs.begin(), theirs.end());
            else
                nodes.insert(nodes.end(), theirs.begin(), theirs.end());
            if (k != j + 1)
                std::swap(v[k], v[j + 1]);
            ++j;
        }
        result->push_back(chain);
    }
    return result;
}

PAT_CONNECT_TYPE PatternLoopBuilder::GetPatConnectInfo(Point2D const& start, Point2D const& end,
                                                       IPatternPtr const& candidate, double tol, double& distance,
                                                       PolygonPatternLoop const& loop, bool checkOverlap)
{
    return ConnectInfoByEnds(start, end, candidate->GetStartPoint(), candidate->GetEndPoint(), *candidate, tol,
                             distance, loop, checkOverlap);
}

tagLoopConnectType PatternLoopBuilder::GetLoopConnectInfo(Point2D const& start, Point2D const& end,
                                                          PolygonPatternLoopPtr const& candidate, double tol,
                                                          double& distance)
{
    if (candidate->GetLoopNodes()->empty())
        return LOOP_CONNECT_NONE;
    Nearest const best = NearestPair(start, end, candidate->GetStartPt(), candidate->GetEndPt(), &Plain);
    distance = best.value;
    return best.value < tol ? static_cast<tagLoopConnectType>(best.kind) : LOOP_CONNECT_NONE;
}

tagLoopConnectType PatternLoopBuilder::GetLoopConnectInfo(Point2D const& start, Point2D const& end,
                                                          PolygonPattern const& candidate, double tol)
{
    LineArc2DList const& elems = *candidate.GetConnectedLineArc2Ds();
    if (elems.empty())
        return LOOP_CONNECT_NONE;
    Nearest const best =
        NearestPair(start, end, elems.front()->GetStartPoint(), elems.back()->GetEndPoint(), &Squared);
    return best.value < tol * tol ? static_cast<tagLoopConnectType>(best.kind) : LOOP_CONNECT_NONE;
}

bool PatternLoopBuilder::TwoPatternsOverlapped(IPattern const& a, IPattern const& b)
{
    tagPatternType const type = a.GetPatternType();
    if (type != b.GetPatternType())
        return false;
    if (type == PATTERN_ARC) {
        ArcPattern const* x = dynamic_cast<ArcPattern const*>(&a);
        ArcPattern const* y = dynamic_cast<ArcPattern const*>(&b);
        if (!x || !y || !x->GetBasePoint().IsEqual(y->GetBasePoint(), kOverlapTol) ||
            std::fabs(x->GetRadius() - y->GetRadius()) >= kOverlapTol ||
            !x->GetMiddlePoint().IsEqual(y->GetMiddlePoint(), kOverlapTol))
            return false;
    } else if (type != PATTERN_LINE) {
        return false;
    }
    Point2D const as = a.GetStartPoint(), ae = a.GetEndPoint();
    Point2D const bs = b.GetStartPoint(), be = b.GetEndPoint();
    return (as.IsEqual(bs, kOverlapTol) && ae.IsEqual(be, kOverlapTol)) ||
           (as.IsEqual(be, kOverlapTol) && ae.IsEqual(bs, kOverlapTol));
}

} // namespace Quorvant
