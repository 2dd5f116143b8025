/*
 * Lets a test read back what the code under test drew through the geometry visualiser interface.
 * CreateScene adds a record to the list and returns a Scene that writes to that same record, so
 * whatever is drawn later shows up in the next call to Scenes. One mutex, owned by the visualiser,
 * guards the list and the records. Scenes refer to it without owning it, so none may be used once
 * the visualiser is destroyed.
 */
#pragma once
// A visualiser that records every scene: its title, what was added (kind and colour) and how
// often it was shown. Installed for the lifetime of the object.

#include "geometrybase/IGeomVisualizer.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Quorvant::Testing {

struct RecordedScene {
    std::string title;
    std::vector<std::pair<std::string, COLORREF>> items; // ("line", colour), ("point", ...), ...
    int shows = 0;
};

class RecordingVisualizer : public IGeomVisualizer {
public:
    RecordingVisualizer() { IGeomVisualizer::Install(this); }
    // Null goes in rather than whatever was installed before, so an inner recorder does not hand
    // back to an outer one when it ends.
    ~RecordingVisualizer() override { IGeomVisualizer::Install(nullptr); }

    std::unique_ptr<IGeomScene> CreateScene(std::string const& title) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_scenes.push_back(std::make_shared<RecordedScene>());
        m_scenes.back()->title = title;
        // The mutex is still held here and is not recursive, so the Scene constructor must not
        // lock it.
        return std::unique_ptr<IGeomScene>(new Scene(m_scenes.back(), m_mutex));
    }

    // Copies the records themselves, not the pointers, under the lock: the result stays fixed
    // while scenes go on drawing.
    std::vector<RecordedScene> Scenes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<RecordedScene> out;
        for (auto const& s : m_scenes)
            out.push_back(*s);
        return out;
    }

private:
    class Scene : public IGeomScene {
    public:
        Scene(std::shared_ptr<RecordedScene> s, std::mutex& m) : m_s(std::move(s)), m_mutex(m) {}
        void AddPolygon(boost::shared_ptr<Polygon2D> const&, COLORREF c) override { Add("polygon", c); }
        void AddLine(boost::shared_ptr<Line2D> const&, COLORREF c, int) override { Add("line", c); }
        void AddArc(boost::shared_ptr<Arc2D> const&, COLORREF c) override { Add("arc", c); }
        void AddRectangle(boost::shared_ptr<Rect2D> const&, COLORREF c) override { Add("rectangle", c); }
        void AddPoint(boost::shared_ptr<Point2D> const&, COLORREF c) override { Add("point", c); }
        void AddGeom(boost::shared_ptr<ILineArc2D> const&, COLORREF c) override { Add("geom", c); }
        void Show() override
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_s->shows;
        }

    private:
        void Add(char const* kind, COLORREF c)
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_s->items.emplace_back(kind, c);
        }
        // Shared with the visualiser's list, so the record survives when the caller destroys its
        // scene.
        std::shared_ptr<RecordedScene> m_s;
        std::mutex& m_mutex;
    };

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<RecordedScene>> m_scenes;
};

} // namespace Quorvant::Testing
