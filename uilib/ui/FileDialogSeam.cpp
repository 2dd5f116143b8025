#include "uilib/ui/FileDialogSeam.h"

#include "utility/MultiLanguageMgr.h"

#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>

#include <dlfcn.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>

namespace Quorvant {

namespace {

std::mutex g_lock;
bool g_answering = false;
std::deque<std::optional<std::string>> g_answers;
std::vector<AnsweredFileDialog> g_answered;

// GTK's own calls, from the GTK the toolkit has loaded; null without one.
template <class Function>
Function GtkCall(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

struct GtkRequisitionSize {
    int width;
    int height;
};

// The size a native chooser will come up at. The chooser sets it when its window is made (the
// size kept from its last use, or none), so the window is made first; without a kept size it is
// the size the chooser asks for.
std::optional<wxSize> NativeComingSize(void* widget)
{
    using Realize = void (*)(void*);
    using DefaultSize = void (*)(void*, int*, int*);
    using PreferredSize = void (*)(void*, GtkRequisitionSize*, GtkRequisitionSize*);
    auto realize = GtkCall<Realize>("gtk_widget_realize");
    auto defaultSize = GtkCall<DefaultSize>("gtk_window_get_default_size");
    auto preferred = GtkCall<PreferredSize>("gtk_widget_get_preferred_size");
    if (!widget || !realize || !defaultSize || !preferred)
        return std::nullopt;
    realize(widget);
    GtkRequisitionSize minimum{0, 0}, natural{0, 0};
    preferred(widget, &minimum, &natural);
    int width = -1, height = -1;
    defaultSize(widget, &width, &height);
    return wxSize(std::max({minimum.width, natural.width, width}), std::max({minimum.height, natural.height, height}));
}

// Bounds a chooser whose window is up to the area: the chooser sets its size once more as it
// comes up, over a request made before.
void BoundShownChooser(void* widget, const wxRect& area)
{
    using WindowOf = void* (*)(void*);
    using Extent = int (*)(void*);
    using Resize = void (*)(void*, int, int);
    auto windowOf = GtkCall<WindowOf>("gtk_widget_get_window");
    auto width = GtkCall<Extent>("gdk_window_get_width");
    auto height = GtkCall<Extent>("gdk_window_get_height");
    auto resize = GtkCall<Resize>("gtk_window_resize");
    void* window = windowOf && widget ? windowOf(widget) : nullptr;
    if (!window || !width || !height || !resize || area.IsEmpty())
        return;
    const int w = width(window), h = height(window);
    if (w > area.width || h > area.height)
        resize(widget, std::min(w, area.width), std::min(h, area.height));
}

// The area the toolkit's choosers are bounded to while a ScopedToolkitChooserBound lives.
wxRect g_chooserArea;

// Bounds a mapped chooser once it is up, from the toolkit's idle (once).
int BoundMappedChooser(void* widget)
{
    using Unref = void (*)(void*);
    BoundShownChooser(widget, g_chooserArea);
    if (auto unref = GtkCall<Unref>("g_object_unref"))
        unref(widget);
    return 0;
}

// The toolkit's emission hook of a widget's "map": a file chooser dialog is bounded to the
// area now and once more after it has come up.
int OnWidgetMapped(void*, unsigned, const void* values, void*)
{
    using ObjectOf = void* (*)(const void*);
    using TypeName = const char* (*)(void*);
    using Size = void (*)(void*, int*, int*);
    using Resize = void (*)(void*, int, int);
    using Ref = void* (*)(void*);
    using Idle = unsigned (*)(int (*)(void*), void*);
    auto objectOf = GtkCall<ObjectOf>("g_value_get_object");
    auto typeName = GtkCall<TypeName>("g_type_name_from_instance");
    auto size = GtkCall<Size>("gtk_window_get_size");
    auto resize = GtkCall<Resize>("gtk_window_resize");
    auto ref = GtkCall<Ref>("g_object_ref");
    auto idle = GtkCall<Idle>("g_idle_add");
    void* widget = objectOf && values ? objectOf(values) : nullptr;
    const char* type = widget && typeName ? typeName(widget) : nullptr;
    if (!type || std::string(type) != "GtkFileChooserDialog" || !size || !resize || g_chooserArea.IsEmpty())
        return 1;
    int w = 0, h = 0;
    size(widget, &w, &h);
    if (w > g_chooserArea.width || h > g_chooserArea.height)
        resize(widget, std::min(w, g_chooserArea.width), std::min(h, g_chooserArea.height));
    if (ref && idle)
        idle(BoundMappedChooser, ref(widget));
    return 1; // stays installed
}

// "Save As" or "Open" in the loaded language ("Save as", 10564, and "Open", 10562, of the
// workbook), without a box when it lacks them; the English is the desktop's own wording.
wxString UntitledDialogTitle(bool save)
{
    const char* const english = save ? "Save As" : "Open";
    std::string text;
    if (!MultiLanguageMgr::GetInstance()->FindTranslation(save ? 10564 : 10562, text) || text.empty() ||
        wxString::FromUTF8(text).IsSameAs(english, false))
        return english;
    return wxString::FromUTF8(text);
}

} // namespace

ScopedToolkitChooserBound::ScopedToolkitChooserBound(const wxRect& area)
{
    using WidgetType = unsigned long (*)();
    using Lookup = unsigned (*)(const char*, unsigned long);
    using AddHook = unsigned long (*)(unsigned, unsigned, int (*)(void*, unsigned, const void*, void*), void*, void (*)(void*));
    auto widgetType = GtkCall<WidgetType>("gtk_widget_get_type");
    auto lookup = GtkCall<Lookup>("g_signal_lookup");
    auto addHook = GtkCall<AddHook>("g_signal_add_emission_hook");
    if (!widgetType || !lookup || !addHook)
        return;
    g_chooserArea = area;
    m_signal = lookup("map", widgetType());
    if (m_signal != 0)
        m_hook = addHook(m_signal, 0, OnWidgetMapped, nullptr, nullptr);
}

ScopedToolkitChooserBound::~ScopedToolkitChooserBound()
{
    using RemoveHook = void (*)(unsigned, unsigned long);
    if (m_hook != 0)
        if (auto removeHook = GtkCall<RemoveHook>("g_signal_remove_emission_hook"))
            removeHook(m_signal, m_hook);
    g_chooserArea = wxRect();
}

wxRect FileDialogSeam::WorkAreaOf(const wxWindow* window)
{
    const int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

wxSize FileDialogSeam::FitToWorkArea(wxTopLevelWindow& dialog, const wxRect& area)
{
    const bool native = dynamic_cast<wxFileDialog*>(&dialog) || dynamic_cast<wxDirDialog*>(&dialog);
    if (!native) {
        wxSize size = dialog.GetSize();
        const wxSize fitted(std::min(size.x, area.width), std::min(size.y, area.height));
        if (fitted != size)
            dialog.SetSize(fitted);
        return fitted;
    }
    void* widget = dialog.GetHandle();
    const std::optional<wxSize> coming = NativeComingSize(widget);
    if (!coming)
        return dialog.GetSize();
    const wxSize fitted(std::min(coming->x, area.width), std::min(coming->y, area.height));
    using Resize = void (*)(void*, int, int);
    auto resize = GtkCall<Resize>("gtk_window_resize");
    if (!resize)
        return fitted;
    if (fitted != *coming)
        resize(widget, fitted.x, fitted.y);
    // The chooser sets its size once more as it comes up, over a request made before; so the
    // size is bounded again once the window is up (the first thing its modal loop does).
    dialog.CallAfter([&dialog, area] { BoundShownChooser(dialog.GetHandle(), area); });
    return fitted;
}

std::optional<std::string> FileDialogSeam::Choose(wxFileDialog& dialog)
{
    const wxSize size = FitToWorkArea(dialog, WorkAreaOf(dialog.GetParent()));
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_answering) {
            g_answered.push_back({dialog.GetMessage().utf8_string(), dialog.GetWildcard().utf8_string(),
                                  dialog.GetWindowStyle(), dialog.GetFilterIndex(), size});
            if (g_answers.empty())
                return std::nullopt;
            std::optional<std::string> answer = std::move(g_answers.front());
            g_answers.pop_front();
            return answer;
        }
    }
    // A dialog made without a title gets the one the desktop's own dialogs carry, so that it
    // is not an untitled window: in the user's language, as the workbook says it.
    if (dialog.GetMessage().empty())
        dialog.SetMessage(UntitledDialogTitle(dialog.HasFlag(wxFD_SAVE)));
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath().utf8_string();
}

std::optional<std::string> FileDialogSeam::ChooseExisting(wxWindow* parent, const wxString& wildcard,
                                                          const wxString& title)
{
    wxFileDialog dialog(parent, title, wxString(), wxString(), wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return Choose(dialog);
}

ScopedFileDialogAnswers::ScopedFileDialogAnswers(std::vector<std::optional<std::string>> answers)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_answering = true;
    g_answers.assign(answers.begin(), answers.end());
    g_answered.clear();
}

ScopedFileDialogAnswers::~ScopedFileDialogAnswers()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_answering = false;
    g_answers.clear();
    g_answered.clear();
}

void ScopedFileDialogAnswers::Queue(std::optional<std::string> answer)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_answers.push_back(std::move(answer));
}

std::size_t ScopedFileDialogAnswers::Pending() const
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_answers.size();
}

std::vector<AnsweredFileDialog> ScopedFileDialogAnswers::AnsweredDialogs() const
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_answered;
}

std::vector<std::string> ScopedFileDialogAnswers::AnsweredWildcards() const
{
    std::vector<std::string> wildcards;
    for (const AnsweredFileDialog& dialog : AnsweredDialogs())
        wildcards.push_back(dialog.wildcard);
    return wildcards;
}

} // namespace Quorvant
