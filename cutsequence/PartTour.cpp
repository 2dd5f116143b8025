#include "cutsequence/PartTour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace Quorvant {

namespace {

constexpr size_t kNeighbours = 8; // near stops tried for each move
constexpr size_t kLongestTurn = 48; // stops in a run that 2-opt turns round
constexpr size_t kLongestRun = 3;   // stops in a run that is moved elsewhere
constexpr int kPasses = 60;         // passes over the stops awake at most
constexpr int kRounds = 4;          // times every stop is woken at most
constexpr double kGain = 1e-7;      // the least shortening a move must bring

Point2D CentreOf(PartTourStop const& stop)
{
    double x = stop.exit.X(), y = stop.exit.Y();
    for (Point2D const& p : stop.entries) {
        x += p.X();
        y += p.Y();
    }
    double const n = static_cast<double>(stop.entries.size() + 1);
    return Point2D(x / n, y / n);
}

// The stops nearest each stop by their centres (a sweep over the centres sorted along x).
std::vector<std::vector<size_t>> NearStops(std::vector<PartTourStop> const& stops)
{
    size_t const n = stops.size();
    std::vector<Point2D> centres;
    centres.reserve(n);
    for (PartTourStop const& s : stops)
        centres.push_back(CentreOf(s));
    std::vector<size_t> byX(n);
    std::iota(byX.begin(), byX.end(), size_t{0});
    std::sort(byX.begin(), byX.end(), [&](size_t a, size_t b) { return centres[a].X() < centres[b].X(); });
    std::vector<size_t> rank(n);
    for (size_t k = 0; k < n; ++k)
        rank[byX[k]] = k;

    std::vector<std::vector<size_t>> near(n);
    std::vector<std::pair<double, size_t>> best;
    for (size_t i = 0; i < n; ++i) {
        best.clear();
        Point2D const& c = centres[i];
        auto worst = [&] { return best.size() < kNeighbours ? std::numeric_limits<double>::infinity() : best.back().first; };
        auto consider = [&](size_t j) {
            double const d = c.DistanceTo(centres[j]);
            if (d >= worst())
                return;
            best.emplace_back(d, j);
            std::sort(best.begin(), best.end());
            if (best.size() > kNeighbours)
                best.pop_back();
        };
        // Outwards along x from the stop, each side until its x distance exceeds the worst kept.
        for (size_t k = rank[i] + 1; k < n && centres[byX[k]].X() - c.X() < worst(); ++k)
            consider(byX[k]);
        for (size_t k = rank[i]; k-- > 0 && c.X() - centres[byX[k]].X() < worst();)
            consider(byX[k]);
        for (auto const& [d, j] : best)
            near[i].push_back(j);
    }
    return near;
}

// The cost between two stops, each pair asked once.
class PairCost {
public:
    PairCost(std::vector<PartTourStop> const& stops, PartTour::Cost const& cost) : m_stops(stops), m_cost(cost) {}

    double operator()(size_t a, size_t b) const
    {
        if (!m_cost)
            return PartTour::Into(m_stops[a].exit, m_stops[b]);
        auto const key = static_cast<std::uint64_t>(a) * m_stops.size() + b;
        auto const found = m_known.find(key);
        if (found != m_known.end())
            return found->second;
        double const c = m_cost(a, b);
        m_known.emplace(key, c);
        return c;
    }

    // The length of the order after its first stop.
    double Length(std::vector<size_t> const& order) const
    {
        double length = 0;
        for (size_t k = 1; k < order.size(); ++k)
            length += (*this)(order[k - 1], order[k]);
        return length;
    }

private:
    std::vector<PartTourStop> const& m_stops;
    PartTour::Cost const& m_cost;
    mutable std::unordered_map<std::uint64_t, double> m_known;
};

// One order under improvement: the stops in tour order and each stop's place in it.
class Tour {
public:
    Tour(PairCost const& cost, std::vector<std::vector<size_t>> const& near, std::vector<size_t> order)
        : m_cost(cost), m_near(near), m_t(std::move(order)), m_pos(near.size()), m_f(m_t.size()), m_r(m_t.size()),
          m_turn(m_t.size() + 1), m_awake(near.size(), true), m_noMove(near.size(), false)
    {
        Reindex(0, m_t.size());
    }

    std::vector<size_t> const& Order() const { return m_t; }

