#pragma once
// Test support of the geometry editor and the editors after it: what a test of an action,
// a command or a panel needs around the code under test.
//  - EditorTestBed: the real GlViewPort on the off-screen surface (made on first use), mapped
//    1000 x 1000 px over 100 world units (10 px per unit, world (0, 0) at the bottom left),
//    with a view key of its own; a second mapping of 1000 px over 50 units for zoom cases;
//    a recording prompt target, a message sink with scripted answers and a recording panel
//    view, installed for the bed's life; the program's CommandManager cleared before and
//    after.
//  - ScriptedMessageSink: records every message and answers from its queue (OK when empty).
//  - RecordingPropertyView: the pattern property panel's view, recording what it is given.
#include "geometryfeature/editor/IPatternPropertyView.h"
#include "uilib/CommandManager.h"
#include "uilib/EditorData.h"
#include "uilib/PromptTarget.h"
#include "uilib/RecordingPromptTarget.h"
#include "utility/MessageSink.h"

#include <boost/shared_ptr.hpp>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Quorvant {
class GlViewPort;
}

namespace Quorvant::Testing {

class ScriptedMessageSink : public MessageSink {
public:
    int Show(const MessageRequest& request) override;

    void Queue(int answer);
    std::vector<MessageRequest> Messages() const;
    std::vector<std::string> Texts() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::deque<int> m_answers;
    std::vector<MessageRequest> m_messages;
};

class RecordingPropertyView : public IPatternPropertyView {
public:
    struct Refusal {
        std::string text;
        std::string caption;
    };

    explicit RecordingPropertyView(ViewKey key = ViewKeys::kNone) : m_key(key) {}

    void ShowPage(const PatternPropertyPage& page) override { m_pages.push_back(page); }
    void ShowRefusal(const std::string& text, const std::string& caption) override
    {
        m_refusals.push_back({text, caption});
    }
    void RefreshRelativeView() override { ++m_refreshes; }
    ViewKey GetRelativeViewKey() const override { return m_key; }

    void SetViewKey(ViewKey key) { m_key = key; }
    const std::vector<PatternPropertyPage>& Pages() const { return m_pages; }
    // The last page shown; an empty page when none was.
    PatternPropertyPage LastPage() const { return m_pages.empty() ? PatternPropertyPage() : m_pages.back(); }
    const std::vector<Refusal>& Refusals() const { return m_refusals; }
    int Refreshes() const { return m_refreshes; }
    void Clear()
    {
        m_pages.clear();
        m_refusals.clear();
        m_refreshes = 0;
    }

private:
    ViewKey m_key;
    std::vector<PatternPropertyPage> m_pages;
    std::vector<Refusal> m_refusals;
    int m_refreshes = 0;
};

class EditorTestBed {
public:
    static constexpr int kPixels = 1000;
    static constexpr double kWorld = 100.0;

    EditorTestBed();
    ~EditorTestBed();
    EditorTestBed(const EditorTestBed&) = delete;
    EditorTestBed& operator=(const EditorTestBed&) = delete;

    // The viewport, made and mapped on the first call (null, with a test failure, when
    // off-screen GL is missing). Its context is current.
    boost::shared_ptr<GlViewPort> ViewPort();
    // 1000 px over 100 units from (0, 0): 5 px are 0.5 units.
    void UseStandardMapping();
    // 1000 px over 50 units from (25, 25): 5 px are 0.25 units.
    void UseZoomedMapping();
    // World units of n pixels in the mapping in force.
    double PixelsToWorld(double pixels);

    ViewKey GetViewKey() const { return m_viewKey; }
    // The view key and the translated editor name "Geometry", as the editor's actions build it.
    EditorData GetEditorData() const;

    RecordingPromptTarget& Prompts() { return *m_prompts; }
    ScriptedMessageSink& Messages() { return *m_messages; }
    RecordingPropertyView& PanelView() { return m_panelView; }
    CommandManager& Commands() { return *CommandManager::GetInstance(); }

private:
    ViewKey m_viewKey;
    boost::shared_ptr<GlViewPort> m_viewPort;
    std::shared_ptr<RecordingPromptTarget> m_prompts;
    std::shared_ptr<ScriptedMessageSink> m_messages;
    ScopedPromptTarget m_promptScope;
    ScopedMessageSink m_sinkScope;
    RecordingPropertyView m_panelView;
};

} // namespace Quorvant::Testing
