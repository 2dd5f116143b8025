#pragma once
// The placement property pane as the sheet actions see it: one per process, docked at the
// right of the main frame. The wx layer installs the real pane (PartPmtPropPane::Install);
// without one the actions do without it. Tests install a recording one.
#include "partlayout/editor/InstalledSeam.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;

class IPartPmtPropPane {
public:
    virtual ~IPartPmtPropPane() = default;
    virtual bool IsPaneVisible() const = 0;
    virtual void ShowPane() = 0;
    virtual void HidePane() = 0;
    // Shows the properties of one placement, or the counts of singles and grids of several.
    virtual void DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                boost::shared_ptr<GlViewPort> viewPort) = 0;
    // Refreshes the values of the one placement shown.
    virtual void UpdatePmtProp() = 0;
};

using PartPmtPropPane = InstalledSeam<IPartPmtPropPane>;

} // namespace Quorvant
