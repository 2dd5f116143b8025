// The overlap removal and the chaining of sub-loops, which find their partners through a grid
// of the pieces' ends, against the plain forms that compare every pair, on seeded soups of
// pieces on a coarse lattice (many shared and nearly shared ends, lines on top of each other
// in either direction (the ones in the same direction
// chained across), ends just inside and outside the 1e-4 reach).
#include "geometrybase/Line2D.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternLoopProcessor.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

using namespace Quorvant;

namespace {

bool Touch(Point2D const& a, Point2D const& b)
{
    return a.IsEqual(b, 1e-4);
}

// Every pair compared.
std::set<int64_t> PlainOverlapped(LoopGeomInfoList const& list)
{
    std::set<int64_t> marked;
    for (size_t a = 0; a < list.size(); ++a)
        for (size_t b = a + 1; b < list.size(); ++b) {
            ILineArc2D const& ca = *list[a]->GetLineArc2D();
            ILineArc2D const& cb = *list[b]->GetLineArc2D();
            if (ca.GetType() != LINE_2D || cb.GetType() != LINE_2D)
                continue;
            if (Touch(ca.GetStartPoint(), cb.GetEndPoint()) && Touch(ca.GetEndPoint(), cb.GetStartPoint())) {
                marked.insert(list[a]->GetID());
                marked.insert(list[b]->GetID());
            }
        }
    return marked;
}

// Every later piece scanned for the last one that joins either end of the chain.
std::vector<std::vector<int64_t>> PlainChains(LoopGeomInfoList list)
{
    std::vector<std::vector<int64_t>> result;
    size_t const n = list.size();
    if (n == 0)
        return result;
    // The sources a piece's start and end refuse: its own, or about a pair of line pieces on
    // top of each other in the same direction those of the neighbours in list order.
    std::map<int64_t, std::pair<int, int>> tags;
    for (LoopGeomInfoPtr const& p : list)
        tags[p->GetID()] = {p->GetIndex(), p->GetIndex()};
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b) {
            ILineArc2D const& ca = *list[a]->GetLineArc2D();
            ILineArc2D const& cb = *list[b]->GetLineArc2D();
            if (ca.GetType() != LINE_2D || cb.GetType() != LINE_2D || !Touch(ca.GetStartPoint(), cb.GetStartPoint()) ||
                !Touch(ca.GetEndPoint(), cb.GetEndPoint()))
                continue;
            tags[list[a]->GetID()] = {list[(a + n - 1) % n]->GetIndex(), list[(b + 1) % n]->GetIndex()};
            tags[list[b]->GetID()] = {list[(b + n - 1) % n]->GetIndex(), list[(a + 1) % n]->GetIndex()};
        }
    auto startTag = [&](LoopGeomInfoPtr const& p) { return tags[p->GetID()].first; };
    auto endTag = [&](LoopGeomInfoPtr const& p) { return tags[p->GetID()].second; };
    std::vector<LoopGeomInfoPtr> chain{list[0]};
    size_t i = 0;
    auto close = [&](bool closed) {
        if (closed) {
            result.emplace_back();
            for (LoopGeomInfoPtr const& p : chain)
                result.back().push_back(p->GetID());
        }
        if (++i >= n)
            return false;
        chain = {list[i]};
        return true;
    };
    for (;;) {
        Point2D const s = chain.front()->GetLineArc2D()->GetStartPoint();
        Point2D const e = chain.back()->GetLineArc2D()->GetEndPoint();
        size_t best = n;
        bool inFront = false;
        for (size_t k = i + 1; k < n; ++k) {
            ILineArc2D const& c = *list[k]->GetLineArc2D();
            if (Touch(c.GetEndPoint(), s) && endTag(list[k]) != startTag(chain.front())) {
                best = k;
                inFront = true;
            } else if (Touch(c.GetStartPoint(), e) && startTag(list[k]) != endTag(chain.back())) {
                best = k;
                inFront = false;
            }
        }
        if (best == n) {
            if (!close(Touch(s, e)))
                break;
            continue;
        }
        if (inFront)
            chain.insert(chain.begin(), list[best]);
        else
            chain.push_back(list[best]);
        std::swap(list[best], list[i + 1]);
        ++i;
        if (chain.front()->GetLineArc2D()->GetStartPoint().IsEqual(chain.back()->GetLineArc2D()->GetEndPoint(), 1e-4) &&
            !close(true))
            break;
    }
    return result;
}

LoopGeomInfoListPtr Soup(unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lattice(0, 5);
    std::uniform_int_distribution<int> jitter(-3, 3);
    std::uniform_int_distribution<int> source(0, 7);
    auto point = [&] {
        // Moved by a multiple of 4e-5: some ends meet within reach, some miss it.
        return Point2D(lattice(rng) + 4e-5 * jitter(rng), lattice(rng) + 4e-5 * jitter(rng));
    };
    LoopGeomInfoListPtr list(new LoopGeomInfoList);
    auto add = [&](Point2D const& a, Point2D const& b) {
        LoopGeomInfoPtr r(new LoopGeomInfo(boost::make_shared<Line2D>(a, b),
                                           boost::make_shared<PatternLoopNode>(IPatternPtr(new LinePattern(a, b)), 1)));
        r->SetIndex(source(rng));
        list->push_back(r);
    };
    // Closed rings of three to five pieces, and loose pieces among them.
    std::uniform_int_distribution<int> corners(3, 5);
    for (int k = 0; k < 20; ++k) {
        std::vector<Point2D> ring;
        for (int c = corners(rng); c > 0; --c)
            ring.push_back(point());
        for (size_t c = 0; c < ring.size(); ++c)
            add(ring[c], ring[(c + 1) % ring.size()]);
    }
    for (int k = 0; k < 40; ++k)
        add(point(), point());
    std::shuffle(list->begin(), list->end(), rng);
    return list;
}

TEST(SubLoopAgreement, OverlapRemovalAndChainingMatchThePlainScans)
{
    size_t removed = 0, chains = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        LoopGeomInfoListPtr const pieces = Soup(seed);
        std::set<int64_t> const marked = PlainOverlapped(*pieces);
        LoopGeomInfoList expected;
        for (LoopGeomInfoPtr const& p : *pieces)
            if (!marked.count(p->GetID()))
                expected.push_back(p);
        PatternLoopProcessor::RemoveOverlappedLines(pieces);
        ASSERT_EQ(*pieces, expected) << "seed " << seed;
        removed += marked.size();

        std::vector<std::vector<int64_t>> const want = PlainChains(*pieces);
        std::vector<std::vector<int64_t>> got;
        for (LoopGeomInfoListPtr const& sub : PatternLoopProcessor::BuildSubLoops(pieces)) {
            got.emplace_back();
            for (LoopGeomInfoPtr const& p : *sub)
                got.back().push_back(p->GetID());
        }
        EXPECT_EQ(got, want) << "seed " << seed;
        chains += want.size();
    }
    EXPECT_GT(removed, 20u);
    EXPECT_GT(chains, 20u);
}

} // namespace
