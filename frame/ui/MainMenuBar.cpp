/*
 * Builds the menu bar from fixed menus and from the same RibbonLayout categories that the ribbon
 * shows, then switches the contextual menus on and off. Each menu function returns a fresh wxMenu
 * that passes into the bar's ownership through Append, so nothing here deletes one. Items go
 * through AppendItem and carry a command id but no handler. ShowContext recognises a menu by its
 * title, so it and Create have to form category titles in the same way.
 */
#include "frame/ui/MainMenuBar.h"

#include "frame/ui/FrameCommandIds.h"
#include "frame/ui/RibbonIcons.h"

#include "utility/MultiLanguageMgr.h"

#include <wx/menu.h>

namespace Quorvant {
namespace {

// The short names of framework commands (their prompt's last line).
constexpr int DeleteCommandText = 57632;
constexpr int RedoCommandText = 57644;
constexpr int NextWindowText = 61188;
constexpr int PreviousWindowText = 61189;
constexpr int CloseWindowText = 61190;
constexpr int CloseAllWindowsText = 61205;

wxString MenuText(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// The id travels in a RibbonButtonDef with only textId set, so that a fixed item's text passes
// through the same RibbonLayout::Label as a ribbon button's.
wxString MenuLabel(int textId)
{
    RibbonButtonDef def;
    def.textId = textId;
    return MenuText(RibbonLayout::Label(def));
}

// A text of the menu resources in the current language, with its shortcut as the toolkit reads it.
wxString MenuResourceText(const char* english)
{
    return MenuText(MultiLanguageMgr::GetInstance()->TranslateKnownText(english));
}

// A single ampersand marks the access key in a wx label and a doubled one shows itself: "A & B"
// becomes "A && B". MenuResourceText's results skip this, as their ampersands are meant as marks.
wxString MenuEscaped(wxString text)
{
    text.Replace("&", "&&");
    return text;
}

// A menu item of the command with its picture.
void AppendItem(wxMenu* menu, int command, const wxString& text, const std::string& icon = std::string(),
            wxItemKind kind = wxITEM_NORMAL)
{
    // wx asserts on ids above 32767 at construction (for 16-bit platforms) but works with
    // them: the item is made with a stand-in id and renumbered before it joins the menu.
    auto* item = new wxMenuItem(menu, 1, text, wxEmptyString, kind);
    item->SetId(command);
    // A check item gets no picture even when an icon is named, as CategoryMenu does for pane
    // toggles. The picture is set before Append because some wx ports only take it up when the
    // item joins the menu.
    if (!icon.empty() && kind == wxITEM_NORMAL)
        item->SetBitmap(RibbonIcons::Bundle(icon, 16));
    menu->Append(item);
}

wxMenu* FileMenu()
{
    auto* menu = new wxMenu;
    AppendItem(menu, FrameworkCommand::New, MenuLabel(14196) + "...\tCtrl+N", "document-new");
    AppendItem(menu, FrameworkCommand::Open, MenuResourceText("&Open...\tCtrl+O"), "document-open");
    AppendItem(menu, FrameworkCommand::Close, MenuResourceText("&Close"));
    AppendItem(menu, FrameworkCommand::Save, MenuResourceText("&Save\tCtrl+S"), "document-save");
    AppendItem(menu, FrameworkCommand::SaveAs, MenuResourceText("Save &As..."), "document-save-as");
    menu->AppendSeparator();
    AppendItem(menu, FrameworkCommand::PrintSetup, MenuResourceText("P&rint Setup..."), "document-print");
    menu->AppendSeparator();
    AppendItem(menu, FrameworkCommand::Exit, MenuResourceText("E&xit"), "application-exit");
    return menu;
}

wxMenu* EditMenu()
{
    auto* menu = new wxMenu;
    AppendItem(menu, FrameworkCommand::Undo, MenuResourceText("&Undo\tCtrl+Z"), "edit-undo");
    AppendItem(menu, FrameworkCommand::Redo, MenuLabel(RedoCommandText) + "\tCtrl+Y", "edit-redo");
    menu->AppendSeparator();
    AppendItem(menu, FrameworkCommand::Delete, MenuLabel(DeleteCommandText), "edit-delete");
    AppendItem(menu, ViewCommand::CancelAction, MenuResourceText("Cancel Current Action"));
    return menu;
}

wxMenu* ViewMenu(const std::vector<RibbonPaneDef>& panes)
{
    auto* menu = new wxMenu;
    auto* paneMenu = new wxMenu;
    for (const RibbonPaneDef& pane : panes)
        AppendItem(paneMenu, pane.command, MenuEscaped(MenuText(pane.caption)), std::string(), wxITEM_CHECK);
    menu->AppendSubMenu(paneMenu, MenuResourceText("&Toolbars and Docking Windows"));
    AppendItem(menu, FrameworkCommand::StatusBar, MenuResourceText("&Status Bar"), std::string(), wxITEM_CHECK);
    menu->AppendSeparator();
    AppendItem(menu, ViewCommand::ZoomAll, MenuLabel(14515), "zoom-fit-best");
    AppendItem(menu, ViewCommand::ZoomIn, MenuLabel(14516), "zoom-in");
    AppendItem(menu, ViewCommand::ZoomOut, MenuLabel(14517), "zoom-out");
    AppendItem(menu, ViewCommand::ViewOffset, MenuLabel(14518), "view-offset");
    return menu;
}

// A category's menu: a submenu per panel, an item per button.
wxMenu* CategoryMenu(const RibbonCategoryDef& category)
{
    auto* menu = new wxMenu;
    // Panels are taken straight from the category, not page by page as in the ribbon, so a panel
    // that sits on two ribbon pages is listed once.
    for (const RibbonPanelDef& panel : category.panels) {
        auto* sub = new wxMenu;
        for (const RibbonButtonDef& button : panel.buttons) {
            // The range includes both ends and matches IsToggle of the ribbon, so that a pane
            // command is a check item here and a toggle button there.
            const bool toggle = button.command >= PaneCommand::First && button.command <= PaneCommand::Last;
            AppendItem(sub, button.command, MenuEscaped(MenuText(RibbonLayout::Label(button))), button.icon,
                   toggle ? wxITEM_CHECK : wxITEM_NORMAL);
        }
        menu->AppendSubMenu(sub, MenuEscaped(MenuText(RibbonLayout::Text(panel.titleId))));
    }
    return menu;
}

// The document windows' menu (in place of the toolkit's, whose texts are not ours): the
// document manager closes the documents, the frame steps through their windows.
wxMenu* WindowMenu()
{
    auto* menu = new wxMenu;
    AppendItem(menu, FrameworkCommand::Close, MenuLabel(CloseWindowText));
    AppendItem(menu, wxID_CLOSE_ALL, MenuLabel(CloseAllWindowsText));
    menu->AppendSeparator();
    AppendItem(menu, wxID_MDI_WINDOW_NEXT, MenuLabel(NextWindowText));
    AppendItem(menu, wxID_MDI_WINDOW_PREV, MenuLabel(PreviousWindowText));
    return menu;
}

wxMenu* HelpMenu()
{
    auto* menu = new wxMenu;
    AppendItem(menu, ProgramCommand::HelpFile, MenuLabel(14152) + "\tF1", "help-browser");
    AppendItem(menu, ProgramCommand::HelpVideo, MenuLabel(14151), "help-video");
    AppendItem(menu, ProgramCommand::WebSite, MenuLabel(14153), "web-browser");
    menu->AppendSeparator();
    AppendItem(menu, FrameworkCommand::About, MenuLabel(14155) + "...", "help-about");
    return menu;
}

} // namespace

// Category menus stand between View and Window: with four categories they take positions 3 to 6 of
// nine menus. They all start enabled, so ShowContext has to be called once the bar is on its
// frame.
std::unique_ptr<wxMenuBar> MainMenuBar::Create(const std::vector<RibbonPaneDef>& panes)
{
    auto bar = std::make_unique<wxMenuBar>();
    bar->Append(FileMenu(), MenuResourceText("&File"));
    bar->Append(EditMenu(), MenuResourceText("&Edit"));
    bar->Append(ViewMenu(panes), MenuResourceText("&View"));
    for (const RibbonCategoryDef& category : RibbonLayout::Categories(panes))
        bar->Append(CategoryMenu(category), MenuEscaped(MenuText(RibbonLayout::Text(category.titleId))));
    bar->Append(WindowMenu(), MenuResourceText("&Window"));
    bar->Append(HelpMenu(), MenuResourceText("&Help"));
    return bar;
}

void MainMenuBar::ShowContext(wxMenuBar* bar, RibbonContext context)
{
    if (!bar)
        return;
    // GetMenuLabel returns titles with their ampersands, so the texts are escaped as in Create; an
    // unescaped one would not match.
    const wxString part = MenuEscaped(MenuText(RibbonLayout::Text(RibbonLayout::PartEditText)));
    const wxString sheet = MenuEscaped(MenuText(RibbonLayout::Text(RibbonLayout::SheetEditText)));
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        // Menus with other titles are left alone. RibbonContext::None equals neither branch's
        // context, so both contextual menus are disabled.
        const wxString title = bar->GetMenuLabel(i);
        if (title == part)
            bar->EnableTop(i, context == RibbonContext::PartEdit);
        else if (title == sheet)
            bar->EnableTop(i, context == RibbonContext::SheetEdit);
    }
}

} // namespace Quorvant
