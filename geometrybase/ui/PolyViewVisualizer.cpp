/*
 * Supplies scenes that gather geometry in a PolyViewModel and show it in a PolyViewDlg. A caller
 * obtains a scene from the installed visualiser, adds items and calls Show, which picks a modal or
 * modeless dialog according to the calling thread.
 */
#include "geometrybase/ui/PolyViewVisualizer.h"

#include "geometrybase/PolyViewModel.h"
#include "geometrybase/ui/PolyViewDlg.h"

#include <wx/app.h>
#include <wx/thread.h>

namespace Quorvant {

namespace {

class PolyViewScene : public IGeomScene {
public:
    // The 1 switches the coordinate labels on.
    explicit PolyViewScene(std::string const& title) : m_model(title, 1) {}

    void AddPolygon(boost::shared_ptr<Polygon2D> const& poly, COLORREF colour) override
    {
        m_model.AddPolygon(poly, colour);
    }
    void AddLine(boost::shared_ptr<Line2D> const& line, COLORREF colour, int number) override
    {
        m_model.AddLine(line, colour, number);
    }
    void AddArc(boost::shared_ptr<Arc2D> const& arc, COLORREF colour) override { m_model.AddArc(arc, colour); }
    void AddRectangle(boost::shared_ptr<Rect2D> const& rect, COLORREF colour) override
    {
        m_model.AddRectangle(rect, colour);
    }
    void AddPoint(boost::shared_ptr<Point2D> const& pt, COLORREF colour) override { m_model.AddPoint(pt, colour); }
    void AddGeom(boost::shared_ptr<ILineArc2D> const& geom, COLORREF colour) override
    {
        m_model.AddGeom(geom, colour);
    }

    // Without a wxWidgets application nothing is shown. On the main thread the call blocks until
    // the dialog is closed; from another thread it only queues the work and returns.
    void Show() override
    {
        wxAppConsole* app = wxAppConsole::GetInstance();
        if (app == nullptr)
            return;
        if (wxThread::IsMain()) {
            PolyViewDlg dialog(m_model, nullptr);
            dialog.ShowModal();
            return;
        }
        // The worker may change or drop its geometry as soon as this returns: the UI thread
        // gets a copy of its own.
        app->CallAfter([scene = m_model.Clone()] {
            // Allocated on the heap because it outlives this handler; its close handler destroys
            // it.
            auto* dialog = new PolyViewDlg(scene, nullptr);
            dialog->Show();
        });
    }

private:
    PolyViewModel m_model;
};

} // namespace

std::unique_ptr<IGeomScene> PolyViewVisualizer::CreateScene(std::string const& title)
{
    return std::make_unique<PolyViewScene>(title);
}

PolyViewVisualizer& PolyViewVisualizer::Instance()
{
    // Lives until the program ends, so the installed pointer stays valid.
    static PolyViewVisualizer instance;
    return instance;
}

void PolyViewVisualizer::Install()
{
    IGeomVisualizer::Install(&Instance());
}

void PolyViewVisualizer::Uninstall()
{
    // Leaves a different visualiser in place if one was installed meanwhile.
    if (IGeomVisualizer::Installed() == &Instance())
        IGeomVisualizer::Install(nullptr);
}

} // namespace Quorvant
