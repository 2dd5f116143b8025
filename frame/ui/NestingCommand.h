#pragma once
// The commands "From Auto Nesting" (14306) and "From Auto Nesting On CCD Photo" (14309): the
// nesting dialog (NestingDlg) on the main window, then a new task document holding the sheets
// of its layout. The photo command has no camera to take the sheet from: it asks for a drawing
// file instead, takes the largest closed outline in it as a polygon sheet (a remnant, outside
// the library, so no stock is taken for it) and says so in the dialog.
class wxDocTemplate;

namespace Quorvant {

class TaskDocument;

class NestingCommand {
public:
    NestingCommand() = delete;

    // The new task document, or null when the dialog was cancelled or nothing was laid.
    static TaskDocument* NewTaskDoc(wxDocTemplate* taskTemplate, bool sheetFromDrawing);
};

} // namespace Quorvant
