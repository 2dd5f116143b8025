#pragma once
// The content of the start page: the welcome line, the "new" actions (a new part, empty or
// from a drawing; a new task, from an empty sheet or by nesting; the data center) and the
// recent data as links that open their item. A click on an action sends the program's command
// of it, a click on a link the recent-data command of its entry (the main frame's menu ids);
// while a test case is being recorded, the clicks are recorded first (ClickNewOpenButton-
// OnStartPage with the command, ClickRecentDocButtonOnStartPage with the entry's index).
// The links follow the data-item tracker's list whenever the recent-data menu is rebuilt.
// The page scrolls vertically when its content is taller than the window.
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <vector>

class wxCommandEvent;
class wxHyperlinkEvent;
class wxSizer;

namespace Quorvant {

class StartPagePanel : public wxScrolled<wxPanel> {
public:
    static constexpr int WelcomeText = 11815; // "Welcome to Quorvant!"
    static constexpr int RecentText = 10567;  // "Recent Data"

    explicit StartPagePanel(wxWindow* parent);
    ~StartPagePanel() override;

    // Rebuilds the links of every start page from the tracker's list.
    static void RefreshAll();
    void RefreshRecentData();

    // The commands of the "new" buttons, in order.
    static std::vector<int> NewCommands();

private:
    void OnNew(wxCommandEvent& event);
    void OnRecent(wxHyperlinkEvent& event);
    void Send(int command);

    wxSizer* m_recent = nullptr;
};

} // namespace Quorvant
