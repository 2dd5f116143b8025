#pragma once
// How the panes of the sheet reach the placement property pane, which the wx layer installs:
// shows the placements' properties for the instances and the view port of the sheet.
#include "partlayout/editor/InstalledSeam.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;

class IPartPmtPropPane {
public:
    virtual ~IPartPmtPropPane() = default;
    virtual void DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                boost::shared_ptr<GlViewPort> viewPort) = 0;
};

class PartPmtPropPane : public InstalledSeam<IPartPmtPropPane> {};

} // namespace Quorvant
