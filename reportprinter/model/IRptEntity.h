#pragma once
// A positioned, fully resolved drawing item of a built report. Its rectangle is in inches
// from the paper's top-left corner, y downwards, in the order left, right, top, bottom.
#include "reportprinter/model/RptEntityType.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class IRptEntity {
public:
    virtual ~IRptEntity() = default;
    virtual tagRptEntityType GetType() const = 0;
    virtual void GetRect(double& left, double& right, double& top, double& bottom) const = 0;
    virtual void SetRect(double left, double right, double top, double bottom) = 0;
};

using IRptEntityPtr = boost::shared_ptr<IRptEntity>;

} // namespace Quorvant
