#pragma once
// The creation of the loop-feature actions built over the usual data of the sheet and the
// editor's spread bar (null without an editor), for their rows of the action table.
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

template <class Action>
PartLayoutActionTable::ActionPtr MakeWithSpreadBar(SheetActionInputs const& in)
{
    return boost::make_shared<Action>(in.matSize, in.partPmts, in.partInsts, in.viewPort,
                                      in.editor ? in.editor->GetOrCreate_SpreadSamePartDlg() : nullptr);
}

} // namespace Quorvant
