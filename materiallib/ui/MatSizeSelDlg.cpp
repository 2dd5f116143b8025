/*
 * Lets the user narrow the material library down to one size, and add sizes on the way. The combo
 * lists hold only names; parallel id vectors lead from a list index back to the loaded objects,
 * and the grid rows carry the size ids. The handlers therefore go from SelectedMaterial to
 * SelectedThickness to a row, and any of these may come back empty. The chosen size comes from the
 * loaded lists, whereas the preview loads its size from the database each time it is drawn. New
 * sizes are saved first, and only then join the loaded list and the grid.
 */
#include "materiallib/ui/MatSizeSelDlg.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "dbwrapper/DBException.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "machinelib/ui/TypeColumns.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibText.h"
#include "materiallib/MatLibWriter.h"
#include "materiallib/MatProcessor.h"
#include "materiallib/ui/DialogFields.h"
#include "materiallib/ui/ImpMatDlg.h"
#include "materiallib/ui/MatSizeInfoDlg.h"
#include "options/ImpExpConfig.h"
#include "options/QVOptionInfo.h"
#include "uilib/ui/ControlRecorder.h"
#include "uilib/ui/QvCheckBox.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/DebugWarner.h"
#include "utility/MessageSink.h"
#include "utility/NumberText.h"
#include "utility/PathHelper.h"
#include "uilib/ui/DialogLook.h"

#include <boost/make_shared.hpp>
#include <wx/dcclient.h>

namespace Quorvant {

namespace {

wxString SizeSelText(int id)
{
    return wxString::FromUTF8(MatLibText::TranslateString(id));
}

// The text of the id with the values in place of its "%s", in order.
std::string Filled(int id, std::initializer_list<std::string> values)
{
    // The search resumes behind each inserted value, so a "%s" inside a file or size name is left
    // as it is. With the text "%s in %s", the values "a%s" and "b" give "a%s in b". Values beyond
    // the last "%s" are ignored.
    std::string text = MatLibText::TranslateString(id);
    size_t from = 0;
    for (const std::string& value : values) {
        const size_t at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

ListColumn Column(int textId, int width)
{
    ListColumn column;
    column.header = SizeSelText(textId);
    column.width = width;
    return column;
}

// The connection is fetched anew on each call and may be null, which the callers test for.
boost::shared_ptr<DBConnect> Library()
{
    return DataBaseMgr::GetInstance()->GetMatLibDBConnect();
}

// Maps a list index to its object through the ids kept beside the list. A list without a selection
// reports -1, which ends up as none, like any index past the end of the ids.
template <class Ptr>
Ptr ByIndex(const std::vector<int64_t>& ids, int index, const Ptr& none, const auto& lookup)
{
    if (index < 0 || index >= static_cast<int>(ids.size()))
        return none;
    return lookup(ids[static_cast<size_t>(index)]);
}

} // namespace

MatSizeSelDlg::MatSizeSelDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    m_materialList = SubclassDlgItem<QvChoice>(this, MaterialID);
    m_thicknessList = SubclassDlgItem<QvChoice>(this, ThicknessID);
    // The grid is created here rather than looked up in the template, so m_grid is used without a
    // null test, unlike the other controls. If it cannot take the template control's place, it is
    // still given the same id.
    m_grid = new QvGroupListCtrl(this, GridID);
    if (!DialogBuilder::ReplaceControl(this, GridID, m_grid))
        m_grid->SetId(GridID);
    m_hideBox = SubclassDlgItem<QvCheckBox>(this, HideRemnantID);
    SubclassDlgItems<QvMFCButton>(this, {CreateID, ImportID, 1, 2});
    m_preview = LineArc2DStaticControl::Replace(GetDlgItem(PreviewID));

    if (m_materialList)
        m_materialList->Bind(wxEVT_CHOICE, &MatSizeSelDlg::OnMaterialChanged, this);
    if (m_thicknessList)
        m_thicknessList->Bind(wxEVT_CHOICE, &MatSizeSelDlg::OnThicknessChanged, this);
    m_grid->Bind(wxEVT_GRID_SELECT_CELL, &MatSizeSelDlg::OnCellSelected, this);
    m_grid->Bind(wxEVT_GRID_RANGE_SELECTED, &MatSizeSelDlg::OnRangeSelected, this);
    // Check box and button events travel up from the controls to the dialog, so they are bound
    // here by id and need no pointer to the control.
    Bind(wxEVT_CHECKBOX, &MatSizeSelDlg::OnHideRemnant, this, HideRemnantID);
    Bind(wxEVT_BUTTON, &MatSizeSelDlg::OnCreate, this, CreateID);
    Bind(wxEVT_BUTTON, &MatSizeSelDlg::OnImport, this, ImportID);
    Bind(wxEVT_BUTTON, &MatSizeSelDlg::OnOK, this, 1);
    Bind(wxEVT_PAINT, &MatSizeSelDlg::OnPaint, this);
}

MatSizeSelDlg::~MatSizeSelDlg()
{
    // Covers a dialog that is destroyed without passing through EndModal.
    if (m_preview)
        m_preview->ReleaseViewPort();
}

bool MatSizeSelDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    if (m_preview)
        m_preview->InitViewPort(Rect2D(0, 10, 0, 10));
    // A library that cannot be read is logged and does not stop the dialog: the empty list made
    // below keeps the loop over the materials valid, and the dialog opens with nothing to choose.
    try {
        if (const auto conn = Library())
            m_materials = MatLibLoader::LoadAllMat(conn, 1);
    } catch (const DBException& e) {
        MessageSink::WriteEventLog(std::string("The material library could not be read: ") + e.what());
    }
    if (!m_materials)
        m_materials = boost::make_shared<MaterialList>();

