#include "nesting/NestCompactor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Quorvant {


bool NestEngine::Data::Compactor::Run(const EngineSheetState& start, int attempts,
                                      std::chrono::steady_clock::time_point until, EngineSheetState& out)
{
    m_type = &m_d.types[static_cast<size_t>(start.type)];
    m_typeId = start.type;
    Load(start);
    const auto now = std::chrono::steady_clock::now();
    m_giveUp = until == std::chrono::steady_clock::time_point::min()
                   ? std::chrono::steady_clock::time_point::max()
                   : until + (until > now ? until - now : std::chrono::steady_clock::duration::zero());
    std::vector<EngineCompactCopy> feasible = m_copies;
    cInt bestLength = Length(m_copies);
    bool improved = false;
    for (int a = 0; (a < attempts || std::chrono::steady_clock::now() < until) && !m_d.AtLimit(); ++a) {
        // A worker that begins after its round's time (it waited for a core) tries nothing: a
        // shrink that never got to separate does not count as one that failed.
        if (std::chrono::steady_clock::now() > m_giveUp)
            break;
        const double r = rate * std::uniform_real_distribution<double>(0.5, 1.5)(m_rng);
        const cInt target = bestLength - std::max<cInt>(1, static_cast<cInt>(double(bestLength) * r));
        m_copies = feasible;
        // Every other shrink takes the copies beyond the new length to their least crowded
        // places instead of pushing them back against their neighbours.
        m_relocateOutside = ++m_shrinks % 2 == 0;
        // Those shrinks first cut the layout across, so that few copies lie beyond the length.
        if (m_relocateOutside)
            Split(bestLength, bestLength - target);
        // Once shrinks keep failing, the others lay a band along the length again: a shrink
        // that needs rows rearranged is not found by moves of one copy at a time.
        m_band = !m_relocateOutside && m_failed >= 2;
        const auto began = std::chrono::steady_clock::now();
        const bool separated = Shrink(target) && (!m_band || Band(target)) && Separate(target);
        Data::ShrinkCounts& counts = m_d.shrinks[m_band ? 2 : m_relocateOutside ? 1 : 0];
        ++counts.tried;
        counts.separated += separated ? 1 : 0;
        counts.nanos += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - began).count();
        if (!separated) {
            rate = std::max(0.0005, rate * 0.7);
            m_effort = std::min(m_effort * 2, 8);
            ++m_failed;
            continue;
        }
        m_failed = 0;
        rate = std::min(0.05, rate * 1.2);
        m_effort = std::max(1, m_effort / 2);
        feasible = m_copies;
        bestLength = Length(m_copies);
        improved = true;
    }
    if (!improved)
        return false;
    Store(feasible, out);
    return true;
}

bool NestEngine::Data::Compactor::Absorb(const EngineSheetState& sheet, const std::vector<int>& parts,
                                         EngineSheetState& out)
{
    m_type = &m_d.types[static_cast<size_t>(sheet.type)];
    m_typeId = sheet.type;
    m_giveUp = std::chrono::steady_clock::time_point::max();
    Load(sheet);
    const cInt full = FullLength();
    const size_t n = m_copies.size() + parts.size();
    m_index.Reset(m_type->region, std::max<cInt>(1, m_cellSize), n);
    for (size_t i = 0; i < m_copies.size(); ++i)
        m_index.Insert(i, GrownBox(m_copies[i].shape, m_copies[i].x, m_copies[i].y));
    // The new copies each to a free place among the others where one is left, else to its
    // least crowded place.
    m_outside.clear();
    for (int part : parts) {
        const size_t i = m_copies.size();
        // A turn that fits the sheet at all, else the copies do not go onto it.
        int shape = -1;
        IBox w;
        for (int s : m_d.shapeIndex[static_cast<size_t>(part)])
            if (shape < 0 && !(w = Window(s, full)).Empty())
                shape = s;
        if (shape < 0)
            return false;
        m_copies.push_back({part, shape, w.x0, w.y0});
        m_index.Insert(i, GrownBox(shape, w.x0, w.y0));
        m_outside.push_back(i);
    }
    Reinsert(full);
    m_outside.clear();
    const bool relocate = m_relocateOutside;
    m_relocateOutside = false;
    m_band = false;
    const bool separated = Separate(full);
    m_relocateOutside = relocate;
    if (!separated)
        return false;
    Store(m_copies, out);
    return true;
}

