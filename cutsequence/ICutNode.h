#pragma once
// One step of a sheet's machine path; its parent id is the id of the sequence it was cut for.
#include "basedata/IData.h"
#include "cutsequence/CutNodeType.h"
#include "geometrybase/Matrix2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class ICutNode : public virtual IData {
public:
    ~ICutNode() override = default;

    virtual CUTNODE_TYPE GetCutNodeType() const = 0;
    // Nonzero when the node is drawn as path geometry.
    virtual int CanDraw() const = 0;
    // Moves the node's geometry.
    virtual void Transform(const Matrix2D& m) = 0;
};

using ICutNodePtr = boost::shared_ptr<ICutNode>;

} // namespace Quorvant