    // The order of the headings fixes the cell numbers used in AppendRow: Num is 1, Name 2, and so
    // on up to Available at 8. A column moved or inserted here has to be changed there too.
    TypeColumns::InsertColumns(*m_grid, {Column(MatLibText::Num, 34), Column(MatLibText::Name, 90),
        Column(MatLibText::Type, 60), Column(MatLibText::Remnant, 60), Column(MatLibText::Width, 60),
        Column(MatLibText::Height, 60), Column(MatLibText::Count, 50), Column(MatLibText::Available, 70)});
    m_grid->EnableVisualStyles(true);

    if (m_materialList) {
        m_materialList->Clear();
        m_materialIds.clear();
        for (const MaterialPtr& material : *m_materials) {
            m_materialList->Append(wxString::FromUTF8(material->GetName()));
            // Each name appended to the list needs its id appended at the same position, since the
            // selection index is used directly as the index into the ids.
            m_materialIds.push_back(material->GetID());
        }
        if (!m_materialIds.empty()) {
            m_materialList->SetSelection(0);
            // The thickness list has to be filled first, because SelectedThickness reads its
            // selection.
            ShowThicknesses(m_materials->front());
            if (const MaterialThicknessPtr thickness = SelectedThickness())
                FillGrid(thickness);
        }
    }
    // OnImport adds its own event with the imported paths to the recording, so the plain click on
    // this button is kept out of it.
    if (auto* import = dynamic_cast<QvMFCButton*>(GetDlgItem(ImportID)))
        import->DonotRecordEventInThisControl();
    DialogLook::ColourChildren(this);
    // The dialog gives the focus to its first control once shown; the grid takes it after.
    CallAfter([this] {
        if (m_grid->GetItemCount() > 0)
            m_grid->SetFocus();
    });
    return true;
}

void MatSizeSelDlg::EndModal(int result)
{
    // Once the ids are gone, SelectedMaterial and SelectedThickness return empty, so anything
    // needed from the selection must be taken before this call. The size in m_selSize is not
    // touched and can be read after the dialog has ended.
    m_materialIds.clear();
    m_thicknessIds.clear();
    if (m_preview)
        m_preview->ReleaseViewPort();
    QVDialog::EndModal(result);
}

int64_t MatSizeSelDlg::GetRowSizeID(int row) const
{
    return TypeColumns::RowID(*m_grid, row);
}

MaterialPtr MatSizeSelDlg::SelectedMaterial() const
{
    if (!m_materialList || !m_materials)
        return {};
    return ByIndex(m_materialIds, m_materialList->GetSelection(), MaterialPtr(),
        [this](int64_t id) { return m_materials->GetItemByID(id); });
}

MaterialThicknessPtr MatSizeSelDlg::SelectedThickness() const
{
    // The thickness ids belong to the material currently selected, so the lookup goes through that
    // material's own list.
    const MaterialPtr material = SelectedMaterial();
    if (!material || !material->GetMatThickList() || !m_thicknessList)
        return {};
    return ByIndex(m_thicknessIds, m_thicknessList->GetSelection(), MaterialThicknessPtr(),
        [&material](int64_t id) { return material->GetMatThickList()->GetItemByID(id); });
}

void MatSizeSelDlg::ShowThicknesses(const MaterialPtr& material)
{
    if (!m_thicknessList)
        return;
    // Names and ids are emptied together and before the null test, so a missing material leaves an
    // empty list rather than the thicknesses of the previous one.
    m_thicknessList->Clear();
    m_thicknessIds.clear();
    if (!material || !material->GetMatThickList())
        return;
    for (const MaterialThicknessPtr& thickness : *material->GetMatThickList()) {
        m_thicknessList->Append(wxString::FromUTF8(thickness->GetName()));
        m_thicknessIds.push_back(thickness->GetID());
    }
    if (!m_thicknessIds.empty())
        m_thicknessList->SetSelection(0);
}

void MatSizeSelDlg::ClearRows()
{
    if (m_grid->GetItemCount() > 0)
        m_grid->DeleteAllItems();
}

int MatSizeSelDlg::AppendRow(const IMaterialSizePtr& size)
{
    // The number comes from the rows already shown, so skipped remnants leave no gap: three sizes
    // with the second hidden are numbered 1 and 2. The id stored with the row is what GetRowSizeID
    // later returns.
    const int row = TypeColumns::AppendRow(*m_grid, m_grid->GetItemCount() + 1, size->GetID());
    m_grid->SetItemText(row, 2, wxString::FromUTF8(size->GetName()));
    m_grid->SetItemText(row, 3, wxString::FromUTF8(MatLibText::SizeTypeText(size->GetType())));
    m_grid->SetItemText(row, 4, SizeSelText(size->IsRemnant() ? MatLibText::Yes : MatLibText::No));
    // The lengths are rounded for display only, so 1250.04 shows as 1250.0; the size keeps its
    // exact value.
    m_grid->SetItemText(row, 5, wxString::FromUTF8(NumberText::Format("%.1f", size->GetWidth())));
    m_grid->SetItemText(row, 6, wxString::FromUTF8(NumberText::Format("%.1f", size->GetHeight())));
    m_grid->SetItemText(row, 7, wxString::Format("%d", size->GetTotalNum()));
    m_grid->SetItemText(row, 8, wxString::Format("%d", size->GetAvailableNum()));
    return row;
}

void MatSizeSelDlg::SelectOnly(int row)
{
    m_grid->ClearSelection();
    m_grid->SelectRow(row, true);
}

int MatSizeSelDlg::SelectedRow() const
{
    // When several rows are selected, the last one reported counts; -1 stands for no selection.
    const std::vector<int> rows = m_grid->GetSelectedItems();
    return rows.empty() ? -1 : rows.back();
}

void MatSizeSelDlg::FillGrid(const MaterialThicknessPtr& thickness)
{
    // Each appended row is selected in turn, which raises selection events. With the flag off,
    // OnCellSelected does not queue a preview, and so a database read, for every row; a single
    // DrawPreview follows at the end.
    m_previewOn = false;
    ClearRows();
    if (thickness && thickness->GetMatSizeList()) {
        for (const IMaterialSizePtr& size : *thickness->GetMatSizeList()) {
            if (m_hideRemnant && size->IsRemnant())
                continue;
            SelectOnly(AppendRow(size));
        }
    }
    m_previewOn = true;
    if (m_grid->GetItemCount() > 0) {
        // Item indexes and grid rows are separate numberings, so the first item is translated
        // before the cell calls, while SelectOnly takes the item index.
        m_grid->MakeCellVisible(m_grid->RowOfItem(0), 1);
        SelectOnly(0);
        m_grid->SetGridCursor(m_grid->RowOfItem(0), 1);
        m_grid->SetFocus();
    }
    DrawPreview();
}

void MatSizeSelDlg::ListSizes(const MaterialThicknessPtr& thickness)
{
    ClearRows();
    if (thickness && thickness->GetMatSizeList()) {
        for (const IMaterialSizePtr& size : *thickness->GetMatSizeList())
            AppendRow(size);
    }
    // With no row selected, SelectedRow gives -1 and the DrawPreview below empties the preview.
    m_grid->ClearSelection();
    DrawPreview();
}

void MatSizeSelDlg::OnMaterialChanged(wxCommandEvent& event)
{
    event.Skip();
    // The thickness list must be rebuilt before SelectedThickness is asked, or the ids of the
    // previous material would be looked up in the new one.
    ShowThicknesses(SelectedMaterial());
    if (const MaterialThicknessPtr thickness = SelectedThickness()) {
        ListSizes(thickness);
    } else {
        ClearRows();
        DrawPreview();
    }
}

void MatSizeSelDlg::OnThicknessChanged(wxCommandEvent& event)
{
    event.Skip();
    ListSizes(SelectedThickness());
}

void MatSizeSelDlg::OnHideRemnant(wxCommandEvent& event)
{
    event.Skip();
    // A missing check box counts as not ticked.
    m_hideRemnant = m_hideBox && m_hideBox->GetValue() ? 1 : 0;
    if (!SelectedMaterial())
        return;
    if (const MaterialThicknessPtr thickness = SelectedThickness())
        FillGrid(thickness);
}

void MatSizeSelDlg::Warn(const std::string& text)
{
    QvMessageBox(this, wxString::FromUTF8(text), SizeSelText(MatLibText::ProductTitle), MB_OK | MB_ICONWARNING);
}

bool MatSizeSelDlg::AddSize(const MaterialThicknessPtr& thickness, const IMaterialSizePtr& size)
{
    // The parent id is set before the save so that the size is written as belonging to this
    // thickness.
    size->SetParentID(thickness->GetID());
    const auto conn = Library();
    // A missing connection is reported in the same way as a failed save. Returning here leaves the
    // thickness's list untouched, and the callers then add no row.
    if (!conn || !MatLibWriter::SaveMatSize(conn, size, 1, 1)) {
        Warn(Filled(MatLibText::SizeNotSaved, {size->GetName(), QvFileHelper::GetMatLibDBPath().string()}));
        return false;
    }
    // A thickness without sizes may have no list yet, so one is made for the first size added.
    if (!thickness->GetMatSizeList())
        thickness->SetMatSizeList(boost::make_shared<MaterialSizeList>());
    thickness->GetMatSizeList()->push_back(size);
    return true;
}

void MatSizeSelDlg::OnCreate(wxCommandEvent&)
{
    const MaterialThicknessPtr thickness = SelectedThickness();
    if (!thickness)
        return;
    MatSizeInfoDlg dialog(this);
    if (dialog.ShowModal() != wxID_OK || !dialog.GetMatSize())
        return;
    // The row is added only after a successful save, so the grid shows no size that the database
    // lacks. The selection is left alone, whereas an import selects its new row.
    if (AddSize(thickness, dialog.GetMatSize()))
        AppendRow(dialog.GetMatSize());
}

void MatSizeSelDlg::OnImport(wxCommandEvent&)
{
    ImpMatDlg dialog(ImpMatDlg::ImportFlags, std::string(), this);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::vector<std::string> paths = dialog.GetPaths();
    AddDxfdwgToMaterialLib(paths);
    // Recording happens only while there is a hub for it. It takes all the paths chosen, including
    // those whose import was refused, and comes after the import has finished.
    if (ApplicationCore* hub = ControlRecorder::RecordingHub())
        hub->Add_AddDxfdwgToMaterialLibOnDialogEvent(paths, ImportDescription);
}

// Goes from the file's kind to its drawing, then to line and arc geometry, closed loops and
// finally a size named after the file. Each way of failing shows one warning and returns empty, so
// the caller only has to test the pointer and can carry on.
IMaterialSizePtr MatSizeSelDlg::ImportDrawing(const std::string& path)
{
    int kind = -1;
    if (PathHelper::IsDxfFile(path))
        kind = DxfDwgConvertor::KindDxf;
    else if (PathHelper::IsDwgFile(path))
        kind = DxfDwgConvertor::KindDwg;
    if (kind < 0) {
        Warn(Filled(MatLibText::NotADrawing, {path}));
        return {};
    }
    DxfReadError error;
    const DxfDataPtr drawing = DxfDwgConvertor::ExtractPatList(path, kind, error);
    if (!drawing) {
        Warn(error.Message());
        return {};
    }
    // The tolerance for joining the geometry into loops comes from the import options, so the same
    // drawing can give different loops under different settings.
    const double tolerance = QVOptionInfo::GetInstance()->GetImpExpConfig()->GetConnectTolerance();
    const boost::shared_ptr<GeomLoopList> loops = GeomLoopMgr::BuildGeomLoop(drawing->Calculate2DLineArcs(), tolerance);
    IMaterialSizePtr size;
    if (loops && !loops->empty())
        size = MatProcessor::BuildMatSize(PathHelper::GetFileName(path), loops);
    // This one test covers both a drawing without loops and loops from which no size could be
    // built.
    if (!size)
        Warn(MatLibText::TranslateString(MatLibText::NoClosedLoop));
    return size;
}

void MatSizeSelDlg::AddDxfdwgToMaterialLib(const std::vector<std::string>& paths)
{
    // The material is tested first because without one there is no thickness either; the other
    // order would report the thickness code in both cases.
    if (!SelectedMaterial()) {
        DebugWarner::Warn(NoMaterialCode, this);
        return;
    }
    const MaterialThicknessPtr thickness = SelectedThickness();
    if (!thickness) {
        DebugWarner::Warn(NoThicknessCode, this);
        return;
    }
    for (const std::string& path : paths) {
        const IMaterialSizePtr size = ImportDrawing(path);
        // Each saved size takes over the selection, so after several files the last one that
        // succeeded is selected, and a refused file leaves the selection as it was.
        if (size && AddSize(thickness, size))
            SelectOnly(AppendRow(size));
    }
}

void MatSizeSelDlg::OnOK(wxCommandEvent&)
{
    m_hideRemnant = m_hideBox && m_hideBox->GetValue() ? 1 : 0;
    const MaterialThicknessPtr thickness = SelectedThickness();
    const int row = SelectedRow();
    if (!SelectedMaterial() || !thickness || row < 0 || !thickness->GetMatSizeList())
        return;
    // The row gives only an id; the object is looked up in the loaded list, which also holds the
    // sizes added during this dialog. An id not found there keeps the dialog open.
    const IMaterialSizePtr size = thickness->GetMatSizeList()->GetItemByID(GetRowSizeID(row));
    if (!size)
        return;
    // Stored before EndModal, which clears the ids that the selection is resolved through.
    m_selSize = size;
    EndModal(1);
}

void MatSizeSelDlg::DrawPreview()
{
    if (!m_preview)
        return;
    IMaterialSizePtr size;
    const int row = SelectedRow();
    // This runs on every paint as well as on selection changes, so a read error goes to the log
    // instead of a message box. The size then stays empty and is handled like a missing selection.
    if (row >= 0 && Library()) {
        try {
            size = MatLibLoader::LoadMatSize(Library(), GetRowSizeID(row));
        } catch (const DBException& e) {
            MessageSink::WriteEventLog(std::string("The material size could not be read: ") + e.what());
        }
    }
    if (size) {
        // A size of 3000 by 1500 is fitted to x from 0 to 3000 and y from 0 to 1500.
        m_preview->FitRect(Rect2D(0.0, size->GetWidth(), 0.0, size->GetHeight()));
        m_preview->SetSolidLineArc2Ds(MatProcessor::GetBorderGeoms(size.get()));
        m_preview->SetDashLineArc2Ds(MatProcessor::GetUselessRegions(size.get()));
    } else {
        // Empty lists replace the old geometry; without them the previously selected size would
        // stay visible.
        m_preview->SetSolidLineArc2Ds({});
        m_preview->SetDashLineArc2Ds({});
    }
    m_preview->Refresh(false);
}

void MatSizeSelDlg::OnPaint(wxPaintEvent&)
{
    // Needed although nothing is drawn with it: creating the wxPaintDC is what marks the area as
    // painted.
    wxPaintDC dc(this);
    DrawPreview();
}

void MatSizeSelDlg::OnCellSelected(wxGridEvent& event)
{
    event.Skip();
    // The event arrives while the grid is still changing its selection, and DrawPreview reads that
    // selection, so the drawing waits until the event has been handled.
    if (m_previewOn)
        CallAfter([this] { DrawPreview(); });
}

void MatSizeSelDlg::OnRangeSelected(wxGridRangeSelectEvent& event)
{
    event.Skip();
    // Deselections are ignored, among them those caused by the ClearSelection in SelectOnly.
    if (!event.Selecting())
        return;
    // One row at a time: a row added to the selection by Ctrl or Shift replaces the others.
    const int row = m_grid->ItemOfRow(event.GetBottomRow());
    // The row is captured by value because the event no longer exists when the call runs.
    // Extending a selection down from row 2 to row 5 leaves only row 5. SelectOnly may raise this
    // event again, but by then just one row is selected, so the correction does not repeat itself.
    CallAfter([this, row] {
        if (m_grid->GetSelectedItems().size() > 1 && row >= 0)
            SelectOnly(row);
        if (m_previewOn)
            DrawPreview();
    });
}

} // namespace Quorvant
