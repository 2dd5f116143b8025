/*
 * Opens drawings with a preview beside the file list. Each change of selection reaches ShowDrawing
 * through the selection hook; it reads the file, gathers its curves and hands them to the preview,
 * and returns early, leaving the picture alone, if a step yields nothing.
 */
#include "materiallib/ui/ImpMatDlg.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "materiallib/MatLibText.h"
#include "utility/PathHelper.h"

namespace Quorvant {

namespace {

wxString Text(int id)
{
    return wxString::FromUTF8(MatLibText::TranslateString(id));
}

} // namespace

ImpMatDlg::ImpMatDlg(unsigned long flags, const std::string&, wxWindow* parent)
    : QvPreviewFileDialog(parent, Text(MatLibText::Open), Text(MatLibText::DrawingFilter), flags)
{
    GetPreview()->InitViewPort(Rect2D(0, 10, 0, 10));
    SetSelectionHook([this](const std::string& path) { ShowDrawing(path); });
}

ImpMatDlg::~ImpMatDlg()
{
    // Covers a dialog destroyed without EndModal. After a normal close this is the second release,
    // so releasing twice must stay harmless.
    GetPreview()->ReleaseViewPort();
}

void ImpMatDlg::EndModal(int result)
{
    GetPreview()->ReleaseViewPort();
    QvPreviewFileDialog::EndModal(result);
}

void ImpMatDlg::ShowDrawing(const std::string& path)
{
    int kind = -1;
    if (PathHelper::IsDxfFile(path))
        kind = DxfDwgConvertor::KindDxf;
    else if (PathHelper::IsDwgFile(path))
        kind = DxfDwgConvertor::KindDwg;
    // The kind follows from the file name alone; neither ending matched, so the file is not
    // opened.
    if (kind < 0)
        return;
    DxfReadError error;
    const DxfDataPtr drawing = DxfDwgConvertor::ExtractPatList(path, kind, error);
    if (!drawing)
        return;
    const boost::shared_ptr<LineArc2DList> curves = drawing->Calculate2DLineArcs();
    if (!curves || curves->empty())
        return;
    LineArc2DStaticControl* preview = GetPreview();
    preview->SetSolidLineArc2Ds(curves);
    preview->FitRect(curves->GetRectBox());
    preview->Refresh(false);
}

} // namespace Quorvant
