#pragma once
// The base of every standard hole shape (circle, double-D, ellipse, obround, and the shapes
// of the cutting side): a PatternBase that answers IsStdPat 1 and is symmetric about its base
// point, the shape's centre. It adds no fields: copies and assignment are PatternBase's. The
// shapes implement OffsetStdPat and the operations PatternBase leaves to concrete classes.
#include "geometryfeature/IStdPattern.h"
#include "geometryfeature/PatternBase.h"

namespace Quorvant {

class StdPatternBase : public PatternBase, public virtual IStdPattern {
public:
    StdPatternBase();
    StdPatternBase(const StdPatternBase& other);
    StdPatternBase& operator=(const StdPatternBase& other);
    ~StdPatternBase() override;

    int IsStdPat() const override { return 1; }
    // The base point.
    Point2D GetSymmetryPt() const override { return m_basePoint; }
};

using StdPatternBasePtr = boost::shared_ptr<StdPatternBase>;

} // namespace Quorvant