void NestEngine::Data::Compactor::Store(const std::vector<EngineCompactCopy>& copies, EngineSheetState& out) const
{
    out = EngineSheetState();
    out.type = m_typeId;
    for (const EngineCompactCopy& c : copies)
        out.placed.push_back({c.shape, c.x, c.y});
    out.extent = Length(copies);
}

cInt NestEngine::Data::Compactor::FullLength() const
{
    const IBox& g = m_type->region;
    return m_d.settings.direction == NestAxis::X ? g.x1 - g.x0 : g.y1 - g.y0;
}

EngineCompactCopy NestEngine::Data::Compactor::LeastCrowded(size_t i, cInt length, int samples)
{
    const EngineCompactCopy& c = m_copies[i];
    EngineCompactCopy best{c.part, -1, 0, 0};
    double least = std::numeric_limits<double>::infinity();
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int s : m_d.shapeIndex[static_cast<size_t>(c.part)]) {
        const IBox w = Window(s, length);
        if (w.Empty())
            continue;
        for (int k = 0; k < samples; ++k) {
            const cInt x = w.x0 + static_cast<cInt>(u(m_rng) * double(w.x1 - w.x0));
            const cInt y = w.y0 + static_cast<cInt>(u(m_rng) * double(w.y1 - w.y0));
            const double p = Penetration(i, s, x, y, true, least);
            if (p < least) {
                least = p;
                best = {c.part, s, x, y};
                if (p <= 0)
                    return best;
            }
        }
    }
    return best;
}

void NestEngine::Data::Compactor::Load(const EngineSheetState& s)
{
    m_copies.clear();
    cInt size = 0;
    for (const EnginePlaced& p : s.placed) {
        const EngineShape& sh = m_d.shapes[static_cast<size_t>(p.shape)];
        m_copies.push_back({sh.part, p.shape, p.x, p.y});
        size += std::max(sh.box.x1 - sh.box.x0, sh.box.y1 - sh.box.y0);
    }
    m_cellSize = m_copies.empty() ? 1 : size / static_cast<cInt>(m_copies.size());
    m_weights.Clear();
}

cInt NestEngine::Data::Compactor::Length(const std::vector<EngineCompactCopy>& copies) const
{
    cInt length = 0;
    for (const EngineCompactCopy& c : copies) {
        const EngineShape& sh = m_d.shapes[static_cast<size_t>(c.shape)];
        IBox b{sh.rawBox.x0 + c.x, sh.rawBox.y0 + c.y, sh.rawBox.x1 + c.x, sh.rawBox.y1 + c.y};
        cInt far = 0;
        m_d.Key(*m_type, b, far);
        length = std::max(length, far);
    }
    return length;
}

IBox NestEngine::Data::Compactor::Window(int shapeId, cInt length) const
{
    const IBox& sb = m_d.shapes[static_cast<size_t>(shapeId)].rawBox;
    const IBox& g = m_type->region;
    IBox w{g.x0 - sb.x0, g.y0 - sb.y0, g.x1 - sb.x1, g.y1 - sb.y1};
    const NestCorner c = m_d.settings.startCorner;
    const bool left = c == NestCorner::LeftBottom || c == NestCorner::LeftTop;
    const bool bottom = c == NestCorner::LeftBottom || c == NestCorner::RightBottom;
    if (m_d.settings.direction == NestAxis::X) {
        if (left)
            w.x1 = std::min(w.x1, g.x0 + length - sb.x1);
        else
            w.x0 = std::max(w.x0, g.x1 - length - sb.x0);
    } else {
        if (bottom)
            w.y1 = std::min(w.y1, g.y0 + length - sb.y1);
        else
            w.y0 = std::max(w.y0, g.y1 - length - sb.y0);
    }
    return w;
}

void NestEngine::Data::Compactor::Split(cInt length, cInt by)
{
    // The split at a random distance from the start edge, the copies whose centre lies beyond
    // it moved toward the start edge by the shrink.
    const bool alongX = m_d.settings.direction == NestAxis::X;
    const bool fromLow = FromLow();
    const cInt at = static_cast<cInt>(std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) * double(length));
    for (EngineCompactCopy& c : m_copies) {
        if (FromStart(c) <= at)
            continue;
        cInt& v = alongX ? c.x : c.y;
        v += fromLow ? -by : by;
    }
}

bool NestEngine::Data::Compactor::FromLow() const
{
    const NestCorner corner = m_d.settings.startCorner;
    return m_d.settings.direction == NestAxis::X ? (corner == NestCorner::LeftBottom || corner == NestCorner::LeftTop)
                                                 : (corner == NestCorner::LeftBottom || corner == NestCorner::RightBottom);
}

