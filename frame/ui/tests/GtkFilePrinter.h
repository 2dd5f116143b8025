#pragma once
// Tests: printing through GTK's own print dialog under Xvfb into a PDF file. GTK's file
// backend is the only one loaded (no print server here); the print data name its "Print to
// File" printer and the file, and an answerer presses OK on the dialog once it is up.
#include <glib-object.h>
#include <wx/cmndata.h>
#include <wx/gtk/print.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace Quorvant::Testing {

// GTK's own calls, from the GTK the toolkit has loaded.
template <class Function>
Function Gtk(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// Before the process's first print dialog.
inline bool UseGtkFileBackendOnly()
{
    auto settings = Gtk<GObject* (*)()>("gtk_settings_get_default");
    if (!settings)
        return false;
    g_object_set(settings(), "gtk-print-backends", "file", nullptr);
    return true;
}

// The data choose the file printer, writing a PDF into the file.
inline void PrintIntoFile(wxPrintData& data, const std::filesystem::path& pdf)
{
    data.SetPrinterName("Print to File");
    data.ConvertToNative();
    auto* native = static_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    auto set = Gtk<void (*)(void*, const char*, const char*)>("gtk_print_settings_set");
    set(native->GetPrintConfig(), "output-uri", ("file://" + pdf.string()).c_str());
    set(native->GetPrintConfig(), "output-file-format", "pdf");
}

// Presses OK on the print dialog once it is up (started with the period to look in).
class PrintDialogAnswerer : public wxTimer {
public:
    void Notify() override
    {
        auto toplevels = Gtk<GList* (*)()>("gtk_window_list_toplevels");
        auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
        auto visible = Gtk<int (*)(void*)>("gtk_widget_get_visible");
        GList* windows = toplevels();
        for (GList* it = windows; it; it = it->next)
            if (std::string(G_OBJECT_TYPE_NAME(it->data)) == "GtkPrintUnixDialog" && visible(it->data)) {
                ++answered;
                respond(it->data, -5 /* GTK_RESPONSE_OK */);
                Stop();
            }
        g_list_free(windows);
    }
    int answered = 0;
};

} // namespace Quorvant::Testing
