/*
 * Runs the auto nesting command from the optional drawing to the finished task document. For the
 * drawing variant a file is chosen first and NestCommandSheetOf turns its largest closed outline
 * into a polygon sheet, which NestingDlg receives with a note about where it came from. Without a
 * drawing the dialog gets a null sheet and an empty note. A document is made only after the dialog
 * ends with wxID_OK, because the dialog itself holds the layout that the task is built from.
 */
#include "frame/ui/NestingCommand.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/DocManager.h"
#include "frame/ui/NestingDlg.h"
#include "frame/ui/TaskDocument.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/PatternList.h"
#include "materiallib/PolygonMaterial.h"
#include "uilib/ui/FileDialogWildcard.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/TextOr.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

constexpr int SheetFromDrawingText = 18415, ChooseDrawingText = 18416, NoCameraText = 18417, NoOutlineText = 18418;

// The largest closed outline of the drawing as a polygon sheet; empty (with the reason) when
// the drawing cannot be read or closes none.
IMaterialSizePtr NestCommandSheetOf(const std::string& file, std::string& error)
{
    DxfReadError readError;
    const DxfDataPtr data = DxfDwgConvertor::ExtractPatList(file, DxfDwgConvertor::KindDxf, readError);
    // An error the reader has set itself keeps its own text; one with text id 0 is reported as a
    // damaged file, so the caller gets a reason either way.
    if (!data || !data->GetPatterns()) {
        error = (readError.GetTextId() != 0 ? readError : DxfReadError(DxfReadError::Damaged, file)).Message();
        return {};
    }
    const LineArc2DListPtr curves = data->GetPatterns()->Calculate2DLineArcs();
    const boost::shared_ptr<Poly2DList> polys =
        curves ? PolygonBuilder::BuildPolyListFromLineArc(boost::shared_ptr<LineArc2DList>(curves), 0.0052, POLY_FROM_ARC_CHORD)
               : boost::shared_ptr<Poly2DList>();
    boost::shared_ptr<Polygon2D> outline;
    // The magnitude is compared, so an outline whose area is negative counts like one whose area
    // is positive. Polygons of fewer than three points are passed over, and of two equal areas the
    // first stays.
    for (const auto& p : polys ? *polys : Poly2DList())
        if (p && p->size() >= 3 && (!outline || std::fabs(p->GetArea()) > std::fabs(outline->GetArea())))
            outline = p;
    if (!outline) {
        error = FillIn(TextOr(NoOutlineText, "The drawing \"%s\" holds no closed outline to take as the sheet."), {file});
        return {};
    }
    auto loop = boost::make_shared<LineArc2DList>();
    // The modulo closes the loop: four points give the edges 0-1, 1-2, 2-3 and 3-0.
    for (size_t i = 0; i < outline->size(); ++i)
        loop->push_back(boost::make_shared<Line2D>((*outline)[i], (*outline)[(i + 1) % outline->size()]));
    const Rect2D box = loop->GetRectBox();
    auto size = boost::make_shared<PolygonMaterial>(-1, TextOr(SheetFromDrawingText, "Sheet from drawing"), 1, box.GetWidth(), box.GetHeight(), 1, 1);
    size->SetOuterLoop(loop);
    size->AdjustToOrigin();
    return size;
}

} // namespace

namespace {
constexpr int FromAutoNestingText = 14127;
}

TaskDocument* NestingCommand::NewTaskDoc(wxDocTemplate* taskTemplate, bool sheetFromDrawing)
{
    wxWindow* parent = CMainFrame::GetCurrent();
    IMaterialSizePtr photoSheet;
    std::string note;
    if (sheetFromDrawing) {
        MultiLanguageMgr* texts = MultiLanguageMgr::GetInstance();
        const std::string file =
            DocManager::ChooseFile(parent, TextOr(ChooseDrawingText, "Open the drawing of the sheet (no camera is connected)"),
                                   FileDialogWildcard::From(texts->TranslateString(DocManager::DrawingFilterText)));
        // An empty name ends the command without a message, unlike a drawing that cannot be used,
        // which is explained in a box.
        if (file.empty())
            return nullptr;
        std::string error;
        photoSheet = NestCommandSheetOf(file, error);
        if (!photoSheet) {
            QvMessageBox(parent, wxString::FromUTF8(error), wxString::FromUTF8(texts->TranslateString(FromAutoNestingText)),
                         MB_OK | MB_ICONWARNING);
            return nullptr;
        }
        note = FillIn(TextOr(NoCameraText, "No camera is connected: the sheet is the outline of the drawing \"%s\" instead of "
                                           "a photo."),
                      {file});
    }
    NestingDlg dialog(parent, photoSheet, note);
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    // The document holds the layout's sheets alone (no initial sheet of a new task).
    return DocManager::NewTaskDocOf(taskTemplate, dialog.BuildTask());
}

} // namespace Quorvant
