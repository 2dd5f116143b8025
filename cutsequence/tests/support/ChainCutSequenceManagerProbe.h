/*
 * Forwards each call unchanged to one private static step of the chain cutter, so a test can run a
 * step alone and look at what it returns or writes. The results fit together: the range steps give
 * loop instances or a GeomLoopMap, CrossPts takes a line and such a map, and Passed and Passed2
 * take the crossings. The cut steps hand a point on through reference parameters. No state is kept
 * here, so everything a step needs comes in through its arguments.
 */
#pragma once
// Test access to the private steps of ChainCutSequenceManager (one definition for every test).
#include "cutsequence/ChainCutSequenceManager.h"

namespace Quorvant {

// Access to private members depends on the manager naming exactly this struct, so renaming it or
// moving it into the Testing namespace would stop these calls from compiling. The functions are
// defined in the class and thus implicitly inline, which lets several test sources include the
// header.
struct ChainCutSequenceManagerProbe {
    using M = ChainCutSequenceManager;
    using Path = boost::shared_ptr<LineArc2DList>;

    // The raw pointers pass no ownership, so the test must keep the loop, the list and the
    // parameters alive during the call.
    static LoopInstanceListPtr InRange3(const Point2D& p, const LoopInstance* l, const LoopInstanceList* c,
                                        const ChainCutParam* param)
    {
        return M::CalcLoopInsts_inRange_3(p, l, c, param);
    }
    static LoopInstanceListPtr InRange4(const LoopInstance* a, const LoopInstance* b, const LoopInstanceList* c,
                                        const ChainCutParam* param)
    {
        return M::CalcLoopInsts_inRange_4(a, b, c, param);
    }
    static LoopInstanceListPtr InRange5(const Point2D& p, const Point2D& q, const LoopInstanceList* c,
                                        const ChainCutParam* param)
    {
        return M::CalcLoopInsts_inRange_5(p, q, c, param);
    }
    // The map is read through a const reference and the result is a separate map, so a test can
    // compare the two afterwards.
    static GeomLoopMap GeomsInRange1(const LoopInstance* a, const LoopInstance* b, const LoopInstanceList* c,
                                     const GeomLoopMap& m, const ChainCutParam* param)
    {
        return M::CalcGeomLoops_inRange_1(a, b, c, m, param);
    }
    static GeomLoopMap GeomsInRange2(const Point2D& p, const LoopInstance* l, const LoopInstanceList* c,
                                     const GeomLoopMap& m, const ChainCutParam* param)
    {
        return M::CalcGeomLoops_inRange_2(p, l, c, m, param);
    }
    // Needs the map from a GeomsInRange step or one built by hand; its result is the first
    // argument of Passed and Passed2.
    static CrossPtList_withGeomLoopPtr CrossPts(const Line2D& line, const GeomLoopMap& m)
    {
        return M::CalcCrossPts_with_geomLoops(line, m);
    }
    // Passed2 takes the same crossings and the same two points but no GeomLoop.
    static std::vector<PassedGeomLoopInfo> Passed(const CrossPtList_withGeomLoopPtr& c, const Point2D& f,
                                                  const Point2D& t, const GeomLoop* e)
    {
        return M::GetGeomLoopInfo_passed(c, f, t, e);
    }
    static std::vector<PassedGeomLoopInfo> Passed2(const CrossPtList_withGeomLoopPtr& c, const Point2D& f,
                                                   const Point2D& t)
    {
        return M::GetGeomLoopInfo_passed_2(c, f, t);
    }
    // The point o is an output as well as the path, so the caller must supply a variable for it.
    static Path CutStart(const GeomLoop* g, const Point2D& p, const Point2D& q, Point2D& o)
    {
        return M::CutStartGeomLoop(g, p, q, o);
    }
    // The point c is a non-const reference: the step can change it, and a test that chains steps
    // passes the same variable on to CutEnd.
    static Path CutPassed(const GeomLoopMap& m, const GeomLoop* e, const Point2D& p, const Point2D& q, Point2D& c)
    {
        return M::CutPassedGeomLoop(m, e, p, q, c);
    }
    static Path CutPassed2(const GeomLoopMap& m, const Point2D& p, const Point2D& q, Point2D& c)
    {
        return M::CutPassedGeomLoop_2(m, p, q, c);
    }
    // Here c is const, so this step can read the point left by the earlier cut steps but cannot
    // move it.
    static Path CutEnd(const GeomLoop* e, const Point2D& p, const Point2D& q, const Point2D& c)
    {
        return M::CutEndGeomLoop(e, p, q, c);
    }
    static Path FirstLink(const Point2D& p, const ChainLoopNode* n, const ChainCutSequence* chain)
    {
        return M::GetAvoidPath_ofFirstChainLoopNode(p, n, chain);
    }
    static Path LinkBetween(const ChainLoopNode* a, const ChainLoopNode* b, const ChainCutSequence* chain)
    {
        return M::GetAvoidPath_betweenTwoChainLoopNodes(a, b, chain);
    }
    // Returns nothing; a test has to inspect the chain it passed in to see the effect.
    static void CutOff(const ChainCutSequencePtr& chain, const Point2D& last, const IMaterialSize* size,
                       const PartInstanceListPtr& parts, const LoopInstanceList* loops, const CutSequenceGenerationRule* rule)
    {
        M::CutOffMaterial(chain, last, size, parts, loops, rule);
    }
    static void OptimisePartOrder(const ChainCutSequencePtr& chain, const PartInstanceListPtr& parts,
                                  const LoopInstanceList* loops, const CutSequenceGenerationRule* rule)
    {
        M::OptimaizePartOrderInChainCutSequence(chain, parts, loops, rule);
    }
    // Unlike MoveForward, which is given the moved node as an argument, this returns a node, so
    // the test can check which one came back.
    static ChainLoopNodePtr MoveNode(const ChainLoopNodePtr& current, const ChainLoopNodePtr& next,
                                     const ChainCutSequencePtr& chain, const PartInstanceListPtr& parts,
                                     const LoopInstanceList* loops, const CutSequenceGenerationRule* rule)
    {
        return M::MoveChainLoopNode(current, next, chain, parts, loops, rule);
    }
    static void MoveForward(const ChainLoopNodePtr& current, const ChainLoopNodePtr& next, const ChainLoopNodePtr& moved,
                            const ChainCutSequencePtr& chain, const PartInstanceListPtr& parts,
                            const LoopInstanceList* loops, const CutSequenceGenerationRule* rule)
    {
        M::MoveChainLoopNode_fowardBetweenTwoChainLoopNodes(current, next, moved, chain, parts, loops, rule);
    }
    // Both nodes and the chain are const here, so any effect has to be read back through the
    // objects they lead to.
    static void ClearBetween(const ChainLoopNode* a, const ChainLoopNode* b, const ChainCutSequence* chain)
    {
        M::ClearAvoidPathBetweenTwoChainLoopNodes(a, b, chain);
    }
    static void OptimiseCutDirection(const Point2D& start, const ChainCutSequencePtr& chain)
    {
        M::OptimaizePartCutDirectionInChainCutSequence(start, chain);
    }
    static void CheckCutDirection(const ChainLoopNode* node, const Path& approach)
    {
        M::CheckToSwitchCutDirection_ofChainLoopNode(node, approach);
    }
};

} // namespace Quorvant
