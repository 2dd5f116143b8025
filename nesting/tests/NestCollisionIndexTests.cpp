// The compaction's grid index over the copies of a sheet, and the copies it notes as changed:
// the separation looks again only at those, so every other copy must find the same
// neighbours, in the same order, as before the moves (the overlap sums add in that order).
// Beside it, the table of the separation's pair weights.
#include "nesting/NestCompactor.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::NestInternal;

namespace {

struct IndexCase {
    const char* name;
    std::uint64_t seed;
    cInt cell;      // cell size of the grid over a 1000 x 400 region
    int copies;
    cInt maxSide;   // boxes of 1 to maxSide on a side
    int movesRound; // moves between two looks
};

IBox IndexRandomBox(std::mt19937_64& rng, cInt maxSide)
{
    // Some boxes reach beyond the region (the grid clamps them to its border cells).
    std::uniform_int_distribution<cInt> px(-50, 1050), py(-50, 450), side(1, maxSide);
    const cInt x = px(rng), y = py(rng);
    return {x, y, x + side(rng), y + side(rng)};
}

class NestCollisionIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(NestCollisionIndex, CopiesNotNotedAsChangedFindTheSameNeighboursInTheSameOrder)
{
    const IndexCase& c = GetParam();
    std::mt19937_64 rng(c.seed);
    const IBox region{0, 0, 1000, 400};
    EngineCollisionIndex index;
    index.Reset(region, c.cell, static_cast<size_t>(c.copies));
    std::vector<IBox> boxes;
    for (int i = 0; i < c.copies; ++i) {
        boxes.push_back(IndexRandomBox(rng, c.maxSide));
        index.Insert(static_cast<size_t>(i), boxes.back());
    }
    index.Track();
    std::vector<std::vector<int>> seen(static_cast<size_t>(c.copies));
    std::vector<int> found;
    std::vector<size_t> moved;
    for (int round = 0; round < 40; ++round) {
        std::set<size_t> changed;
        index.TakeChanged([&](size_t k) { EXPECT_TRUE(changed.insert(k).second) << "noted twice: " << k; });
        if (round == 0) {
            EXPECT_EQ(changed.size(), static_cast<size_t>(c.copies));
        }
        for (size_t k : moved)
            EXPECT_TRUE(changed.count(k)) << "a moved copy not noted: " << k;
        for (size_t k = 0; k < boxes.size(); ++k) {
            index.Query(boxes[k], k, found);
            if (!changed.count(k)) {
                EXPECT_EQ(found, seen[k]) << "copy " << k << " in round " << round;
            }
            // The neighbours by brute force, as a set.
            std::set<int> want;
            for (size_t j = 0; j < boxes.size(); ++j)
                if (j != k && EngineBoxesMeet(boxes[k], boxes[j]))
                    want.insert(static_cast<int>(j));
            EXPECT_EQ(std::set<int>(found.begin(), found.end()), want) << "copy " << k << " in round " << round;
            EXPECT_EQ(found.size(), want.size()) << "a neighbour given twice: copy " << k << " in round " << round;
            seen[k] = found;
        }
        // Moves: to a new box, or out and back in at the same box (which reorders its cells).
        moved.clear();
        for (int m = 0; m < c.movesRound; ++m) {
            const size_t k = static_cast<size_t>(rng() % boxes.size());
            index.Remove(k);
            if (rng() % 3 != 0)
                boxes[k] = IndexRandomBox(rng, c.maxSide);
            index.Insert(k, boxes[k]);
            moved.push_back(k);
        }
    }
}

TEST(NestCollisionIndexReset, EndsTheNotesUntilTrackedAgain)
{
    EngineCollisionIndex index;
    index.Reset({0, 0, 100, 100}, 10, 3);
    index.Insert(0, {0, 0, 20, 20});
    index.Insert(1, {10, 10, 30, 30});
    int noted = 0;
    index.TakeChanged([&](size_t) { ++noted; });
    EXPECT_EQ(noted, 0);
    index.Track();
    index.TakeChanged([&](size_t) { ++noted; });
    EXPECT_EQ(noted, 3);
    index.Reset({0, 0, 100, 100}, 10, 3);
    index.Insert(2, {0, 0, 5, 5});
    index.TakeChanged([&](size_t) { ++noted; });
    EXPECT_EQ(noted, 3);
}

// The index keeps the copies of the last few spans of cells it was asked for: a look-up in
// the same cells must give what a fresh one gives, in the same order, and none may outlive a
// change of the index.
TEST(NestCollisionIndexSpans, LookUpsInTheSameCellsMatchFreshOnesAndFollowEveryChange)
{
    std::mt19937_64 rng(11);
    const size_t n = 60;
    EngineCollisionIndex index;
    index.Reset({0, 0, 1000, 400}, 50, n);
    std::vector<IBox> boxes;
    for (size_t i = 0; i < n; ++i) {
        boxes.push_back(IndexRandomBox(rng, 80));
        index.Insert(i, boxes.back());
    }
    auto meeting = [&](const IBox& b, size_t self) {
        std::set<int> want;
        for (size_t j = 0; j < n; ++j)
            if (j != self && EngineBoxesMeet(b, boxes[j]))
                want.insert(static_cast<int>(j));
        return want;
    };
    std::uniform_int_distribution<cInt> shift(-3, 3);
    std::vector<int> fresh, again;
    for (int round = 0; round < 300; ++round) {
        const size_t k = static_cast<size_t>(rng() % n);
        // A place a few units off the copy's own: mostly the same cells.
        const cInt dx = shift(rng), dy = shift(rng);
        const IBox b{boxes[k].x0 + dx, boxes[k].y0 + dy, boxes[k].x1 + dx, boxes[k].y1 + dy};
        // A walk over cells not kept reads the cells themselves: stopped early it keeps
        // nothing, whole it keeps what a look-up then gives.
        for (size_t j = 1; j <= 5; ++j)
            index.Query(boxes[(k + j) % n], (k + j) % n, fresh);
        std::vector<int> early, whole;
        index.ForEachMeeting(b, k, [&](int c) {
            early.push_back(c);
            return early.size() < 2;
        });
        index.ForEachMeeting(b, k, [&](int c) {
            whole.push_back(c);
            return true;
        });
        index.Query(b, k, again);
        EXPECT_EQ(whole, again) << "round " << round;
        EXPECT_EQ(std::set<int>(whole.begin(), whole.end()), meeting(b, k)) << "round " << round;
        EXPECT_EQ(early, std::vector<int>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(whole.size(), 2))))
            << "round " << round;
        for (size_t j = 1; j <= 5; ++j) // more look-ups than the index keeps spans
            index.Query(boxes[(k + j) % n], (k + j) % n, fresh);
        index.Query(b, k, fresh);
        index.Query(b, k, again);
        EXPECT_EQ(again, fresh) << "round " << round;
        EXPECT_EQ(std::set<int>(again.begin(), again.end()), meeting(b, k)) << "round " << round;
        // The walk over the same copies meets them in the look-up's order, and stops where
        // it is told to.
        std::vector<int> walked;
        index.ForEachMeeting(b, k, [&](int c) {
            walked.push_back(c);
            return true;
        });
        EXPECT_EQ(walked, fresh) << "round " << round;
        const size_t stopAt = fresh.empty() ? 0 : static_cast<size_t>(rng() % fresh.size());
        walked.clear();
        index.ForEachMeeting(b, k, [&](int c) {
            walked.push_back(c);
            return walked.size() <= stopAt;
        });
        EXPECT_EQ(walked, std::vector<int>(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(std::min(fresh.size(), stopAt + 1))))
            << "round " << round;
        // Another copy moved onto the place (or out and back in): the next look-up follows.
        const size_t j = (k + 7) % n;
        index.Remove(j);
        if (round % 2 == 0)
            boxes[j] = {b.x0 + 1, b.y0 + 1, b.x0 + 2, b.y0 + 2};
        index.Insert(j, boxes[j]);
        index.Query(b, k, again);
        EXPECT_EQ(std::set<int>(again.begin(), again.end()), meeting(b, k)) << "round " << round;
    }
}

