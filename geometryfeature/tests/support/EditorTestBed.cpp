/*
 * Gives editor tests scripted answers to messages and a bed that owns the drawing surface. The
 * sink's answer queue and message record share one mutex, so a test may read them while another
 * thread shows a message. The mapping and pixel helpers go through ViewPort(), which creates the
 * surface on demand and makes its context current.
 */
#include "geometryfeature/tests/support/EditorTestBed.h"

#include "drawwrapper/tests/support/OffscreenGl.h"
#include "geometryfeature/editor/PatternEditSteps.h"

namespace Quorvant::Testing {

int ScriptedMessageSink::Show(const MessageRequest& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_messages.push_back(request);
    if (m_answers.empty())
        return AnswerOk;
    int const answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void ScriptedMessageSink::Queue(int answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers.push_back(answer);
}

// Returns a copy, so the caller can walk it after the lock is released.
std::vector<MessageRequest> ScriptedMessageSink::Messages() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages;
}

std::vector<std::string> ScriptedMessageSink::Texts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> texts;
    for (MessageRequest const& m : m_messages)
        texts.push_back(m.text);
    return texts;
}

void ScriptedMessageSink::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers.clear();
    m_messages.clear();
}

EditorTestBed::EditorTestBed()
    : m_viewKey(ViewKeys::New()), m_prompts(std::make_shared<RecordingPromptTarget>()),
      m_messages(std::make_shared<ScriptedMessageSink>()), m_promptScope(m_prompts), m_sinkScope(m_messages),
      m_panelView(m_viewKey)
{
    CommandManager::GetInstance()->ClearAll();
}

EditorTestBed::~EditorTestBed()
{
    // Runs before the members are destroyed, so the commands are cleared while the prompt target
    // and message sink are still installed.
    CommandManager::GetInstance()->ClearAll();
    if (m_viewPort)
        m_viewPort->ReleaseResource();
}

boost::shared_ptr<GlViewPort> EditorTestBed::ViewPort()
{
    // UseStandardMapping calls back into ViewPort(), and this test ends the recursion because
    // m_viewPort is set by then. After a failed creation it stays null, and the next call tries
    // again.
    if (!m_viewPort) {
        m_viewPort = MakeOffscreenViewPort(kPixels, kPixels);
        if (m_viewPort)
            UseStandardMapping();
    }
    if (m_viewPort)
        m_viewPort->BindRendContext();
    return m_viewPort;
}

void EditorTestBed::UseStandardMapping()
{
    if (ViewPort())
        m_viewPort->SetDrawingArea(kWorld, kPixels, kPixels, 0, 0);
}

void EditorTestBed::UseZoomedMapping()
{
    if (ViewPort())
        m_viewPort->SetDrawingArea(kWorld / 2, kPixels, kPixels, kWorld / 4, kWorld / 4);
}

double EditorTestBed::PixelsToWorld(double pixels)
{
    // DToW converts the parameter in place; without a viewport the pixel count is returned
    // unconverted.
    if (ViewPort())
        m_viewPort->DToW(pixels);
    return pixels;
}

EditorData EditorTestBed::GetEditorData() const
{
    return EditorData(m_viewKey, PatternEditSteps::EditorName());
}

} // namespace Quorvant::Testing