cInt NestEngine::Data::Compactor::FromStart(const EngineCompactCopy& c) const
{
    const IBox& g = m_type->region;
    const IBox& b = m_d.shapes[static_cast<size_t>(c.shape)].rawBox;
    if (m_d.settings.direction == NestAxis::X) {
        const cInt centre = c.x + (b.x0 + b.x1) / 2;
        return FromLow() ? centre - g.x0 : g.x1 - centre;
    }
    const cInt centre = c.y + (b.y0 + b.y1) / 2;
    return FromLow() ? centre - g.y0 : g.y1 - centre;
}

bool NestEngine::Data::Compactor::Shrink(cInt length)
{
    m_outside.clear();
    for (size_t i = 0; i < m_copies.size(); ++i) {
        EngineCompactCopy& c = m_copies[i];
        IBox w = Window(c.shape, length);
        if (c.x < w.x0 || c.x > w.x1 || c.y < w.y0 || c.y > w.y1)
            m_outside.push_back(i);
        if (w.Empty()) {
            bool found = false;
            for (int s : m_d.shapeIndex[static_cast<size_t>(c.part)])
                if (!(w = Window(s, length)).Empty()) {
                    c.shape = s;
                    found = true;
                    break;
                }
            if (!found)
                return false;
        }
        c.x = std::clamp(c.x, w.x0, w.x1);
        c.y = std::clamp(c.y, w.y0, w.y1);
    }
    return true;
}

bool NestEngine::Data::Compactor::Band(cInt length)
{
    // A band along the whole length, half to one and a half of the copies' mean size wide
    // across it, where the layout leaves the most free area among a few drawn (or a region at
    // the far end, below): the copies whose centre lies in it join those the shrink left
    // beyond the length, to be laid again in orders of their own.
    const IBox& g = m_type->region;
    const bool alongX = m_d.settings.direction == NestAxis::X;
    const cInt across0 = alongX ? g.y0 : g.x0, across1 = alongX ? g.y1 : g.x1;
    std::uniform_real_distribution<double> u(0.0, 1.0);
    auto centre = [&](const EngineCompactCopy& c) {
        const IBox& b = m_d.shapes[static_cast<size_t>(c.shape)].rawBox;
        return alongX ? c.y + (b.y0 + b.y1) / 2 : c.x + (b.x0 + b.x1) / 2;
    };
    // Every other time a region at the far end instead: from a place drawn along the length
    // (two fifths to seventeen twentieths of it) to its end, over three tenths to four fifths
    // of the width across. Its copies are laid again together, so that rows whose lengths add
    // up beyond the new length can give and take copies, which moves of one copy at a time
    // (each making its new place overlap) do not reach.
    if (farEndRegions && m_rng() % 2 == 0) {
        std::vector<char> taken(m_copies.size(), 0);
        for (size_t i : m_outside)
            taken[i] = 1;
        const cInt at = static_cast<cInt>(double(length) * (0.4 + 0.45 * u(m_rng)));
        const cInt wide = static_cast<cInt>(double(across1 - across0) * (0.3 + 0.5 * u(m_rng)));
        const cInt lo = across0 + static_cast<cInt>(u(m_rng) * double(across1 - across0 - wide));
        for (size_t i = 0; i < m_copies.size(); ++i) {
            const cInt v = centre(m_copies[i]);
            if (!taken[i] && FromStart(m_copies[i]) > at && v >= lo && v < lo + wide) {
                taken[i] = 1;
                m_outside.push_back(i);
            }
        }
        return !m_outside.empty();
    }
    const cInt width = std::min<cInt>(across1 - across0,
                                      std::max<cInt>(1, static_cast<cInt>(double(m_cellSize) * (0.5 + u(m_rng)))));
    cInt from = across0;
    double mostFree = -std::numeric_limits<double>::infinity();
    for (int k = 0; k < 4; ++k) {
        const cInt at = across0 + static_cast<cInt>(u(m_rng) * double(across1 - across0 - width));
        // The copies' area in the band, each by the share of its box inside it.
        double used = 0.0;
        for (const EngineCompactCopy& c : m_copies) {
            const IBox& b = m_d.shapes[static_cast<size_t>(c.shape)].rawBox;
            const cInt lo = alongX ? c.y + b.y0 : c.x + b.x0, hi = alongX ? c.y + b.y1 : c.x + b.x1;
            const cInt in = std::min(hi, at + width) - std::max(lo, at);
            if (in > 0 && hi > lo)
                used += m_d.partArea[static_cast<size_t>(c.part)] * double(in) / double(hi - lo);
        }
        const double free = double(width) / m_d.scale * double(length) / m_d.scale - used;
        if (free > mostFree) {
            mostFree = free;
            from = at;
        }
    }
    std::vector<char> taken(m_copies.size(), 0);
    for (size_t i : m_outside)
        taken[i] = 1;
    for (size_t i = 0; i < m_copies.size(); ++i) {
        const cInt v = centre(m_copies[i]);
        if (!taken[i] && v >= from && v < from + width) {
            taken[i] = 1;
            m_outside.push_back(i);
        }
    }
    return !m_outside.empty();
}

