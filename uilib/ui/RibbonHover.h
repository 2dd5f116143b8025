#pragma once
// A ribbon's hover marks follow the pointer also where the toolkit tells no leave: a box or a
// dialog opened by a ribbon button takes the pointer while it is over a panel and a button,
// and once it has gone that panel's caption and that button stayed lit beside the ones the
// pointer comes to, two panels lit at once. At idle time every panel, button bar and the tab
// row that still shows a hover mark with the pointer outside it is told that the pointer left.
// When a dialog opens modally (a ribbon command's, a message box), the tips of the ribbon's
// buttons go: one left shown would stay drawn over the dialog.
class wxRibbonBar;

namespace Quorvant {

void ForgetStaleRibbonHover(wxRibbonBar* bar);
// True while a dialog runs modally: no ribbon tip is shown then (one set while the dialog is
// up would be drawn over it).
bool IsModalDialogRunning();

} // namespace Quorvant
