#pragma once
// A reset instruction of a chain cut (kind 8). No fields: it is issued between the node
// before it and the node after it. Not drawn; a transform leaves it as it is.
#include "cutsequence/CutNodeBase.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

class ResetInstructionNode : public CutNodeBase {
public:
    ResetInstructionNode() = default;
    ResetInstructionNode(const ResetInstructionNode&) = default;
    ResetInstructionNode& operator=(const ResetInstructionNode&) = default;
    ~ResetInstructionNode() override = default;

    IDataPtr Clone() const override { return boost::make_shared<ResetInstructionNode>(); }
    CUTNODE_TYPE GetCutNodeType() const override { return CUTNODE_RESET_INSTRUCTION; }
    int CanDraw() const override { return 0; }
    void Transform(const Matrix2D&) override {}
};

using ResetInstructionNodePtr = boost::shared_ptr<ResetInstructionNode>;

} // namespace Quorvant
