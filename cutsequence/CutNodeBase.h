#pragma once
// The data-object half of every cut node kind (a new id, parent -1, modified); drawn, and
// without geometry to move. No fields of its own.
#include "basedata/QvData.h"
#include "cutsequence/ICutNode.h"

namespace Quorvant {

class CutNodeBase : public QvData, public ICutNode {
public:
    int CanDraw() const override { return 1; }
    void Transform(const Matrix2D&) override {}

protected:
    CutNodeBase() = default;
    CutNodeBase(const CutNodeBase&) = default;
    CutNodeBase& operator=(const CutNodeBase&) = default;
};

} // namespace Quorvant
