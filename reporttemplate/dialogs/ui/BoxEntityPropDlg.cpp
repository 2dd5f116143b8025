/*
 * Gives the box property dialog its wxWidgets run-time class information.
 */
#include "reporttemplate/dialogs/ui/BoxEntityPropDlg.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(BoxEntityPropDlg, wxDialog);

} // namespace Quorvant