const NfpCache::Entry* NestEngine::Data::Compactor::SharedPair(int fixed, int moving) const
{
    return m_d.cache.Get(fixed, m_d.shapes[static_cast<size_t>(fixed)].paths, moving,
                         m_d.shapes[static_cast<size_t>(moving)].paths);
}

const NfpCache::Entry* NestEngine::Data::Compactor::Obstacles(int moving)
{
    if (m_obstacleType != m_typeId) {
        m_obstacles.assign(m_d.shapes.size(), nullptr);
        m_obstacleType = m_typeId;
    }
    const NfpCache::Entry*& slot = m_obstacles[static_cast<size_t>(moving)];
    if (!slot)
        slot = m_d.cache.Obstacle(m_typeId, m_type->obstacles, moving, m_d.shapes[static_cast<size_t>(moving)].raw);
    return slot;
}

double NestEngine::Data::Compactor::Penetration(size_t i, int s, cInt x, cInt y, bool weighted, double bound)
{
    // At the limit (the time is up or the stop was asked) the attempt is dropped: no place
    // is better than where the copy lies, and no no-fit polygon of a new pair is computed.
    if (m_d.AtLimit())
        return std::numeric_limits<double>::infinity();
    double sum = 0.0;
    if (!m_type->obstacles.empty()) {
        const NfpCache::Entry* e = Obstacles(s);
        if (!e)
            return std::numeric_limits<double>::infinity();
        sum += 4.0 * NfpDepth(*e, x, y);
        if (sum >= bound)
            return sum;
    }
    // The neighbours as the index meets them, the sum ended as soon as it reaches the bound
    // (or a polygon is missing at the limit).
    bool missing = false;
    // The walk over the neighbours inlined into both of the index's loops, the moving shape's
    // row of polygons looked up once.
    const NfpCache::Entry** row = PairRow(s);
    m_index.ForEachMeeting(GrownBox(s, x, y), i, [&](int k) __attribute__((always_inline)) {
        const EngineCompactCopy& o = m_copies[static_cast<size_t>(k)];
        const NfpCache::Entry* e = Pair(row, o.shape, s);
        if (!e) {
            missing = true;
            return false;
        }
        // The weights are at least 1: a depth known to reach what is left to the bound ends
        // the sum without the exact depth (but where rounding keeps the sum below it).
        const double left = bound - sum;
        double depth = NfpDepth(*e, x - o.x, y - o.y, left);
        if (depth > 0) {
            const double w = weighted ? Weight(i, static_cast<size_t>(k)) * SizeFactor(i, static_cast<size_t>(k)) : 1.0f;
            double next = sum + depth * w;
            if (next < bound && depth >= left)
                next = sum + NfpDepth(*e, x - o.x, y - o.y) * w;
            sum = next;
            if (sum >= bound)
                return false;
        }
        return true;
    });
    return missing ? std::numeric_limits<double>::infinity() : sum;
}

bool NestEngine::Data::Compactor::RaiseWeights(const std::vector<size_t>& colliding)
{
    m_weights.Decay(0.95f);
    struct Hit {
        std::uint64_t key;
        double depth;
    };
    std::vector<Hit> hits;
    double deepest = 0.0;
    std::vector<char> overlapping(m_copies.size(), 0);
    for (size_t i : colliding)
        overlapping[i] = 1;
    for (size_t i : colliding) {
        const EngineCompactCopy& c = m_copies[i];
        m_index.Query(GrownBox(c.shape, c.x, c.y), i, m_near);
        for (int k : m_near) {
            if (static_cast<size_t>(k) < i && overlapping[static_cast<size_t>(k)])
                continue; // the pair is met from its lower copy
            const EngineCompactCopy& o = m_copies[static_cast<size_t>(k)];
            const NfpCache::Entry* e = Pair(o.shape, c.shape);
            if (!e)
                return false;
            const double depth = NfpDepth(*e, c.x - o.x, c.y - o.y);
            if (depth <= 0)
                continue;
            hits.push_back({PairKey(i, static_cast<size_t>(k)), depth});
            deepest = std::max(deepest, depth);
        }
    }
    for (const Hit& h : hits) {
        float& w = m_weights.At(h.key);
        w = std::min(std::max(w, 1.0f) * static_cast<float>(1.2 + 0.8 * h.depth / deepest), 1.0e4f);
    }
    return true;
}