    // Rounds of moves over the stops awake, until none moves; then once more with every stop
    // woken, as long as that finds a move.
    void Improve()
    {
        for (int round = 0; round < kRounds; ++round) {
            bool any = false;
            for (int pass = 0; pass < kPasses; ++pass) {
                bool const moved = MoveRuns();
                bool const turned = TurnRuns();
                if (!moved && !turned)
                    break;
                any = true;
            }
            if (!any && round > 0)
                break;
            std::fill(m_awake.begin(), m_awake.end(), true);
        }
    }

private:
    double C(size_t a, size_t b) const { return m_cost(a, b); }
    // The cost of the edge from place p to place p + 1, 0 past the end.
    double Edge(size_t p) const { return p + 1 < m_t.size() ? m_f[p] : 0.0; }

    // The stops at the places around a change are looked at again; a stop that found no move
    // sleeps until then.
    void Wake(std::initializer_list<size_t> places)
    {
        for (size_t p : places)
            if (p < m_t.size())
                m_awake[m_t[p]] = true;
    }

    // After the places from..to - 1 changed: their positions, the costs of the edges at them
    // both ways, and the running sums of what turning each edge round adds.
    void Reindex(size_t from, size_t to)
    {
        size_t const n = m_t.size();
        for (size_t p = from; p < to; ++p)
            m_pos[m_t[p]] = p;
        for (size_t p = from > 0 ? from - 1 : 0; p < to && p + 1 < n; ++p) {
            m_f[p] = C(m_t[p], m_t[p + 1]);
            m_r[p] = C(m_t[p + 1], m_t[p]);
        }
        m_turn[0] = 0;
        for (size_t p = 0; p + 1 < n; ++p)
            m_turn[p + 1] = m_turn[p] + (m_r[p] - m_f[p]);
    }

    // Or-opt: a run of one to three stops taken out and put in after a near stop of its first
    // or before a near stop of its last; the first place never changes.
    bool MoveRuns()
    {
        size_t const n = m_t.size();
        bool any = false;
        for (size_t a = 1; a < n; ++a) {
            if (!m_awake[m_t[a]])
                continue;
            bool found = false;
            for (size_t len = 1; len <= kLongestRun && a + len <= n && !found; ++len) {
                size_t const last = a + len - 1;
                double const out = C(m_t[a - 1], m_t[a]) + Edge(last) -
                                   (last + 1 < n ? C(m_t[a - 1], m_t[last + 1]) : 0.0);
                // The place b after which the run goes: near stops of its first stop, and the
                // stop before each near stop of its last.
                auto tryAfter = [&](size_t b) {
                    if (b + 1 >= a && b <= last)
                        return false; // where it stands, or inside the run
                    double const in = C(m_t[b], m_t[a]) +
                                      (b + 1 < n ? C(m_t[last], m_t[b + 1]) - C(m_t[b], m_t[b + 1]) : 0.0);
                    if (in - out >= -kGain)
                        return false;
                    if (b > last) {
                        std::rotate(m_t.begin() + static_cast<std::ptrdiff_t>(a),
                                    m_t.begin() + static_cast<std::ptrdiff_t>(last + 1),
                                    m_t.begin() + static_cast<std::ptrdiff_t>(b + 1));
                        // The gap closed at a; the run now ends at b.
                        Wake({a - 1, a, b - len, b - len + 1, b, b + 1});
                    } else {
                        std::rotate(m_t.begin() + static_cast<std::ptrdiff_t>(b + 1),
                                    m_t.begin() + static_cast<std::ptrdiff_t>(a),
                                    m_t.begin() + static_cast<std::ptrdiff_t>(last + 1));
                        // The run now starts after b; the gap closed before last + 1.
                        Wake({b, b + 1, b + len, b + len + 1, last, last + 1});
                    }
                    Reindex(std::min(a, b + 1), std::max(last + 1, b + 1));
                    return true;
                };
                bool done = false;
                for (size_t q : m_near[m_t[a]])
                    if ((done = tryAfter(m_pos[q])))
                        break;
                if (!done)
                    for (size_t q : m_near[m_t[last]])
                        if (m_pos[q] > 0 && (done = tryAfter(m_pos[q] - 1)))
                            break;
                found = done;
            }
            any = any || found;
            m_noMove[m_t[a]] = !found;
        }
        return any;
    }

