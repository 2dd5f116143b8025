// QvDialogSheet OUT_FOLDER [TEMPLATE_ID...]
// QvDialogSheet --reading [TEMPLATE_ID...]   prints how the templates read, as text
// The contact sheet of the dialog templates: builds every template of the resource module (or
// the ones named) as the programs do - a popup as a QVDialog, a page as a QVDialogPage in a
// dialog - opens it under the display, and writes what it shows to OUT_FOLDER/<id>.png, and
// for a dialog that shows rule pages, to <id>-<page>.png with each page in place; then
// one overview page per program (overview-<program>.png) with all of that program's dialogs
// side by side, each with its id and caption. Run it under Xvfb (scripts/dialog-sheet).
#include "uilib/tools/TemplateWindow.h" // first: the dialog bases cast windows

#include "uilib/tools/PageEmbeddings.h"
#include "uilib/ui/DialogReading.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/ResourceModule.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace Quorvant {
namespace {

// The program whose windows a template serves, from the part of the system its class
// belongs to: the libraries' editors are the knowledge-base program's, the report templates
// the template designer's, the rest the main program's.
std::string ProgramOf(const QvResDialog& t)
{
    for (unsigned i = 0; i < t.classCount; ++i) {
        const std::string part = t.classes[i].part ? t.classes[i].part : "";
        if (part == "expert library" || part == "machine library" || part == "material library")
            return "knowledgebase";
        if (part == "report templates")
            return "templatedesign";
        if (!part.empty())
            return "main";
    }
    return "unassigned";
}

void Settle(int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 10) {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    wxYield();
}

// What the window shows, read back from the screen.
wxBitmap Capture(wxWindow& w)
{
    for (int waited = 0; waited < 2000 && !w.IsShownOnScreen(); waited += 10)
        Settle(10);
    w.Raise();
    w.Refresh();
    w.Update();
    Settle(250);
    const wxSize r = w.GetClientSize();
    wxBitmap shot(std::max(1, r.x), std::max(1, r.y));
    wxMemoryDC mem(shot);
    wxClientDC window(&w);
    mem.Blit(0, 0, r.x, r.y, &window, 0, 0);
    mem.SelectObject(wxNullBitmap);
    return shot;
}

// Gone from the screen before the next one comes up.
// What template `id` shows, with the page of `embedding` over its placeholder when one is given.
wxBitmap Render(int id, const PageEmbedding* embedding = nullptr)
{
    wxBitmap shot;
    {
        TemplateWindow window(id, wxPoint(0, 0));
        if (embedding && !window.Embed(embedding->page, embedding->placeholder))
            std::fprintf(stderr, "QvDialogSheet: template %d has no control %d\n", id, embedding->placeholder);
        window.Show();
        shot = Capture(window.Top());
    }
    // Gone from the screen before the next one comes up.
    Settle(50);
    return shot;
}

std::string NameOf(const QvResDialog& t, int i)
{
    const QvResControl& c = t.controls[i];
    std::string n = c.id == -1 ? "@" + std::to_string(i + 1) : std::to_string(c.id);
    if (c.text && *c.text)
        n += std::string(" \"") + c.text + "\"";
    return n;
}

void PrintNode(const QvResDialog& t, const LayoutNode& node, int depth)
{
    const std::string indent(2 * depth, ' ');
    switch (node.kind) {
    case LayoutNode::Kind::Row: {
        std::string line = indent + (node.form ? "form" : node.beside ? "beside" : "row");
        for (int i : node.controls)
            line += " | " + NameOf(t, i);
        std::printf("%s\n", line.c_str());
        return;
    }
    case LayoutNode::Kind::Box: std::printf("%sbox %s\n", indent.c_str(), node.box >= 0 ? NameOf(t, node.box).c_str() : "?"); break;
    case LayoutNode::Kind::Columns: std::printf("%scolumns\n", indent.c_str()); break;
    case LayoutNode::Kind::Stack: std::printf("%scolumn\n", indent.c_str()); break;
    }
    for (const LayoutNode& child : node.children)
        PrintNode(t, child, depth + 1);
}

void PrintReading(int id, const QvResDialog& t)
{
    const QvResRecord* hints = ResourceModule::Find(QV_RES_DIALOG_HINTS, id);
    const DialogReading r = DialogReading::Read(t,
        hints ? std::string_view(static_cast<const char*>(hints->data), hints->count) : std::string_view());
    std::printf("dialog %d%s %s\n", id, r.hinted ? " (hinted)" : "", t.caption ? t.caption : "(page)");
    for (const LayoutNode& child : r.body.children)
        PrintNode(t, child, 1);
    std::string tail;
    for (int i : r.info)
        tail += " | " + NameOf(t, i);
    if (!tail.empty())
        std::printf("  info%s\n", tail.c_str());
    tail.clear();
    for (int i : r.closing)
        tail += " | " + NameOf(t, i);
    if (!tail.empty())
        std::printf("  closing%s\n", tail.c_str());
    for (const std::string& f : r.faults)
        std::printf("  FAULT %s\n", f.c_str());
}

struct Shot {
    int id;
    std::string caption;
    wxImage image;
};

// The overview: thumbnails in rows, each with its id and caption above it.
void WriteOverview(const std::filesystem::path& file, const std::vector<Shot>& shots)
{
    const int cell = 420, label = 18, columns = 4;
    const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    wxBitmap page(columns * cell, std::max(1, rows) * (cell + label));
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(wxFont(wxFontInfo(9)));
    for (std::size_t k = 0; k < shots.size(); ++k) {
        const int x = static_cast<int>(k % columns) * cell;
        const int y = static_cast<int>(k / columns) * (cell + label);
        const wxImage& image = shots[k].image;
        const double scale = std::min(1.0, std::min(double(cell - 8) / image.GetWidth(), double(cell - 8) / image.GetHeight()));
        const wxImage thumb = image.Scale(std::max(1, int(image.GetWidth() * scale)), std::max(1, int(image.GetHeight() * scale)),
            wxIMAGE_QUALITY_HIGH);
        dc.DrawText(wxString::Format("%d %s", shots[k].id, wxString::FromUTF8(shots[k].caption)), x + 4, y + 2);
        dc.DrawBitmap(wxBitmap(thumb), x + 4, y + label);
    }
    dc.SelectObject(wxNullBitmap);
    page.SaveFile(file.string(), wxBITMAP_TYPE_PNG);
}

class DialogSheetApp : public wxApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }

    // The whole work, without a main loop.
    int OnRun() override
    {
        if (argc < 2) {
            std::fprintf(stderr, "usage: QvDialogSheet OUT_FOLDER [TEMPLATE_ID...]\n");
            return 2;
        }
        const bool reading = argv[1] == "--reading";
        const std::filesystem::path out(argv[1].ToStdString());
        if (!reading)
            std::filesystem::create_directories(out);
        if (!ResourceModule::Load()) {
            std::fprintf(stderr, "QvDialogSheet: %s\n", ResourceModule::LastError().c_str());
            return 1;
        }
        std::vector<int> ids;
        for (int a = 2; a < argc; ++a)
            ids.push_back(std::stoi(argv[a].ToStdString()));
        if (ids.empty())
            for (int id = 0; id <= 65535; ++id)
                if (ResourceModule::FindDialogTemplate(id))
                    ids.push_back(id);
        // The texts that the translation manager misses are no news here.
        auto sink = std::make_shared<HeadlessMessageSink>();
        sink->SetEchoToStderr(false);
        ScopedMessageSink quiet(sink);
        std::map<std::string, std::vector<Shot>> programs;
        for (int id : ids) {
            const QvResDialog* t = ResourceModule::FindDialogTemplate(id);
            if (!t) {
                std::fprintf(stderr, "QvDialogSheet: no template %d\n", id);
                continue;
            }
            if (reading) {
                PrintReading(id, *t);
                continue;
            }
            const wxBitmap shot = Render(id);
            shot.SaveFile((out / (std::to_string(id) + ".png")).string(), wxBITMAP_TYPE_PNG);
            programs[ProgramOf(*t)].push_back({id, t->caption ? t->caption : "(page)", shot.ConvertToImage()});
            // The dialog again with each rule page it shows.
            for (const PageEmbedding& e : kPageEmbeddings) {
                if (e.host != id)
                    continue;
                const wxBitmap whole = Render(id, &e);
                const std::string name = std::to_string(id) + "-" + std::to_string(e.page);
                whole.SaveFile((out / (name + ".png")).string(), wxBITMAP_TYPE_PNG);
                programs[ProgramOf(*t)].push_back(
                    {id, (t->caption ? t->caption : "(page)") + std::string(" with ") + std::to_string(e.page), whole.ConvertToImage()});
            }
        }
        if (reading)
            return 0;
        for (const auto& [program, shots] : programs)
            WriteOverview(out / ("overview-" + program + ".png"), shots);
        std::printf("%zu templates in %s\n", ids.size(), out.string().c_str());
        return 0;
    }
};

} // namespace
} // namespace Quorvant

wxIMPLEMENT_APP(Quorvant::DialogSheetApp);
