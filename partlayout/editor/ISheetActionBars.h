#pragma once
// The five floating bars of the sheet editor, each with the getters its actions read. The wx
// layer builds them from their templates (SheetBarFactory); until a bar's own class is
// built, its getters answer 0.
#include "partlayout/editor/IActionBar.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "partlayout/editor/PartAttachConfig.h"

namespace Quorvant {

class PartPmtMoveBase;

enum class SheetBarKind { DisDetect, SpreadSamePart, CreatePartGrid, SelectPartOrLoop, AdjustStartCutPt };

// Distance detection while carrying placements (template 30156).
class IDisDetectBar : public virtual IActionBar {
public:
    static constexpr SheetBarKind Kind = SheetBarKind::DisDetect;
    // Binds the bar to the carrying part of the current action (null unbinds it).
    virtual void InitAction(PartPmtMoveBase* carrier) = 0;
    // The carrying part the bar is bound to (null when none).
    virtual PartPmtMoveBase* GetBoundAction() const = 0;
    // The distances the bar shows (read by each carrying action when it starts).
    virtual PartAttachConfig GetPartAttachConfig() const = 0;
};

// Repeat a loop-feature edit on the same loop of the other parts (template 30165).
class ISpreadSamePartBar : public virtual IActionBar {
public:
    static constexpr SheetBarKind Kind = SheetBarKind::SpreadSamePart;
    virtual int IsSpread() const = 0;
};

// Grid creation (template 30167).
class ICreatePartGridBar : public virtual IActionBar {
public:
    static constexpr SheetBarKind Kind = SheetBarKind::CreatePartGrid;
    // Keeps the five, clears both flags and shows the bar at the top right of the view; its
    // Preview and OK put the grid of partPmt into preview (replacing what was there).
    virtual void ShowPartGridDlg(const boost::shared_ptr<GlViewPort>& viewPort, PartPlacementListPtr partPmts,
                                 PartInstanceListPtr partInsts, PartPlacementPtr partPmt,
                                 PartPlacementListPtr preview) = 0;
    virtual int IsCanceled() const = 0;
    virtual int IsCreateGrid() const = 0;
};

// The select bar (template 30231): "Select Loop", "Auto-Select Same Parts or Same Loops",
// "Hide Sequences".
class ISelectPartOrLoopBar : public virtual IActionBar {
public:
    static constexpr SheetBarKind Kind = SheetBarKind::SelectPartOrLoop;
    virtual int IsSelectLoop() const = 0;
    virtual int IsAutoSelectSame() const = 0;
    virtual int IsHideSequences() const = 0;
};

// The start-cut bar (template 30233): the spread option and "Snap geometry end points.".
class IAdjustStartCutPtBar : public virtual IActionBar {
public:
    static constexpr SheetBarKind Kind = SheetBarKind::AdjustStartCutPt;
    virtual int IsSpread() const = 0;
    virtual int IsSnapGeometryEndPt() const = 0;
};

} // namespace Quorvant
