/*
 * Gives the ellipse property dialog its wxWidgets run-time class information.
 */
#include "reporttemplate/dialogs/ui/EllipseEntityPropDlg.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(EllipseEntityPropDlg, wxDialog);

} // namespace Quorvant
