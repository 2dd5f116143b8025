/*
 * Declares the view that shows the material library and serves its controller. Getters expose the
 * controller, the tree, the pages and the menu button, while the page and dialog overrides are
 * private and meant to be called through their interfaces. The pointers behind the getters stay
 * null until OnInitDialog has filled them.
 */
#pragma once
// The material library page: form 105 with the material tree (1173 in group 4005), the page
// of the selected node over the placeholder 4004, the menu button 1085 ("New", "Import") and
// the button 1086 (the default sheet size). What the page does is its controller's
// (views/MatLibController.h).
#include "views/MatLibController.h"
#include "views/ui/LibFormView.h"

#include <memory>

namespace Quorvant {

class LibMenuButton;
class MatLibTree;
class MatSizeInfoPage;
class MatThickInfoPage;
class MaterialInfoPage;
class WxMatLibTree;

class MatLibView : public LibFormView, private IMatPages, private IMatDialogs {
public:
    static constexpr int TemplateID = 105;
    static constexpr int TreeID = 1173;
    static constexpr int GroupID = 4005;
    static constexpr int MenuButtonID = 1085;
    static constexpr int DefaultButtonID = 1086;

    MatLibView();
    ~MatLibView() override;

    MatLibController* GetController() const { return m_controller.get(); }
    MatLibTree* GetTree() const { return m_tree; }
    MaterialInfoPage* GetMaterialPage() const { return m_materialPage; }
    MatThickInfoPage* GetThicknessPage() const { return m_thicknessPage; }
    MatSizeInfoPage* GetSizePage() const { return m_sizePage; }
    LibMenuButton* GetMenuButton() const { return m_menuButton; }

protected:
    bool OnInitDialog() override;

private:
    void DisplayMatType(const DataProperty& material, const std::vector<DataProperty>& thicknesses) override;
    // Not a pure query: it commits the page's pending edits before it answers, as IsThickModified
    // does.
    bool IsMatModified() override;
    DataProperty GetMatProp() override;
    void DisplayMatThick(const DataProperty& thickness, const std::vector<DataProperty>& sizes) override;
    bool IsThickModified() override;
    DataProperty GetMatThickProp() override;
    void DisplayMatSize(const IMaterialSizePtr& size) override;
    IMaterialSizePtr GetMatSize() override;
    // This and the next two run a modal dialog and return an empty pointer when it is cancelled.
    MaterialPtr NewMaterial() override;
    MaterialThicknessPtr NewThickness() override;
    IMaterialSizePtr NewSize() override;
    // Takes the current default in sizeID and replaces it only when returning true.
    bool ChooseDefaultSize(int64_t& sizeID) override;
    std::vector<std::string> ChooseDrawings() override;
    void OnMenuButton(wxCommandEvent& event);

    // Plain pointers to child windows, which their parent window deletes.
    MatLibTree* m_tree = nullptr;
    LibMenuButton* m_menuButton = nullptr;
    MaterialInfoPage* m_materialPage = nullptr;
    MatThickInfoPage* m_thicknessPage = nullptr;
    MatSizeInfoPage* m_sizePage = nullptr;
    // Declared before the controller, which is built on it: members are destroyed last to first,
    // so the controller goes while the adapter still exists.
    std::unique_ptr<WxMatLibTree> m_treeParts;
    std::unique_ptr<MatLibController> m_controller;

    wxDECLARE_DYNAMIC_CLASS(MatLibView);
};

} // namespace Quorvant
