#pragma once
// What the sheet editor asks of its current action, whatever its class: the selections it
// holds and whether it carries placements with the pointer. The selection and carrying
// actions implement these besides PartLayoutActionBase.
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

namespace Quorvant {

class PartPmtMoveBase;

// An action that holds a selection of placements (the placement selection).
class IPartPlacementSelection {
public:
    virtual ~IPartPlacementSelection() = default;
    // The selection list object itself (never null).
    virtual PartPlacementListPtr GetSelectedPartPmts() const = 0;
    // True while pasted copies are carried with the pointer.
    virtual bool IsCarryingCopies() const = 0;
};

// An action that holds a selection of loop instances (the loop selection).
class ILoopInstanceSelection {
public:
    virtual ~ILoopInstanceSelection() = default;
    // The selection list object itself (never null).
    virtual LoopInstanceListPtr GetSelectedLoopInsts() const = 0;
};

// An action that carries placements with the pointer (move, copy, add, pasting).
class IPartPmtCarrier {
public:
    virtual ~IPartPmtCarrier() = default;
    // The carrying part that the distance-detection bar is bound to.
    virtual PartPmtMoveBase* GetPartPmtMoveBase() = 0;
    // True when there are placements to carry.
    virtual bool HasCarriedPartPmts() const = 0;
};

} // namespace Quorvant

namespace Quorvant {

// An action that takes a selection of placements handed to it (the placement selection; the
// placement view pane hands it the placements picked in its tree).
class IPartPlacementPicker {
public:
    virtual ~IPartPlacementPicker() = default;
    // The list object becomes the selection; with showPropPane the property pane is shown
    // when hidden. The property pane displays the selection when it is visible.
    virtual void SelectPartPmts(PartPlacementListPtr partPmts, bool showPropPane) = 0;
};

} // namespace Quorvant
