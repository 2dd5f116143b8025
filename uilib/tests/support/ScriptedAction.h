/*
 * Stores each event in a list in order of arrival, then hands over a successor if one is waiting.
 * Mouse and key handlers go through Mouse and Key, which both end in Hand; that is where a
 * successor set by NameOnNextEvent becomes m_pNextAction. A test therefore sets the successor
 * first, sends an event, and reads events afterwards.
 */
#pragma once
// An action for tests: it records the events it is given, and can be told which prompt to
// show and which successor to name on the next event.
#include "geometrybase/Point2DList.h"
#include "uilib/ActionBase.h"

#include <string>
#include <vector>

namespace Quorvant::Testing {

class ScriptedAction : public ActionBase {
public:
    // Mouse events leave key, repeat and flags at 0; key events have x and y at 0.
    struct Event {
        std::string name;
        double x = 0;
        double y = 0;
        unsigned key = 0;
        unsigned repeat = 0;
        unsigned flags = 0;
    };

    ScriptedAction() = default;
    explicit ScriptedAction(int promptId) { m_iPromptID = promptId; }

    // Named as the successor by the next event.
    void NameOnNextEvent(boost::shared_ptr<IAction> next) { m_pending = std::move(next); }
    void AddInput(double x, double y) { m_pInputPoints->push_back(Point2D(x, y)); }
    const boost::shared_ptr<Point2DList>& Inputs() const { return m_pInputPoints; }
    void SetPrompt(int id) { m_iPromptID = id; }

    int GetActionType() const override { return 42; }
    int DrawBeforeFinish() override { return 1; }
    // Only counted in updates; it adds no entry to events and does not release a waiting
    // successor.
    void UpdateForUndoRedo() override { ++updates; }

    int LButtonDown(double& x, double& y) override { return Mouse("LButtonDown", x, y); }
    int LButtonUp(double& x, double& y) override { return Mouse("LButtonUp", x, y); }
    int LButtonDBClk(double& x, double& y) override { return Mouse("LButtonDBClk", x, y); }
    int RButtonUp(double& x, double& y) override { return Mouse("RButtonUp", x, y); }
    int MovePoint(double& x, double& y) override { return Mouse("MovePoint", x, y); }
    int OnKeyDown(unsigned c, unsigned r, unsigned f) override { return Key("OnKeyDown", c, r, f); }
    int OnKeyUp(unsigned c, unsigned r, unsigned f) override { return Key("OnKeyUp", c, r, f); }

    std::vector<Event> events;
    int updates = 0;

private:
    int Mouse(const char* name, double& x, double& y)
    {
        events.push_back({name, x, y});
        Hand();
        return 1;
    }
    int Key(const char* name, unsigned c, unsigned r, unsigned f)
    {
        events.push_back({name, 0, 0, c, r, f});
        Hand();
        return 1;
    }
    void Hand()
    {
        // The move empties m_pending, so a successor is handed over once. Later events leave
        // m_pNextAction as it is until NameOnNextEvent is called again.
        if (m_pending)
            m_pNextAction = std::move(m_pending);
    }

    boost::shared_ptr<IAction> m_pending;
};

} // namespace Quorvant::Testing
