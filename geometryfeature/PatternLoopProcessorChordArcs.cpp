// Arc recognition from equal chords: stretches of nodes whose two-node chords agree in length
// and turn alike, as the sides of a regular polygon do, become one arc.
#include "geometryfeature/PatternLoopProcessor.h"

#include "geometryfeature/LoopFitForms.h"
#include "geometryfeature/PatternList.h"
#include "utility/MathEx.h"

namespace Quorvant {

using namespace LoopFit;

namespace {

using F = NodeForm;

struct Chord {
    double length;
    Vector2D vector;
};

Chord ChordBetween(Point2D const& from, Point2D const& to)
{
    Vector2D const v(from, to);
    return Chord{v.Length(), v};
}

// The line through pt perpendicular to dir, reaching far enough each side to act as infinite.
Line2D Perpendicular(Point2D const& pt, Vector2D const& dir)
{
    Vector2D const side = dir.Orthogonal() * kHuge;
    return Line2D(pt + side * -1.0, pt + side);
}

class ChordScan {
public:
    ChordScan(PatternLoopNodeList& nodes, double angleTol, double lengthTol, PatternList& removed,
              PatternList& created)
        : m_nodes(nodes), m_angleTol(angleTol), m_lengthTol(lengthTol), m_removed(removed), m_created(created)
    {
    }

    void Run()
    {
        size_t j = 0;
        if (!SearchFrom(0, j))
            return;
        while (j + 1 < m_nodes.size()) {
            Chord const c = ChordBetween(F::Start(m_nodes[j]), F::End(m_nodes[j + 1]));
            switch (m_state) {
            case State::Candidate:
                if (LengthPasses(c.length) && TurnPasses(m_v2.AngleTo(c.vector))) {
                    Remove(j - 1); // node j - 1, then node j in its place
                    Remove(j - 1);
                    m_w = c.vector;
                    m_state = State::Arc;
                    j -= 1; // the node that followed j
                } else {
                    m_state = State::Searching;
                    j += 1;
                }
                break;
            case State::Arc:
                if (LengthPasses(c.length) && TurnPasses(m_w.AngleTo(c.vector))) {
                    Remove(j);
                    m_w = c.vector;
                } else {
                    Close(j);
                    m_state = State::Searching;
                }
                break;
            case State::Searching:
                if (j + 2 >= m_nodes.size())
                    return;
                if (!StartsAt(j))
                    j += 1;
                else
                    j += 2;
                break;
            }
        }
        if (m_state == State::Arc)
            Close(j);
    }

private:
    enum class State { Searching, Candidate, Arc };

    // Step 1: the first node k from which a candidate starts; j then names node k + 2.
    bool SearchFrom(size_t k, size_t& j)
    {
        for (; k + 2 < m_nodes.size(); ++k)
            if (StartsAt(k)) {
                j = k + 2;
                return true;
            }
        return false;
    }

    // A candidate at node k: the chord over k and k+1 and the one over k+1 and k+2 agree in
    // length.
    bool StartsAt(size_t k)
    {
        Chord const first = ChordBetween(F::Start(m_nodes[k]), F::End(m_nodes[k + 1]));
        Chord const second = ChordBetween(F::End(m_nodes[k]), F::End(m_nodes[k + 2]));
        if (!(m_lengthTol > std::fabs(first.length - second.length) / first.length))
            return false;
        m_p0 = F::End(m_nodes[k]);
        m_c1 = first.length;
        m_v1 = first.vector;
        m_v2 = second.vector;
        m_a1 = m_v1.AngleTo(m_v2);
        m_state = State::Candidate;
        return true;
    }

    bool LengthPasses(double c) const { return m_lengthTol > std::fabs(c - m_c1) / m_c1; }
    bool TurnPasses(double a2) const { return m_a1 * a2 > 0 && m_angleTol > std::fabs(m_a1 - a2); }

    void Remove(size_t index)
    {
        m_removed.push_back(m_nodes[index]->GetPattern());
        m_nodes.erase(m_nodes.begin() + static_cast<long>(index));
    }

    // Closes the chain before node j: an arc from P0 to node j's start, centred where the
    // perpendicular bisector of that chord meets the perpendiculars to the first and the last
    // chord, or a line when a crossing is missing. j then names the new node.
    void Close(size_t j)
    {
        Point2D const pe = F::Start(m_nodes[j]);
        Point2D const mid((m_p0.X() + pe.X()) / 2, (m_p0.Y() + pe.Y()) / 2);
        Line2D const bisector = Perpendicular(mid, Vector2D(m_p0, pe));
        Line2D const atStart = Perpendicular(m_p0, m_v1);
        Line2D const atEnd = Perpendicular(pe, m_w);
        boost::shared_ptr<Point2DList> const c1 = bisector.GetLineCrossPoint(&atStart, 1e-4);
        boost::shared_ptr<Point2DList> const c2 = bisector.GetLineCrossPoint(&atEnd, 1e-4);
        IPatternPtr pattern;
        if (c1 && c2 && !c1->empty() && !c2->empty()) {
            Point2D const centre((c1->front().X() + c2->front().X()) / 2, (c1->front().Y() + c2->front().Y()) / 2);
            Vector2D const startRadius(centre, m_p0), endRadius(centre, pe);
            auto arc = boost::make_shared<ArcPattern>();
            arc->SetBasePoint(centre);
            arc->SetRadius(startRadius.Length());
            arc->SetStartAngle(startRadius.Angle());
            arc->SetMoveAngle(startRadius.AngleTo(endRadius));
            pattern = arc;
        } else {
            pattern = boost::make_shared<LinePattern>(m_p0, pe);
        }
        m_created.push_back(pattern);
        m_nodes.insert(m_nodes.begin() + static_cast<long>(j), boost::make_shared<PatternLoopNode>(pattern, 1));
    }

    PatternLoopNodeList& m_nodes;
    double m_angleTol;
    double m_lengthTol;
    PatternList& m_removed;
    PatternList& m_created;

    State m_state = State::Searching;
    Point2D m_p0;
    double m_c1 = 0;
    Vector2D m_v1, m_v2, m_w;
    double m_a1 = 0;
};

} // namespace

void PatternLoopProcessor::OptimizeToArc(PatternLoopListPtr const& loops, PatternListPtr const& patterns,
                                         double angleTol, double lengthTol)
{
    PatternListPtr const removed(new PatternList);
    PatternListPtr const created(new PatternList);
    for (IPatternLoopPtr const& loop : *loops)
        ChordScan(*loop->GetLoopNodes(), angleTol, lengthTol, *removed, *created).Run();
    patterns->RemovePatterns(removed);
    patterns->AddPatterns(created);
}

} // namespace Quorvant