bool NestEngine::Data::Compactor::Separate(cInt length)
{
    const size_t n = m_copies.size();
    m_index.Reset(m_type->region, std::max<cInt>(1, m_cellSize), n);
    for (size_t i = 0; i < n; ++i)
        m_index.Insert(i, GrownBox(m_copies[i].shape, m_copies[i].x, m_copies[i].y));
    m_weights.Clear();
    if ((m_relocateOutside || m_band) && !m_outside.empty())
        Reinsert(length, m_band ? 8 : 1);
    m_outside.clear();
    // Rounds of moves of the overlapping copies under weights that keep growing on the pairs
    // that stay in overlap. A strike ends after rounds without a lower overlap than the least
    // seen; the layout then goes back to that least overlapping one (the weights kept), and
    // the separation gives up after strikes in a row that found none lower, or between strikes
    // once its round has gone on for twice its length.
    const int patience = 25 * m_effort;
    constexpr int strikesAllowed = 3;
    // Each copy's own overlap (unweighted) is kept from round to round and looked at again
    // only for the copies the index notes as changed: those a move took out or put in and
    // those sharing a cell with them; the others find the same neighbours in the same order.
    std::vector<double> own(n, 0.0);
    m_index.Track();
    std::vector<EngineCompactCopy> least = m_copies;
    double leastTotal = std::numeric_limits<double>::infinity();
    int strikes = 0;
    while (strikes < strikesAllowed && !m_d.AtLimit() && std::chrono::steady_clock::now() <= m_giveUp) {
        const double atStart = leastTotal;
        for (int stale = 0; stale < patience;) {
            m_index.TakeChanged([&](size_t i) {
                own[i] = Penetration(i, m_copies[i].shape, m_copies[i].x, m_copies[i].y, false);
            });
            std::vector<size_t> colliding;
            double total = 0.0;
            for (size_t i = 0; i < n; ++i) {
                if (own[i] > 0) {
                    colliding.push_back(i);
                    total += own[i];
                }
            }
            if (m_d.AtLimit())
                return false;
            if (colliding.empty())
                return true;
            if (total < leastTotal * 0.999) {
                leastTotal = total;
                least = m_copies;
                stale = 0;
            } else {
                ++stale;
            }
            if (!RaiseWeights(colliding))
                return false;
            // The copy that overlaps most: to its least crowded place over the whole length,
            // or exchanged with a copy of another kind, where that lowers the overlap.
            const size_t worst = *std::max_element(colliding.begin(), colliding.end(),
                                                   [&](size_t a, size_t b) { return own[a] < own[b]; });
            Relocate(worst, length);
            Exchange(worst, length);
            std::shuffle(colliding.begin(), colliding.end(), m_rng);
            for (size_t i : colliding) {
                if (m_d.AtLimit())
                    return false;
                Move(i, length);
            }
        }
        strikes = leastTotal < atStart * 0.999 ? 0 : strikes + 1;
        m_copies = least;
        m_index.Reset(m_type->region, std::max<cInt>(1, m_cellSize), n);
        for (size_t i = 0; i < n; ++i)
            m_index.Insert(i, GrownBox(m_copies[i].shape, m_copies[i].x, m_copies[i].y));
        m_index.Track();
    }
    overlapLeft = leastTotal;
    return false;
}