// The separation's pair weights against a plain map: seeded raises, decays (dropping what
// comes to 1 or below) and clears, the table growing past several sizes.
TEST(NestPairWeights, HoldWhatAPlainMapHoldsThroughRaisesDecaysAndClears)
{
    std::mt19937_64 rng(5);
    EnginePairWeights weights;
    std::map<std::uint64_t, float> want;
    for (int step = 0; step < 4000; ++step) {
        const int what = static_cast<int>(rng() % 100);
        if (what < 70) {
            const std::uint64_t key = (rng() % 40) << 32 | (40 + rng() % 400);
            const float factor = 1.2f + static_cast<float>(rng() % 80) / 100.0f;
            float& w = weights.At(key);
            w = std::min(std::max(w, 1.0f) * factor, 1.0e4f);
            float& m = want.try_emplace(key, 1.0f).first->second;
            m = std::min(std::max(m, 1.0f) * factor, 1.0e4f);
        } else if (what < 98) {
            weights.Decay(0.95f);
            for (auto it = want.begin(); it != want.end();) {
                it->second *= 0.95f;
                it = it->second <= 1.0f ? want.erase(it) : std::next(it);
            }
        } else {
            weights.Clear();
            want.clear();
        }
        ASSERT_EQ(weights.Size(), want.size()) << "step " << step;
        for (int probe = 0; probe < 8; ++probe) {
            const std::uint64_t key = (rng() % 40) << 32 | (40 + rng() % 400);
            const auto it = want.find(key);
            ASSERT_EQ(weights.Get(key), it == want.end() ? 1.0f : it->second) << "step " << step;
        }
        for (const auto& [key, w] : want)
            ASSERT_EQ(weights.Get(key), w) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, NestCollisionIndex,
                         ::testing::Values(IndexCase{"SmallCells", 1, 10, 60, 60, 3},
                                           IndexCase{"CopySizedCells", 2, 50, 80, 60, 5},
                                           IndexCase{"OneCellForAll", 3, 5000, 30, 80, 2},
                                           IndexCase{"ManyMovesARound", 4, 40, 100, 50, 25},
                                           IndexCase{"LargeBoxes", 5, 20, 40, 300, 4}),
                         [](const ::testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.name); });

} // namespace
