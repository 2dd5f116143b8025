#pragma once
// One step of a sheet's machine path. Every node is a data object (id, parent id, modified
// flag); its parent id is -1 unless the cutter that made it sets the id of its sequence.
// Copies (copy constructor, assignment) keep the id and share geometry and lists; Clone is
// the deep copy with a new id, parent -1 and the modified flag.
#include "basedata/IData.h"
#include "cutsequence/CutNodeType.h"
#include "geometrybase/Matrix2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class ICutNode : public virtual IData {
public:
    ~ICutNode() override = default;

    virtual CUTNODE_TYPE GetCutNodeType() const = 0;
    // Nonzero when the node is drawn as path geometry (trace lines, cut lines and arcs).
    virtual int CanDraw() const = 0;
    // Moves the node's geometry (its line, arc or point) by the transform.
    virtual void Transform(const Matrix2D& m) = 0;
};

using ICutNodePtr = boost::shared_ptr<ICutNode>;

} // namespace Quorvant