void NestEngine::Data::Compactor::Move(size_t i, cInt length)
{
    EngineCompactCopy& c = m_copies[i];
    double best = Penetration(i, c.shape, c.x, c.y, true);
    if (best <= 0)
        return;
    EngineCompactCopy chosen = c;
    const std::vector<int>& turns = m_d.shapeIndex[static_cast<size_t>(c.part)];
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::normal_distribution<double> g(0.0, 1.0);
    for (int s : turns) {
        const IBox w = Window(s, length);
        if (w.Empty())
            continue;
        const IBox& sb = m_d.shapes[static_cast<size_t>(s)].box;
        const double size = double(std::max(sb.x1 - sb.x0, sb.y1 - sb.y0));
        const int samples = s == c.shape ? 48 : 16;
        for (int k = 0; k < samples; ++k) {
            cInt x, y;
            if (k % 3 == 0) {
                x = w.x0 + static_cast<cInt>(u(m_rng) * double(w.x1 - w.x0));
                y = w.y0 + static_cast<cInt>(u(m_rng) * double(w.y1 - w.y0));
            } else {
                const double sigma = size * (k % 3 == 1 ? 0.3 : 0.05);
                x = std::clamp(c.x + static_cast<cInt>(g(m_rng) * sigma), w.x0, w.x1);
                y = std::clamp(c.y + static_cast<cInt>(g(m_rng) * sigma), w.y0, w.y1);
            }
            const double p = Penetration(i, s, x, y, true, best);
            if (p < best) {
                best = p;
                chosen = {c.part, s, x, y};
                if (p <= 0)
                    break;
            }
        }
        if (best <= 0)
            break;
    }
    // Coordinate steps from the best sample, halved down to a fine step.
    const IBox w = Window(chosen.shape, length);
    const IBox& sb = m_d.shapes[static_cast<size_t>(chosen.shape)].box;
    cInt step = std::max<cInt>(1, std::max(sb.x1 - sb.x0, sb.y1 - sb.y0) / 8);
    const cInt fine = std::max<cInt>(1, step / 2048);
    // The places looked at and not taken at this step stay out of reach for the rest of the
    // move (the best only falls, and nothing else changes meanwhile): the way back after a
    // step, the places around the new one that were around the old one, the places that the
    // window's edges fold onto each other.
    // The places are counted by a hash of 64 values too: most places asked about have a
    // count of 0 and need no look through the list.
    struct Tried {
        cInt x, y;
    };
    std::array<Tried, 32> tried;
    std::array<std::uint8_t, 64> triedHash{};
    size_t triedCount = 0, triedNext = 0;
    auto hashOf = [](cInt x, cInt y) {
        return static_cast<size_t>(((std::uint64_t(x) * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full)) >> 58);
    };
    auto seen = [&](cInt x, cInt y) {
        if (triedHash[hashOf(x, y)] == 0)
            return false;
        for (size_t t = 0; t < triedCount; ++t)
            if (tried[t].x == x && tried[t].y == y)
                return true;
        return false;
    };
    Tried from{chosen.x, chosen.y};
    while (best > 0 && step >= fine) {
        bool moved = false;
        static constexpr int dirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
        for (const auto& dv : dirs) {
            const cInt x = std::clamp(chosen.x + dv[0] * step, w.x0, w.x1);
            const cInt y = std::clamp(chosen.y + dv[1] * step, w.y0, w.y1);
            if ((x == chosen.x && y == chosen.y) || (x == from.x && y == from.y) || seen(x, y))
                continue;
            const double p = Penetration(i, chosen.shape, x, y, true, best);
            if (p < best) {
                best = p;
                from = {chosen.x, chosen.y};
                chosen.x = x;
                chosen.y = y;
                moved = true;
                break;
            }
            if (triedCount == tried.size())
                --triedHash[hashOf(tried[triedNext].x, tried[triedNext].y)];
            tried[triedNext] = {x, y};
            ++triedHash[hashOf(x, y)];
            triedNext = (triedNext + 1) % tried.size();
            triedCount = std::max(triedCount, triedNext == 0 ? tried.size() : triedNext);
        }
        if (!moved)
            step /= 2;
    }
    if (best > 0)
        Snap(i, length, chosen, best);
    m_index.Remove(i);
    c = chosen;
    m_index.Insert(i, GrownBox(c.shape, c.x, c.y));
}

namespace {

// The point of the rings' boundary nearest (px, py), and its squared distance (infinite
// where the rings have no edge).
double NearestOnRings(const Paths& rings, double px, double py, double& qx, double& qy)
{
    double best = std::numeric_limits<double>::infinity();
    for (const Path& ring : rings)
        for (size_t a = 0, b = ring.size() - 1; a < ring.size(); b = a++) {
            const double ax = double(ring[b].X), ay = double(ring[b].Y);
            const double dx = double(ring[a].X) - ax, dy = double(ring[a].Y) - ay;
            const double l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0, 1.0) : 0.0;
            const double x = ax + t * dx, y = ay + t * dy;
            const double d2 = (x - px) * (x - px) + (y - py) * (y - py);
            if (d2 < best) {
                best = d2;
                qx = x;
                qy = y;
            }
        }
    return best;
}

} // namespace