    // 2-opt: the run after place i up to a near stop of i's stop turned round, when that is
    // shorter (the runs' own moves counted both ways, since a move's cost depends on its way).
    bool TurnRuns()
    {
        size_t const n = m_t.size();
        bool any = false;
        for (size_t i = 0; i + 2 < n; ++i) {
            if (!m_awake[m_t[i]])
                continue;
            bool found = false;
            for (size_t q : m_near[m_t[i]]) {
                size_t const j = m_pos[q];
                if (j <= i + 1 || j - i > kLongestTurn)
                    continue;
                double const delta = C(m_t[i], m_t[j]) - m_f[i] +
                                     (j + 1 < n ? C(m_t[i + 1], m_t[j + 1]) - m_f[j] : 0.0) +
                                     (m_turn[j] - m_turn[i + 1]);
                if (delta < -kGain) {
                    std::reverse(m_t.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                 m_t.begin() + static_cast<std::ptrdiff_t>(j + 1));
                    Reindex(i + 1, j + 1);
                    Wake({i, i + 1, j, j + 1});
                    found = any = true;
                    break;
                }
            }
            // Asleep when neither kind of move found anything for it since it last woke.
            if (!found && m_noMove[m_t[i]])
                m_awake[m_t[i]] = false;
        }
        return any;
    }

    PairCost const& m_cost;
    std::vector<std::vector<size_t>> const& m_near;
    std::vector<size_t> m_t;
    std::vector<size_t> m_pos;
    std::vector<double> m_f, m_r; // the edge from place p to p + 1 as it runs, and turned round
    std::vector<double> m_turn;   // m_turn[p]: the sum of m_r - m_f over the edges before p
    std::vector<bool> m_awake;  // by stop
    std::vector<bool> m_noMove; // by stop: no run of it to move in this pass
};

// Nearest neighbour from the order's first stop: the cheapest of the near stops not yet taken,
// else the one of all stops not yet taken with the nearest entry.
std::vector<size_t> NearestNeighbour(std::vector<PartTourStop> const& stops, PairCost const& cost,
                                     std::vector<std::vector<size_t>> const& near, std::vector<size_t> const& order)
{
    std::vector<bool> taken(stops.size(), true);
    for (size_t s : order)
        taken[s] = false;
    std::vector<size_t> out{order.front()};
    taken[order.front()] = true;
    while (out.size() < order.size()) {
        size_t const cur = out.back();
        size_t next = stops.size();
        double best = std::numeric_limits<double>::infinity();
        for (size_t s : near[cur]) {
            if (taken[s])
                continue;
            double const d = cost(cur, s);
            if (d < best) {
                best = d;
                next = s;
            }
        }
        for (size_t s : order) {
            if (next != stops.size())
                break;
            double const d = PartTour::Into(stops[cur].exit, stops[s]);
            if (!taken[s] && d < best) {
                best = d;
                next = s;
            }
        }
        taken[next] = true;
        out.push_back(next);
    }
    return out;
}

// The loops that may be cut, in square cells of their pierce points, for the nearest one to a
// point: the rings of cells round the point's cell are searched outwards until no nearer
// pierce point can lie further out. Of equally near loops the first in the list.
class OpenLoops {
public:
    OpenLoops(Point2D const& start, std::vector<PartTourLoop> const& loops) : m_loops(loops), m_taken(loops.size(), 0)
    {
        Rect2D box(start.X(), start.X(), start.Y(), start.Y());
        for (PartTourLoop const& l : loops)
            for (Point2D const& p : {l.pierce, l.end})
                box = Rect2D(std::min(box.GetXMin(), p.X()), std::max(box.GetXMax(), p.X()),
                             std::min(box.GetYMin(), p.Y()), std::max(box.GetYMax(), p.Y()));
        double const w = box.GetXMax() - box.GetXMin(), h = box.GetYMax() - box.GetYMin();
        double const count = static_cast<double>(std::max<size_t>(loops.size(), 1));
        m_size = std::max({std::sqrt(w * h / count), std::max(w, h) / count, 1e-9});
        m_x0 = box.GetXMin();
        m_y0 = box.GetYMin();
        m_columns = static_cast<long>(std::floor(w / m_size)) + 1;
        m_rows = static_cast<long>(std::floor(h / m_size)) + 1;
        m_cells.resize(static_cast<size_t>(m_columns * m_rows));
    }

    void Add(size_t loop) { m_cells[CellOf(m_loops[loop].pierce)].push_back(loop); }
    void Take(size_t loop) { m_taken[loop] = 1; }

