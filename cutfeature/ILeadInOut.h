#pragma once
// A lead: the short path on which the tool enters the contour of a loop (lead-in, from the
// pierce point to the start-cut point) or leaves it (lead-out, from the end-cut point on).
// A lead holds its kind and sizes only; its lines and arcs are computed from the start cut
// it belongs to. Lengths and radii are drawing units, angles radians, a split percent.
#include "basedata/IData.h"
#include "cutfeature/LeadType.h"
#include "expertlib/LeadInOutData.h"
#include "geometrybase/ILineArc2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class ILeadInOut : public virtual IData {
public:
    ~ILeadInOut() override = default;

    virtual void SetLeadType(tagLeadType type) = 0;
    virtual tagLeadType GetLeadType() const = 0;
    virtual tagLeadInOutType GetLeadInOutType() const = 0;
    // The kind of the lead's first element in cutting order, and in value its first size
    // (a kind without sizes writes nothing).
    virtual LineArc2DType GetFirstGeomInfo(double& value) const = 0;
    // Multiplies the sizes that make the lead longer or shorter by factor.
    virtual void ScaleSize(double factor) = 0;

protected:
    ILeadInOut() = default;
    ILeadInOut(const ILeadInOut&) = default;
    ILeadInOut& operator=(const ILeadInOut&) { return *this; }
};

using ILeadInOutPtr = boost::shared_ptr<ILeadInOut>;

} // namespace Quorvant