void NestEngine::Data::Compactor::Snap(size_t i, cInt length, EngineCompactCopy& chosen, double& best)
{
    struct Inside {
        const NfpCache::Entry* nfp;
        cInt ox, oy; // the polygon's origin on the sheet
        double depth;
    };
    std::vector<Inside> inside;
    for (int round = 0; round < 6 && best > 0 && !m_d.AtLimit(); ++round) {
        const int s = chosen.shape;
        const IBox w = Window(s, length);
        inside.clear();
        if (!m_type->obstacles.empty())
            if (const NfpCache::Entry* e = Obstacles(s))
                if (const double d = NfpDepth(*e, chosen.x, chosen.y); d > 0)
                    inside.push_back({e, 0, 0, d});
        m_index.Query(GrownBox(s, chosen.x, chosen.y), i, m_near);
        for (int k : m_near) {
            const EngineCompactCopy& o = m_copies[static_cast<size_t>(k)];
            const NfpCache::Entry* e = Pair(o.shape, s);
            if (!e)
                return;
            if (const double d = NfpDepth(*e, chosen.x - o.x, chosen.y - o.y); d > 0)
                inside.push_back({e, o.x, o.y, d});
        }
        if (inside.empty())
            return;
        // The deepest few, each pushed out of by two units past its boundary.
        std::sort(inside.begin(), inside.end(), [](const Inside& a, const Inside& b) { return a.depth > b.depth; });
        inside.resize(std::min<size_t>(inside.size(), 4));
        EngineCompactCopy next = chosen;
        double least = best;
        for (const Inside& in : inside) {
            const double px = double(chosen.x - in.ox), py = double(chosen.y - in.oy);
            double qx = 0, qy = 0;
            const double d2 = NearestOnRings(in.nfp->paths, px, py, qx, qy);
            if (!(d2 < std::numeric_limits<double>::infinity()))
                continue;
            const double d = std::sqrt(d2);
            const double ux = d > 0 ? (qx - px) / d : 0.0, uy = d > 0 ? (qy - py) / d : 0.0;
            const cInt x = std::clamp(in.ox + static_cast<cInt>(std::llround(qx + 2.0 * ux)), w.x0, w.x1);
            const cInt y = std::clamp(in.oy + static_cast<cInt>(std::llround(qy + 2.0 * uy)), w.y0, w.y1);
            if (x == chosen.x && y == chosen.y)
                continue;
            const double p = Penetration(i, s, x, y, true, least);
            if (p < least) {
                least = p;
                next = {chosen.part, s, x, y};
            }
        }
        if (!(least < best))
            return;
        best = least;
        chosen = next;
    }
}

void NestEngine::Data::Compactor::Put(size_t i, const EngineCompactCopy& at)
{
    m_index.Remove(i);
    m_copies[i] = at;
    m_index.Insert(i, GrownBox(at.shape, at.x, at.y));
}

void NestEngine::Data::Compactor::Relocate(size_t i, cInt length)
{
    const EngineCompactCopy c = m_copies[i];
    const double now = Penetration(i, c.shape, c.x, c.y, true);
    if (now <= 0)
        return;
    const EngineCompactCopy at = LeastCrowded(i, length, 24);
    if (at.shape >= 0 && Penetration(i, at.shape, at.x, at.y, true) < now * 0.999)
        Put(i, at);
}

void NestEngine::Data::Compactor::Exchange(size_t i, cInt length)
{
    const size_t n = m_copies.size();
    // A partner of another kind, drawn among all copies.
    size_t j = n;
    for (int tries = 0; tries < 8 && j == n && n > 1; ++tries) {
        const size_t k = static_cast<size_t>(m_rng() % n);
        if (m_copies[k].part != m_copies[i].part)
            j = k;
    }
    if (j == n)
        return;
    const EngineCompactCopy ci = m_copies[i], cj = m_copies[j];
    const double before = Penetration(i, ci.shape, ci.x, ci.y, true) + Penetration(j, cj.shape, cj.x, cj.y, true);
    // Copy k in the turn of its part that overlaps least, its box centred on the spot's.
    auto centred = [&](size_t k, const EngineCompactCopy& spot) {
        const IBox& b = m_d.shapes[static_cast<size_t>(spot.shape)].rawBox;
        const cInt cx = spot.x + (b.x0 + b.x1) / 2, cy = spot.y + (b.y0 + b.y1) / 2;
        const int part = m_copies[k].part;
        EngineCompactCopy best{part, -1, 0, 0};
        double least = std::numeric_limits<double>::infinity();
        for (int s : m_d.shapeIndex[static_cast<size_t>(part)]) {
            const IBox w = Window(s, length);
            if (w.Empty())
                continue;
            const IBox& sb = m_d.shapes[static_cast<size_t>(s)].rawBox;
            const cInt x = std::clamp(cx - (sb.x0 + sb.x1) / 2, w.x0, w.x1);
            const cInt y = std::clamp(cy - (sb.y0 + sb.y1) / 2, w.y0, w.y1);
            const double p = Penetration(k, s, x, y, true, least);
            if (p < least) {
                least = p;
                best = {part, s, x, y};
            }
        }
        return best;
    };
    // j first with i out of the index, then i against j at its new place.
    m_index.Remove(i);
    const EngineCompactCopy nj = centred(j, ci);
    m_index.Insert(i, GrownBox(ci.shape, ci.x, ci.y));
    if (nj.shape < 0)
        return;
    Put(j, nj);
    m_index.Remove(i);
    const EngineCompactCopy ni = centred(i, cj);
    m_index.Insert(i, GrownBox(ci.shape, ci.x, ci.y));
    if (ni.shape >= 0) {
        Put(i, ni);
        if (Penetration(i, ni.shape, ni.x, ni.y, true) + Penetration(j, nj.shape, nj.x, nj.y, true) < before * 0.999)
            return;
        Put(i, ci);
    }
    Put(j, cj);
}

