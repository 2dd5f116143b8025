#pragma once
// Draws a built report page on a device: the inch rectangles become device pixels at the
// device's own resolution, then each entity is drawn in list order, later ones over earlier
// ones. The process's report resolution (UnitHelper) is neither read nor changed, so a report
// built after printing is laid out as before.
#include "reportprinter/draw/RptDevice.h"
#include "reportprinter/model/ReportPage.h"

namespace Quorvant {

class ITplCanvas;

class RptPageDrawer {
public:
    static void DrawRptPage(const ReportPagePtr& page, const RptDevice& device);

private:
    static void DrawRptEntity(const IRptEntityPtr& entity, const RptDevice& device, ITplCanvas& canvas);
};

} // namespace Quorvant
