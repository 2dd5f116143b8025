#pragma once
// The window-free part of the material library page: the tree of materials (kind 20), their
// thicknesses (21) and sheet sizes (22) without a root, the page of each kind, the save offer
// and the Save command with the page's messages, the context menus, creating and deleting
// with the default sheet size guarded, the default size, polygon sizes from drawings, and
// the import and export of materials.
#include "views/IMatLibParts.h"
#include "views/LibConnections.h"
#include "views/LibViewController.h"

namespace Quorvant {

class MatLibController : public LibViewController {
public:
    static constexpr int CmdDeleteMaterial = 17750;
    static constexpr int CmdNewMaterial = 17751;
    static constexpr int CmdImportMaterial = 17752;
    static constexpr int CmdExportMaterial = 17753;
    static constexpr int CmdDeleteThickness = 17760;
    static constexpr int CmdNewThickness = 17761;
    static constexpr int CmdDeleteSize = 17770;
    static constexpr int CmdNewSize = 17771;
    static constexpr int CmdImportSizes = 17772;
    static constexpr int CmdSetDefault = 1086;

    static constexpr int TitleText = 17013;
    static constexpr int LogTaskText = 17550;
    static constexpr int NoClosedLoopText = 17617;
    static constexpr int DefaultExtText = 21015;
    static constexpr int FilterText = 21028;
    static constexpr int ExportedText = 21055;
    // Our own code: a write of the page failed (its changes are kept).
    static constexpr int SaveFailedWarning = 61751;

    MatLibController(IMatLibTree& tree, ILibViewHost& host, IMatPages& pages, IMatDialogs& dialogs, bool showAll,
                     LibConnections conns = LibConnections::FromDataBaseMgr());

    IMaterialLibNodePtr LoadLibTree() const;
    bool OnCommand(int command) override;


    // The material as it landed here (new ids when any of its ids is stored here, a unique
    // name), or empty when it could not be saved.
    static MaterialPtr AddImportedMaterial(const MaterialPtr& imported, const LibConnections& conns);

protected:
    LibSaveResult SaveNodePage(LibTreeItem item, bool ask) override;
    bool IsNodeModified(LibTreeItem item) override;
    void DisplayNode(LibTreeItem item) override;
    std::vector<LibMenuEntry> MenuOfKind(int kind) const override;
    int QuestionOf(int kind) const override;

private:
    bool WritePage(int kind, std::string& name);
    void OnDelete(int kind);
    void OnNewMaterial();
    void OnNewThickness();
    void OnNewSize();
    void OnSetDefault();
    void OnImportSizes();
    void OnImportMaterial();
    void OnExportMaterial();
    // The id of the default sheet size's material (item 4) or thickness (item 5); the size id
    // itself for item -1; -1 without a default.
    int64_t DefaultOf(int item) const;
    LibTreeItem SelectedOfKind(int kind) const;

    IMatLibTree& m_tree;
    IMatPages& m_pages;
    IMatDialogs& m_dialogs;
    bool m_showAll;
    LibConnections m_conns;
};

} // namespace Quorvant