void NestEngine::Data::Compactor::Reinsert(cInt length, int attempts)
{
    // The others as they lie, the copies beyond the length taken out.
    std::vector<char> outside(m_copies.size(), 0);
    for (size_t i : m_outside)
        outside[i] = 1;
    EngineSheetState rest;
    rest.type = m_typeId;
    rest.extent = length; // every free place within the length scores alike but for its corner
    for (size_t i = 0; i < m_copies.size(); ++i)
        if (!outside[i])
            rest.placed.push_back({m_copies[i].shape, m_copies[i].x, m_copies[i].y});
    // The first order is the largest first; every further one weighs each area by a random
    // factor of 0.5 to 1.5. The order that leaves the least area without a free place is
    // kept (the first that places them all).
    std::vector<size_t> order = m_outside;
    std::vector<EnginePlaced> best;
    double bestLeft = std::numeric_limits<double>::infinity();
    std::vector<size_t> bestOrder;
    for (int a = 0; a < attempts && bestLeft > 0; ++a) {
        std::vector<double> weight(m_copies.size(), 0.0);
        std::uniform_real_distribution<double> f(0.5, 1.5);
        for (size_t i : order)
            weight[i] = m_d.partArea[static_cast<size_t>(m_copies[i].part)] * (a == 0 ? 1.0 : f(m_rng));
        std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return weight[x] > weight[y]; });
        EngineSheetState laid = rest;
        std::vector<EnginePlaced> at(m_copies.size(), EnginePlaced{-1, 0, 0});
        double left = 0.0;
        for (size_t i : order) {
            if (m_d.AtLimit())
                return; // the separation that follows gives the attempt up
            at[i] = FreePlace(laid, m_copies[i].part, length);
            if (at[i].shape >= 0)
                laid.placed.push_back(at[i]);
            else
                left += m_d.partArea[static_cast<size_t>(m_copies[i].part)];
        }
        if (left < bestLeft) {
            bestLeft = left;
            best = std::move(at);
            bestOrder = order;
        }
    }
    // The ones without a free place to their least crowded places, in the same order.
    for (size_t i : bestOrder) {
        if (best[i].shape >= 0) {
            Put(i, {m_copies[i].part, best[i].shape, best[i].x, best[i].y});
            continue;
        }
        const EngineCompactCopy at = LeastCrowded(i, length, 32);
        if (at.shape >= 0)
            Put(i, at);
    }
}

EnginePlaced NestEngine::Data::Compactor::FreePlace(EngineSheetState& laid, int part, cInt length) const
{
    EnginePlaced chosen{-1, 0, 0};
    double least = std::numeric_limits<double>::infinity();
    for (int s : m_d.shapeIndex[static_cast<size_t>(part)]) {
        EnginePlaced at;
        double score = 0;
        if (!m_d.Place(laid, s, at, score) || score >= least)
            continue;
        const EngineShape& sh = m_d.shapes[static_cast<size_t>(s)];
        const IBox b{sh.rawBox.x0 + at.x, sh.rawBox.y0 + at.y, sh.rawBox.x1 + at.x, sh.rawBox.y1 + at.y};
        cInt far = 0;
        m_d.Key(*m_type, b, far);
        if (far > length)
            continue;
        least = score;
        chosen = at;
    }
    return chosen;
}

} // namespace Quorvant
