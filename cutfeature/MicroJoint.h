#pragma once
// One micro-joint: an uncut gap of a width centred at a position on one pattern of a loop,
// with an optional straight lead-out before the gap and lead-in after it (angles in degrees).
// Its parent id is the id of the loop's micro-joint set.
//
// The copy constructor copies the nine fields and gives the copy a new id (parent -1);
// assignment copies everything, the data-object part included; Clone keeps the parent id.
// IsModified is the joint's own flag.
#include "basedata/QvData.h"
#include "basedata/SubjectBase.h"
#include "cutfeature/LoopCutSide.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/Vector2D.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/PatternPosition.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class Arc2D;

class MicroJoint : public QvData, public SubjectBase {
public:
    MicroJoint() = default;
    MicroJoint(int64_t patternID, PatternPosition const& pos, double width);
    MicroJoint(const MicroJoint& other);
    MicroJoint& operator=(const MicroJoint& other) = default;
    ~MicroJoint() override = default;

    IDataPtr Clone() const override;

    int64_t GetPatternID() const { return m_patternID; }
    void SetPatternID(int64_t id) { m_patternID = id; }
    PatternPosition const& GetPatternPosition() const { return m_position; }
    void SetPatternPosition(PatternPosition const& pos) { m_position = pos; }
    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    void EnableLeadIn(int enable) { m_leadIn = enable; }
    int EnableLeadIn() const { return m_leadIn; }
    void SetLeadInLen(double len) { m_leadInLen = len; }
    double GetLeadInLen() const { return m_leadInLen; }
    void SetLeadInAng(double degrees) { m_leadInAng = degrees; }
    double GetLeadInAng() const { return m_leadInAng; }
    void EnableLeadOut(int enable) { m_leadOut = enable; }
    int EnableLeadOut() const { return m_leadOut; }
    void SetLeadOutLen(double len) { m_leadOutLen = len; }
    double GetLeadOutLen() const { return m_leadOutLen; }
    void SetLeadOutAng(double degrees) { m_leadOutAng = degrees; }
    double GetLeadOutAng() const { return m_leadOutAng; }

    // The joint point on the pattern (on an array pattern: on its first copy), transformed.
    Point2D GetBMJPt(IPatternPtr const& pattern, Matrix2D const& mat) const;
    // Distance from pt to the transformed joint position on the pattern.
    double DistanceTo(Point2D const& pt, IPatternPtr const& pattern, Matrix2D const& mat) const;
    // 1 unless this joint lies farther from pt than the other (a tie gives 1).
    int Closer(boost::shared_ptr<MicroJoint> const& other, Point2D const& pt, IPatternPtr const& pattern,
               Matrix2D const& mat) const;
    double ArcPercent(boost::shared_ptr<Arc2D> const& arc, IPatternPtr const& pattern, Matrix2D const& mat) const;

    // The gap ends A (where the cut stops) and B (where it resumes) for the joint point pt on
    // the element, with d the unit cutting direction there; on an arc both are moved onto it
    // along the normal to d (an end whose normal misses the arc stays where it is).
    boost::shared_ptr<Point2DList> GetTwoLeadPtsOfMicroJoint(boost::shared_ptr<ILineArc2D> const& element,
                                                             Point2D const& pt, Vector2D const& d) const;
    // The marks of half-length h at A and B (when marks is not 0), the lead-out from A and the
    // lead-in ending at B (when enabled), in that order.
    LineArc2DListPtr GetLineArcs(boost::shared_ptr<ILineArc2D> const& element, Point2D const& pt, Vector2D const& d,
                                 tagLoopCutSide side, double h, int marks) const;

private:
    Point2D TransformedPoint(IPatternPtr const& pattern, Matrix2D const& mat) const;

    int64_t m_patternID = -1;
    PatternPosition m_position;
    double m_width = 0.0;
    int m_leadIn = 0;
    double m_leadInLen = 0.0;
    double m_leadInAng = 0.0;
    int m_leadOut = 0;
    double m_leadOutLen = 0.0;
    double m_leadOutAng = 0.0;
};

using MicroJointPtr = boost::shared_ptr<MicroJoint>;

} // namespace Quorvant
