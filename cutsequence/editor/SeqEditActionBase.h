#pragma once
// The base of the sequence editor's editing actions: the cancel key leaves the editor as in
// every sequence action (14997 with 3 to the view) and makes a new select action the next
// action, so the editor is back at selection when the view returns to it.
#include "cutsequence/editor/CutSequenceActionBase.h"

namespace Quorvant {

class SeqEditActionBase : public CutSequenceActionBase {
public:
    using CutSequenceActionBase::CutSequenceActionBase;

    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
};

} // namespace Quorvant