    // The nearest open loop; the list's size when none is open.
    size_t Nearest(Point2D const& at) const
    {
        size_t best = m_loops.size();
        double bestDistance = std::numeric_limits<double>::infinity();
        long const cx = Column(at.X()), cy = Row(at.Y());
        long const rings = std::max(m_columns, m_rows);
        for (long r = 0; r <= rings; ++r) {
            // Every pierce point in ring r lies at least (r - 1) cells from the point.
            if (static_cast<double>(r - 1) * m_size > bestDistance)
                break;
            for (long y = cy - r; y <= cy + r; ++y) {
                if (y < 0 || y >= m_rows)
                    continue;
                bool const edgeRow = y == cy - r || y == cy + r;
                for (long x = cx - r; x <= cx + r; x += edgeRow ? 1 : 2 * r) {
                    if (x >= 0 && x < m_columns)
                        for (size_t k : m_cells[static_cast<size_t>(y * m_columns + x)])
                            if (!m_taken[k])
                                Offer(at, k, best, bestDistance);
                    if (r == 0)
                        break;
                }
            }
        }
        return best;
    }

private:
    void Offer(Point2D const& at, size_t k, size_t& best, double& bestDistance) const
    {
        double const d = at.DistanceTo(m_loops[k].pierce);
        if (d < bestDistance || (d == bestDistance && k < best)) {
            bestDistance = d;
            best = k;
        }
    }
    long Column(double x) const
    {
        return std::clamp(static_cast<long>(std::floor((x - m_x0) / m_size)), 0L, m_columns - 1);
    }
    long Row(double y) const { return std::clamp(static_cast<long>(std::floor((y - m_y0) / m_size)), 0L, m_rows - 1); }
    size_t CellOf(Point2D const& p) const { return static_cast<size_t>(Row(p.Y()) * m_columns + Column(p.X())); }

    std::vector<PartTourLoop> const& m_loops;
    std::vector<char> m_taken;
    double m_size = 1, m_x0 = 0, m_y0 = 0;
    long m_columns = 1, m_rows = 1;
    std::vector<std::vector<size_t>> m_cells;
};

} // namespace

double PartTour::Into(Point2D const& from, PartTourStop const& stop)
{
    double best = std::numeric_limits<double>::infinity();
    for (Point2D const& p : stop.entries)
        best = std::min(best, from.DistanceTo(p));
    return best;
}

double PartTour::Length(Point2D const& start, std::vector<PartTourStop> const& stops, std::vector<size_t> const& order)
{
    if (order.empty())
        return 0.0;
    double length = Into(start, stops[order.front()]);
    for (size_t k = 1; k < order.size(); ++k)
        length += Into(stops[order[k - 1]].exit, stops[order[k]]);
    return length;
}

std::vector<size_t> PartTour::Improve(Point2D const&, std::vector<PartTourStop> const& stops,
                                      std::vector<size_t> const& order, Cost const& cost,
                                      std::vector<std::vector<size_t>> const& others)
{
    if (order.size() < 3)
        return order;
    std::vector<std::vector<size_t>> const near = NearStops(stops);
    PairCost const pairs(stops, cost);
    std::vector<size_t> best = order;
    // The move into the first stop is the same for every order.
    double bestLength = pairs.Length(order);
    std::vector<std::vector<size_t>> starts{order, NearestNeighbour(stops, pairs, near, order)};
    for (std::vector<size_t> const& other : others)
        if (other.size() == order.size() && other.front() == order.front())
            starts.push_back(other);
    for (std::vector<size_t>& candidate : starts) {
        Tour tour(pairs, near, std::move(candidate));
        tour.Improve();
        double const length = pairs.Length(tour.Order());
        if (length < bestLength - kGain) {
            bestLength = length;
            best = tour.Order();
        }
    }
    return best;
}

std::vector<size_t> PartTour::NearestLoops(Point2D const& start, std::vector<PartTourLoop> const& loops)
{
    size_t const n = loops.size();
    // For each loop the loops that wait for it, and how many it waits for.
    std::vector<size_t> waitsFor(n, 0);
    std::vector<std::vector<size_t>> waiting(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j : loops[i].after)
            if (j < n && j != i) {
                waiting[j].push_back(i);
                ++waitsFor[i];
            }
    OpenLoops open(start, loops);
    for (size_t i = 0; i < n; ++i)
        if (waitsFor[i] == 0)
            open.Add(i);
    std::vector<size_t> order;
    order.reserve(n);
    Point2D at = start;
    while (order.size() < n) {
        size_t const next = open.Nearest(at);
        if (next == n)
            break; // the rest wait for one another
        open.Take(next);
        order.push_back(next);
        at = loops[next].end;
        for (size_t w : waiting[next])
            if (--waitsFor[w] == 0)
                open.Add(w);
    }
    return order;
}

double PartTour::LoopsLength(Point2D const& start, std::vector<PartTourLoop> const& loops,
                             std::vector<size_t> const& order)
{
    double length = 0;
    Point2D at = start;
    for (size_t k : order) {
        length += at.DistanceTo(loops[k].pierce);
        at = loops[k].end;
    }
    return length;
}

} // namespace Quorvant
