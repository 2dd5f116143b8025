/*
 * Turns the selections and commands of the material tree into reads and writes of the material
 * database, and changes the tree to match once a write has succeeded. The selected tree item
 * supplies the kind and the database id that decide which page, question and writer function
 * apply. Edits go from the page through WritePage to the database, and SaveNodePage then copies
 * the stored name to the tree. The commands for new, imported and deleted entries start from the
 * current selection or a dialog and end quietly when either gives nothing. A failed write is
 * reported by a warning and adds no node.
 */
#include "views/MatLibController.h"

#include "views/InOneTransaction.h"
#include "views/KbText.h"
#include "views/MakeUniqueName.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "geometrybase/GeomLoopMgr.h"
#include "importexport/ExportManager.h"
#include "importexport/ImportManager.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibNodeType.h"
#include "materiallib/MatLibWriter.h"
#include "materiallib/MatProcessor.h"
#include "materiallib/MaterialLibNode.h"
#include "options/QVOptionInfo.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"
#include "utility/PathHelper.h"

#include <exception>
#include <functional>

namespace Quorvant {

namespace {

// The image index handed to AppendChild for a new node of each kind.
constexpr int MaterialImage = 0, ThicknessImage = 1, SizeImage = 2;

// The pages hand over their values by position. A property that is too short gives an empty text
// here, and 0.0 or -1 in the two helpers below, instead of an access past its end.
std::string TextAt(const DataProperty& prop, int index)
{
    return prop.Count() > index ? prop.GetItem(index).GetValue().ToText() : std::string();
}
double RealAt(const DataProperty& prop, int index)
{
    return prop.Count() > index ? prop.GetItem(index).GetValue().ToDouble() : 0.0;
}
// The fallback is -1 because the id lookups of this file use that value for "nothing found".
int64_t IdAt(const DataProperty& prop, int index)
{
    return prop.Count() > index ? prop.GetItem(index).GetValue().ToInt64() : -1;
}

// Whether the material or one of its thicknesses or sizes has an id stored here.
bool IdsTaken(const MaterialPtr& material, const LibConnections& conns)
{
    // The properties are not used; the call only serves to tell whether a row with this id exists.
    DataProperty prop;
    if (MatLibLoader::GetMatProp(conns.mat, material->GetID(), prop))
        return true;
    // Without thicknesses there are no further ids to compare, so the material's own id has
    // decided.
    if (!material->GetMatThickList())
        return false;
    for (const MaterialThicknessPtr& thickness : *material->GetMatThickList()) {
        if (!thickness)
            continue;
        // A thickness counts as stored when a material can be found for its id, and a size below
        // when a thickness can be found for it. One hit is enough, since the material is then
        // replaced as a whole.
        if (MatLibLoader::GetMatID(conns.mat, thickness->GetID()) != -1)
            return true;
        if (thickness->GetMatSizeList())
            for (const IMaterialSizePtr& size : *thickness->GetMatSizeList())
                if (size && MatLibLoader::GetMatThickID(conns.mat, size->GetID()) != -1)
                    return true;
    }
    return false;
}

} // namespace

MatLibController::MatLibController(IMatLibTree& tree, ILibViewHost& host, IMatPages& pages, IMatDialogs& dialogs,
                                   bool showAll, LibConnections conns)
    : LibViewController(tree, host, LogTaskText, SaveFailedWarning), m_tree(tree), m_pages(pages), m_dialogs(dialogs), m_showAll(showAll),
      m_conns(std::move(conns))
{
}

// The loader's flag is the reverse of the switch: 0 loads everything, 1 leaves the hidden entries
// out. LoadAllMat takes its flag in the same sense further down.
IMaterialLibNodePtr MatLibController::LoadLibTree() const { return MatLibLoader::LoadMatLibTree(m_conns.mat, m_showAll ? 0 : 1); }

// Returns true for a command of this page even when its handler did nothing, for example because
// no item of the right kind was selected. False leaves the command to the caller.
bool MatLibController::OnCommand(int command)
{
    switch (command) {
    case CmdDeleteMaterial: OnDelete(MATLIB_NODE_MATERIAL); return true;
    case CmdDeleteThickness: OnDelete(MATLIB_NODE_THICKNESS); return true;
    case CmdDeleteSize: OnDelete(MATLIB_NODE_SIZE); return true;
    case CmdNewMaterial: OnNewMaterial(); return true;
    case CmdNewThickness: OnNewThickness(); return true;
    case CmdNewSize: OnNewSize(); return true;
    case CmdSetDefault: OnSetDefault(); return true;
    case CmdImportSizes: OnImportSizes(); return true;
    case CmdImportMaterial: OnImportMaterial(); return true;
    case CmdExportMaterial: OnExportMaterial(); return true;
    default: return false;
    }
}

// The text id of the save question. SaveNodePage asks only after IsNodeModified has returned true,
// which it does not do for other kinds, so the 0 is not shown from there.
int MatLibController::QuestionOf(int kind) const
{
    switch (kind) {
    case MATLIB_NODE_MATERIAL: return 17592;
    case MATLIB_NODE_THICKNESS: return 17602;
    case MATLIB_NODE_SIZE: return 17612;
    default: return 0;
    }
}

// Takes just the kind from the item and the state from that kind's page. The answer therefore
// holds only for the item whose page is being shown.
bool MatLibController::IsNodeModified(LibTreeItem item)
{
    switch (m_tree.GetItemKind(item)) {
    case MATLIB_NODE_MATERIAL: return m_pages.IsMatModified();
    case MATLIB_NODE_THICKNESS: return m_pages.IsThickModified();
    case MATLIB_NODE_SIZE: {
        // The size page hands out the edited object itself, which may be empty; an empty one
        // counts as unchanged. WritePage relies on this check when it uses the size.
        const IMaterialSizePtr size = m_pages.GetMatSize();
        return size && size->IsModified();
    }
    default: return false;
    }
}

// Stores what the kind's page holds and hands back the name for the tree. The name is set before
// the write is tried, so the caller may use it only after true.
bool MatLibController::WritePage(int kind, std::string& name)
{
    const int64_t now = DateHelper::GetTickCount();
    switch (kind) {
    case MATLIB_NODE_MATERIAL: {
        const DataProperty prop = m_pages.GetMatProp();
        name = TextAt(prop, 1);
        // The page's values do not come in the order of the parameters: item 3 is passed before
        // item 2. The material row takes the new modification time in the same call, so no
        // transaction is needed here.
        return MatLibWriter::UpdateMat(m_conns.mat, IdAt(prop, 0), name, TextAt(prop, 3), RealAt(prop, 2), now, 1);
    }
    case MATLIB_NODE_THICKNESS: {
        const DataProperty prop = m_pages.GetMatThickProp();
        name = TextAt(prop, 2);
        // A changed thickness also gives its material, whose id is item 1, a new modification
        // time. The transaction keeps the two writes together, so that one is not stored without
        // the other.
        return InOneTransaction(m_conns.mat, [&] {
            return MatLibWriter::UpdateMatThick(m_conns.mat, IdAt(prop, 0), name, RealAt(prop, 3), TextAt(prop, 4), 0) &&
                   MatLibWriter::UpdateMatModData(m_conns.mat, IdAt(prop, 1), now, 0);
        });
    }
    case MATLIB_NODE_SIZE: {
        const IMaterialSizePtr size = m_pages.GetMatSize();
        // Not checked for empty: SaveNodePage gets here only after IsNodeModified has found a
        // size.
        name = size->GetName();
        return InOneTransaction(m_conns.mat, [&] {
            // The size knows just its thickness, so the material whose time has to change is
            // looked up through that parent id.
            return MatLibWriter::SaveMatSize(m_conns.mat, size, 0, 0) &&
                   MatLibWriter::UpdateMatModData(m_conns.mat, MatLibLoader::GetMatID(m_conns.mat, size->GetParentID()),
                                                  now, 0);
        });
    }
    default: return false;
    }
}

// Both ways of saving meet here: with ask set the user decides first, without it the page is
// written at once. Unchanged is tested before the question, so a page without edits asks nothing.
LibSaveResult MatLibController::SaveNodePage(LibTreeItem item, bool ask)
{
    const int kind = m_tree.GetItemKind(item);
    if (!IsNodeModified(item))
        return LibSaveResult::Unchanged;
    if (ask && Ask(QuestionOf(kind), BoxYesNo | BoxIconQuestion) != AnswerYes)
        return LibSaveResult::Declined;
    std::string name;
    if (!WritePage(kind, name))
        return LibSaveResult::Failed;
    // Comes after the write, so a failed save leaves the stored name in the tree.
    m_tree.SetItemText(item, name);
    // The page that stays (the Save command) shows the material's new modification date.
    if (!ask && kind == MATLIB_NODE_MATERIAL)
        DisplayNode(item);
    return LibSaveResult::Saved;
}

// Reads the node afresh from the database by its id. A material or thickness page gets its own
// values and the list of its children; a size page gets the loaded size object.
void MatLibController::DisplayNode(LibTreeItem item)
{
    const int64_t id = m_tree.GetItemDataID(item);
    DataProperty prop;
    switch (m_tree.GetItemKind(item)) {
    case MATLIB_NODE_MATERIAL:
        MatLibLoader::GetMatProp(m_conns.mat, id, prop);
        m_pages.DisplayMatType(prop, MatLibLoader::GetMatThickProp(m_conns.mat, id));
        break;
    case MATLIB_NODE_THICKNESS:
        MatLibLoader::GetMatThickProp(m_conns.mat, id, prop);
        m_pages.DisplayMatThick(prop, MatLibLoader::GetMatSizeProp(m_conns.mat, id));
        break;
    case MATLIB_NODE_SIZE: m_pages.DisplayMatSize(MatLibLoader::LoadMatSize(m_conns.mat, id)); break;
    default: break;
    }
}

std::vector<LibMenuEntry> MatLibController::MenuOfKind(int kind) const
{
    switch (kind) {
    case MATLIB_NODE_MATERIAL: return {{17700, CmdDeleteMaterial}, {10581, CmdExportMaterial}, {17703, CmdNewThickness}};
    case MATLIB_NODE_THICKNESS:
        return {{17701, CmdDeleteThickness}, {0, 0}, {17704, CmdNewSize}, {17705, CmdImportSizes}};
    case MATLIB_NODE_SIZE: return {{17702, CmdDeleteSize}};
    default: return {};
    }
}

int64_t MatLibController::DefaultOf(int item) const
{
    // Read at each call and not kept, because OnSetDefault can change the default at any time.
    const int64_t sizeID = MatLibLoader::GetDflMatSize(m_conns.mat);
    // A negative item asks for the size id itself, which needs no second read.
    if (sizeID == -1 || item < 0)
        return sizeID;
    DataProperty prop;
    return MatLibLoader::GetMatSizeProp(m_conns.mat, sizeID, prop) ? IdAt(prop, item) : -1;
}

// Guards the commands: 0 comes back both when nothing is selected and when the selection is of
// another kind.
LibTreeItem MatLibController::SelectedOfKind(int kind) const
{
    const LibTreeItem selected = m_tree.GetSelectedItem();
    return selected && m_tree.GetItemKind(selected) == kind ? selected : 0;
}

// One routine for the three kinds, driven by a table row: where to find the id that must not be
// deleted, the refusal text, the question and the delete function. If the default is size 30 of
// thickness 20 in material 10, item 4 gives 10, item 5 gives 20 and -1 gives 30, so each of these
// three is refused.
void MatLibController::OnDelete(int kind)
{
    struct Rule {
        int defaultItem, refusal, question;
        bool (*remove)(const LibConnections::DBConnectPtr&, int64_t, int);
    };
    const Rule rule = kind == MATLIB_NODE_MATERIAL    ? Rule{4, 17591, 17590, &MatLibWriter::DeleteMat}
                      : kind == MATLIB_NODE_THICKNESS ? Rule{5, 17601, 17600, &MatLibWriter::DeleteMatName}
                                                      : Rule{-1, 17611, 17610, &MatLibWriter::DeleteMatSize};
    const LibTreeItem selected = SelectedOfKind(kind);
    if (!selected)
        return;
    const int64_t id = m_tree.GetItemDataID(selected);
    const int64_t dfl = DefaultOf(rule.defaultItem);
    // Without a default DefaultOf returns -1, and nothing is held back.
    if (dfl != -1 && dfl == id) {
        Warn(rule.refusal);
        return;
    }
    DeleteAfterQuestion(selected, rule.question, [&] { return rule.remove(m_conns.mat, id, 1); });
}

void MatLibController::OnNewMaterial()
{
    const MaterialPtr material = m_dialogs.NewMaterial();
    if (!material)
        return;
    // Saved before the tree is touched, so a node added here stands for a stored material.
    if (!MatLibWriter::SaveMat(m_conns.mat, material, 1, 1, 1)) {
        DebugWarner::Warn(SaveFailedWarning);
        return;
    }
    // Parent 0 puts the node at the top level, since the tree has no root.
    m_tree.SelectItem(m_tree.AppendChild(0, material->GetName(), MaterialImage, MATLIB_NODE_MATERIAL, material->GetID()));
}

void MatLibController::OnNewThickness()
{
    const LibTreeItem selected = SelectedOfKind(MATLIB_NODE_MATERIAL);
    if (!selected)
        return;
    const MaterialThicknessPtr thickness = m_dialogs.NewThickness();
    if (!thickness)
        return;
    // The parent id must be set before saving, because it is what ties the new thickness to the
    // selected material.
    thickness->SetParentID(m_tree.GetItemDataID(selected));
    if (!MatLibWriter::SaveMatThick(m_conns.mat, thickness, 1, 1, 1)) {
        DebugWarner::Warn(SaveFailedWarning);
        return;
    }
    m_tree.SelectItem(
        m_tree.AppendChild(selected, thickness->GetName(), ThicknessImage, MATLIB_NODE_THICKNESS, thickness->GetID()));
}

void MatLibController::OnNewSize()
{
    const LibTreeItem selected = SelectedOfKind(MATLIB_NODE_THICKNESS);
    if (!selected)
        return;
    const IMaterialSizePtr size = m_dialogs.NewSize();
    if (!size)
        return;
    // The parent of a size is the thickness, not the material.
    size->SetParentID(m_tree.GetItemDataID(selected));
    if (!MatLibWriter::SaveMatSize(m_conns.mat, size, 1, 1)) {
        DebugWarner::Warn(SaveFailedWarning);
        return;
    }
    m_tree.SelectItem(m_tree.AppendChild(selected, size->GetName(), SizeImage, MATLIB_NODE_SIZE, size->GetID()));
}

void MatLibController::OnSetDefault()
{
    // The dialog starts from the current default and leaves the chosen id in the same variable.
    // Nothing is written when it is cancelled.
    int64_t sizeID = MatLibLoader::GetDflMatSize(m_conns.mat);
    if (m_dialogs.ChooseDefaultSize(sizeID) && !MatLibWriter::SaveDflMatSize(m_conns.mat, sizeID))
        DebugWarner::Warn(SaveFailedWarning);
}

void MatLibController::OnImportSizes()
{
    const LibTreeItem thicknessItem = SelectedOfKind(MATLIB_NODE_THICKNESS);
    if (!thicknessItem)
        return;
    const std::vector<std::string> files = m_dialogs.ChooseDrawings();
    // Item and id are taken once, before the loop, because each imported size becomes the
    // selection and the thickness is then no longer selected.
    const int64_t thicknessID = m_tree.GetItemDataID(thicknessItem);
    const auto options = QVOptionInfo::GetInstance();
    // Without options the ends of the lines are joined with a tolerance of 0.0.
    const double tolerance = options && options->GetImpExpConfig() ? options->GetImpExpConfig()->GetConnectTolerance() : 0.0;
    // Each file stands alone: one that fails gives its message and the loop goes on, so of three
    // files with a bad second one the first and third are still added.
    for (const std::string& file : files) {
        const int kind = PathHelper::IsDxfFile(file) ? DxfDwgConvertor::KindDxf
                         : PathHelper::IsDwgFile(file) ? DxfDwgConvertor::KindDwg
                                                        : -1;
        if (kind == -1) {
            Warn(NoClosedLoopText);
            continue;
        }
        DxfReadError error;
        const DxfDataPtr drawing = DxfDwgConvertor::ExtractPatList(file, kind, error);
        if (!drawing) {
            // Here the reader's own message is shown, as it tells more than the general text about
            // a missing closed loop.
            Host().ShowBox(error.Message(), BoxOk | BoxIconWarning);
            continue;
        }
        const auto loops = GeomLoopMgr::BuildGeomLoop(drawing->Calculate2DLineArcs(), tolerance);
        if (!loops || loops->empty()) {
            Warn(NoClosedLoopText);
            continue;
        }
        const IMaterialSizePtr size = MatProcessor::BuildMatSize(PathHelper::GetFileName(file), loops);
        if (!size) {
            Warn(NoClosedLoopText);
            continue;
        }
        size->SetParentID(thicknessID);
        if (!MatLibWriter::SaveMatSize(m_conns.mat, size, 1, 1)) {
            DebugWarner::Warn(SaveFailedWarning);
            continue;
        }
        m_tree.SelectItem(m_tree.AppendChild(thicknessItem, size->GetName(), SizeImage, MATLIB_NODE_SIZE, size->GetID()));
    }
}

MaterialPtr MatLibController::AddImportedMaterial(const MaterialPtr& imported, const LibConnections& conns)
{
    if (!imported)
        return MaterialPtr();
    // The clone brings new ids; without a clash the caller's object itself is used, and a new name
    // set below then changes that object too.
    MaterialPtr material = IdsTaken(imported, conns) ? boost::dynamic_pointer_cast<Material>(imported->Clone()) : imported;
    std::vector<std::string> names;
    // Flag 0 includes the hidden materials, so the name is also unique among entries the tree may
    // not show.
    if (const MaterialListPtr all = MatLibLoader::LoadAllMat(conns.mat, 0))
        for (const MaterialPtr& stored : *all)
            if (stored)
                names.push_back(stored->GetName());
    std::string name;
    if (MakeUniqueName(names, material->GetName(), name))
        material->SetName(name);
    if (!MatLibWriter::SaveMat(conns.mat, material, 1, 1, 1))
        return MaterialPtr();
    return material;
}

void MatLibController::OnImportMaterial()
{
    const std::string path = Host().ChooseOpenFile(KbText::Get(DefaultExtText), KbText::Get(FilterText));
    if (path.empty())
        return;
    const MaterialPtr imported = ImportManager::ImportMat(path);
    if (!imported)
        return;
    const MaterialPtr material = AddImportedMaterial(imported, m_conns);
    if (!material) {
        DebugWarner::Warn(SaveFailedWarning);
        return;
    }
    // Read back by the id of the material as stored, since id and name can differ from those in
    // the file. The node brings its thicknesses and sizes along.
    const IMaterialLibNodePtr node = MatLibLoader::LoadMatTreeNode(m_conns.mat, material->GetID());
    if (!node)
        return;
    m_tree.SelectItem(m_tree.AppendMatNode(node));
    m_tree.SetFocus();
}

void MatLibController::OnExportMaterial()
{
    const LibTreeItem selected = SelectedOfKind(MATLIB_NODE_MATERIAL);
    if (!selected)
        return;
    const int64_t id = m_tree.GetItemDataID(selected);
    const std::string path = Host().ChooseSaveFile(KbText::Get(DefaultExtText), KbText::Get(FilterText));
    if (path.empty())
        return;
    // Flag 1 loads the visible materials. An id that is not among them ends the command without a
    // file or a message.
    const MaterialListPtr visible = MatLibLoader::LoadAllMat(m_conns.mat, 1);
    const MaterialPtr material = visible ? visible->GetItemByID(id) : MaterialPtr();
    if (!material)
        return;
    if (ExportManager::ExportMat(material, path))
        Host().ShowBox(KbText::Get(ExportedText), BoxOk | BoxIconInformation);
}

} // namespace Quorvant
