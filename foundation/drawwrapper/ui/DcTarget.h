#pragma once

#include "drawwrapper/DrawTarget.h"

class wxDC;

namespace Quorvant {

// The Cairo context behind a wx device context, as a GplusViewPort target: a printer DC
// (GTK printing is Cairo), a paint, client or memory DC under GTK 3. Empty when the DC has
// no Cairo context (another graphics renderer).
DrawTarget DcTarget(const wxDC& dc);

} // namespace Quorvant
