/*
 * Runs the canvas controller without a window and keeps what it asks of its host for the tests to
 * check. The fixture builds a fresh page, configuration and canvas for each test; the helpers turn
 * clicks and drags into the controller's mouse events, and others read back the selection, the
 * undo names and the posted texts. The undo manager, the design configuration and the units are
 * shared by the whole process, so SetUp resets them and TearDown clears the history and puts the
 * earlier configuration back.
 */
#pragma once
// Tests of the design canvas: a window-free host that records what the controller asks of its
// window (its boxes go to the process's message sink), and a page of boxes, a group and a line.
#include "templatedesign/canvas/TplCanvasController.h"

#include "reportconfig/TplDesignConfig.h"
#include "reporttemplate/edit/RptCmdManager.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/LineTplEntity.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/ResourceModule.h"
#include "utility/UnitHelper.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quorvant::Testing {

// Scroll bars and cursor keep only the last value given, repaints and erasures are counted, and
// bands, status texts, view commands and menus are listed in order of arrival.
class RecordingDesignHost : public ITplDesignHost {
public:
    QvSize GetClientSize() const override { return client; }
    void Repaint() override { ++repaints; }
    void ApplyScrollBar(bool horizontal, const TplScrollBar& bar) override { (horizontal ? hBar : vBar) = bar; }
    void SetCanvasCursor(const TplCanvasCursor& c) override { cursor = c; }
    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }
    void TakeFocus() override { focused = true; }
    void DrawBand(const QvRect& band) override { bands.push_back(band); }
    void EraseBand() override { ++erased; }
    void SendStatusText(const std::string& text) override { status.push_back(text); }
    void SendViewCommand(int command) override { viewCommands.push_back(command); }
    // Goes through the message sink, so the fixture finds the text in its own sink rather than in
    // a member here.
    void ShowWarning(const std::string& text, const std::string& caption) override
    {
        MessageRequest request;
        request.text = text;
        request.caption = caption;
        request.icon = MessageIcon::Warning;
        MessageSink::Post(request);
    }
    void PopupMenu(const std::vector<TplMenuItem>& items, QvPoint) override { menus.push_back(items); }
    void ViewChanged() override { ++viewChanges; }
    // Leaves the caller's point untouched when the pointer is outside.
    bool GetPointer(QvPoint& client) const override
    {
        if (pointerInside)
            client = pointer;
        return pointerInside;
    }

    // Smaller than the 800 x 1000 page, so at zoom 1 both bars are in use and points beyond 400 or
    // 300 lie outside the client.
    QvSize client{400, 300};
    int repaints = 0;
    int viewChanges = 0;
    bool pointerInside = false;
    QvPoint pointer;
    TplScrollBar hBar;
    TplScrollBar vBar;
    TplCanvasCursor cursor;
    bool captured = false;
    bool focused = false;
    std::vector<QvRect> bands;
    int erased = 0;
    std::vector<std::string> status;
    std::vector<int> viewCommands;
    std::vector<std::vector<TplMenuItem>> menus;
};

inline ITplEntityPtr MakeBox(QvRect rect)
{
    ITplEntityPtr e(new BoxTplEntity);
    e->SetEntityRect(rect);
    return e;
}

inline ITplEntityPtr MakeLine(QvRect rect)
{
    ITplEntityPtr e(new LineTplEntity);
    e->SetEntityRect(rect);
    return e;
}

// A page of 800 x 1000: box a, boxes b and c in one group, a line, box d below a.
class CanvasFixture : public ::testing::Test {
protected:
    static constexpr ViewKey kView = 41;

