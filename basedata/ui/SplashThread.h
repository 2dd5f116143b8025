#pragma once
// The start-up splash of the main program. GTK has one GUI thread, so the splash is no
// thread of its own: InitInstance creates the window at once on the UI thread, and the
// start-up lets events run between its steps. HideSplash closes and destroys the window; it
// is safe before the window exists (no window is made then) and after it is gone.
#include "basedata/ui/SplashWnd.h"

#include <wx/weakref.h>

#include <filesystem>

namespace Quorvant {

class SplashThread {
public:
    SplashThread();
    ~SplashThread();
    SplashThread(const SplashThread&) = delete;
    SplashThread& operator=(const SplashThread&) = delete;

    // The bitmap source (resource 453 unless set); before InitInstance.
    void SetBitmapToUse(const std::filesystem::path& file);
    void SetBitmapToUse(unsigned int resourceId);
    void SetBitmapToUse(const char* resourceName);

    // Creates and shows the splash window; 1.
    int InitInstance();
    // Lets the window close, closes it and destroys it.
    void HideSplash();

    // The window while it exists; null before InitInstance and once it is destroyed.
    SplashWnd* GetSplashWnd() const { return m_wnd.get(); }

private:
    enum class Source { Default, File, Id, Name };

    wxWeakRef<SplashWnd> m_wnd;
    Source m_source = Source::Default;
    std::filesystem::path m_file;
    unsigned int m_id = SplashWnd::DefaultBitmapId;
    std::string m_name;
    bool m_hidden = false;
};

} // namespace Quorvant
