/*
 * Records a loop's state in the constructor and, on request, compares the live loop with that
 * record through gtest expectations. The loop and the pattern list are held by pointer and read
 * again at check time, while ids, flags and geometry are copied, so a change made in place shows
 * up. Build it before the operation under test and call the check afterwards.
 */
#pragma once
// Test-only record of everything an operation on a loop may change: the node objects with
// their flags, the pattern objects with their ids and exact geometry, and the pattern list.
// ExpectUnchanged fails when anything differs, bit for bit.
#include "geometrybase/Arc2D.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternList.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quorvant::Testing {

class LoopSnapshot {
public:
    // Without a pattern list only the loop is recorded, and the check then skips the list too. The
    // loop and each node's pattern must not be null, since both are dereferenced here.
    explicit LoopSnapshot(IPatternLoopPtr const& loop, PatternListPtr const& patterns = PatternListPtr())
        : m_loop(loop), m_patterns(patterns)
    {
        for (PatternLoopNodePtr const& n : *loop->GetLoopNodes()) {
            IPatternPtr const p = n->GetPattern();
            m_nodes.push_back(Node{n, n->GetIsFollowPatternLoopDirection(), p, p->GetID(), p->GetBasePoint(),
                                   p->GetBaseVector(), p->GetStartPoint(), p->GetEndPoint()});
        }
        // Only the pointers are copied, so a listed pattern that is on no node of the loop is
        // compared by identity and position, not by geometry.
        if (patterns)
            m_list.assign(patterns->begin(), patterns->end());
    }

    void ExpectUnchanged() const
    {
        PatternLoopNodeList const& nodes = *m_loop->GetLoopNodes();
        // A failed ASSERT leaves the function at once, which keeps the index below inside both
        // vectors.
        ASSERT_EQ(nodes.size(), m_nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            SCOPED_TRACE(i);
            Node const& was = m_nodes[i];
            EXPECT_EQ(nodes[i], was.node);
            EXPECT_EQ(nodes[i]->GetIsFollowPatternLoopDirection(), was.follow);
            IPatternPtr const p = nodes[i]->GetPattern();
            EXPECT_EQ(p, was.pattern);
            EXPECT_EQ(p->GetID(), was.id);
            ExpectExact(p->GetBasePoint(), was.base);
            ExpectExact(p->GetBaseVector(), was.vector);
            ExpectExact(p->GetStartPoint(), was.start);
            ExpectExact(p->GetEndPoint(), was.end);
        }
        if (m_patterns) {
            ASSERT_EQ(m_patterns->size(), m_list.size());
            for (size_t i = 0; i < m_list.size(); ++i)
                EXPECT_EQ((*m_patterns)[i], m_list[i]);
        }
    }

private:
    struct Node {
        PatternLoopNodePtr node;
        int follow;
        IPatternPtr pattern;
        int64_t id;
        Point2D base;
        Vector2D vector;
        Point2D start;
        Point2D end;
    };

    // Plain equality with no tolerance: 0.1 + 0.2 against 0.3 fails.
    static void ExpectExact(DoublePair const& a, DoublePair const& b)
    {
        EXPECT_EQ(a.X(), b.X());
        EXPECT_EQ(a.Y(), b.Y());
    }

    IPatternLoopPtr m_loop;
    PatternListPtr m_patterns;
    std::vector<Node> m_nodes;
    std::vector<IPatternPtr> m_list;
};

} // namespace Quorvant::Testing