    void SetUp() override
    {
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load()) << ResourceModule::LastError();
        sink->SetEchoToStderr(false);
        // The manager outlives a test; commands left by an earlier one would appear in UndoNames.
        RptCmdManager::GetInstance()->ClearAll();
        // The inch and centimetre values expected of the status text rest on these 96 pixels per
        // inch.
        UnitHelper::Init(96);
        // Must come before MakeCanvas, since the controller takes its editing parameters when
        // constructed. Init returns the configuration it replaces, which TearDown restores.
        previousConfig = TplDesignConfig::Init(boost::make_shared<TplDesignConfig>());
        a = MakeBox({100, 100, 200, 200});
        b = MakeBox({300, 100, 400, 200});
        c = MakeBox({300, 300, 400, 400});
        line = MakeLine({500, 500, 600, 600});
        // Neither corner lies on a grid of 10, so a move that snapped d by itself would change its
        // distance from a.
        d = MakeBox({103, 207, 150, 250});
        page = boost::make_shared<ReportTplPage>();
        page->SetPaperWidth(800);
        page->SetPaperHeight(1000);
        TplEntityListPtr entities(new TplEntityList);
        // This order is the page order that select all and ties in hit testing follow.
        entities->assign({a, b, c, line, d});
        page->SetTplEntityList(entities);
        group.reset(new EntityGroup);
        TplEntityListPtr members(new TplEntityList);
        // The group shares b and c with the page's list; they are not copies.
        members->assign({b, c});
        group->SetTplEntityList(members);
        EntityGroupListPtr groups(new EntityGroupList);
        groups->push_back(group);
        page->SetEntityGroupList(groups);
        MakeCanvas();
    }

    void TearDown() override
    {
        RptCmdManager::GetInstance()->ClearAll();
        TplDesignConfig::Init(previousConfig);
    }

    // A new canvas over the page, with the editing parameters in force now.
    void MakeCanvas()
    {
        canvas = std::make_unique<TplCanvasController>(host, kView, RGB(255, 255, 255), RGB(128, 128, 128));
        canvas->SetReportTplPage(page);
        // Makes the controller compute its bars from the host's present client size.
        canvas->OnSize();
    }

    // The canvas is rebuilt because a running one keeps its old parameters. Selection, zoom and
    // edit state are lost with it, so tests call this first.
    void SetSnap(int snap, int spacingX, int spacingY)
    {
        const auto edit = TplDesignConfig::GetInstance()->GetTplEditParam();
        edit->SetSnapToGrid(snap);
        edit->SetGridSpaceX(spacingX);
        edit->SetGridSpaceY(spacingY);
        MakeCanvas();
    }

    void Click(QvPoint p, bool ctrl = false)
    {
        canvas->OnLButtonDown(p, ctrl);
        canvas->OnLButtonUp(p);
    }

    // The pointer jumps to the end in a single move event, and the release comes at that same
    // point.
    void Drag(QvPoint from, QvPoint to)
    {
        canvas->OnLButtonDown(from, false);
        canvas->OnMouseMove(to);
        canvas->OnLButtonUp(to);
    }

    // A snapshot, unaffected by later changes to the canvas's list.
    std::vector<ITplEntityPtr> Selection() const
    {
        return {canvas->GetSelection()->begin(), canvas->GetSelection()->end()};
    }

    // Oldest first; the command at the back is the one undone next.
    std::vector<std::string> UndoNames() const
    {
        std::vector<std::string> names;
        for (const auto& cmd : *RptCmdManager::GetInstance()->GetUndoCommands())
            names.push_back(cmd->GetCommandName());
        return names;
    }

    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& m : sink->Messages())
            texts.push_back(m.text);
        return texts;
    }

    static std::string Text(int id)
    {
        std::string text;
        ResourceModule::LoadString(id, text);
        return text;
    }

    // Must be declared before scopedSink, which is initialised from it.
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scopedSink{sink};
    TplDesignConfigPtr previousConfig;
    // Declared before the canvas, which holds a reference to it, so that the canvas is destroyed
    // first.
    RecordingDesignHost host;
    std::unique_ptr<TplCanvasController> canvas;
    ReportTplPagePtr page;
    EntityGroupPtr group;
    ITplEntityPtr a, b, c, line, d;
};

} // namespace Quorvant::Testing
