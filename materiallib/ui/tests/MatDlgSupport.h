#pragma once
// What the window tests of the material library's dialogs share: a private installation whose
// material library is the seeded one (plus what a test adds), opened by the database
// manager; boxes of DebugWarner captured; the program's recording hub; beside the clicks and
// modal runs of the data center's window tests, the choice of a drop-down entry.
#include "basedata/DataBaseMgr.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "basedata/QvFolderHelper.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "materiallib/PolygonMaterial.h"
#include "materiallib/RectMaterial.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempInstallation.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/MessageSink.h"
#include "utility/ResourceModule.h"

#include <boost/make_shared.hpp>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quorvant::Testing {

class MatDlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }

    MatDlgTest()
    {
        m_sink->SetEchoToStderr(false);
        QvFolderHelper::SetProductPath(m_install.Root());
    }
    void SetUp() override { ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty()); }
    ~MatDlgTest() override
    {
        wxTheApp->ProcessIdle();
        DataBaseMgr::GetInstance()->CloseDB();
        DataBaseMgr::ReleaseInstance();
        DataBaseMgr::SetConnectionFactory(nullptr);
        QvFolderHelper::SetProductPath({});
    }

    static boost::shared_ptr<DBConnect> Conn() { return DataBaseMgr::GetInstance()->GetMatLibDBConnect(); }
    static MaterialListPtr Library() { return MatLibLoader::LoadAllMat(Conn(), 1); }
    static MaterialThicknessPtr Thickness(const MaterialListPtr& library, size_t material, size_t thickness)
    {
        return (*(*library)[material]->GetMatThickList())[thickness];
    }

    // Stores a size in the thickness; the stored object.
    static IMaterialSizePtr Store(const MaterialThicknessPtr& thickness, IMaterialSizePtr size)
    {
        size->SetParentID(thickness->GetID());
        EXPECT_TRUE(MatLibWriter::SaveMatSize(Conn(), size, 1, 1));
        return size;
    }
    static IMaterialSizePtr Remnant(const std::string& name, double width, double height)
    {
        auto size = boost::make_shared<RectMaterial>();
        size->SetName(name);
        size->SetWidth(width);
        size->SetHeight(height);
        size->SetRemnant(1);
        size->SetTotalNum(1);
        size->SetAvailableNum(1);
        return size;
    }

    std::vector<int> Warnings() const
    {
        std::vector<int> codes;
        for (const auto& message : m_sink->Messages()) {
            for (int code : {201358, 321589})
                if (message.text == DebugWarner::Text(code))
                    codes.push_back(code);
        }
        return codes;
    }

    TempInstallation m_install;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scopedSink{m_sink};
    ApplicationCore m_core;
    ScopedApplicationCore m_coreScope{&m_core};
};

// Chooses an entry of a drop-down list as a user does: the selection and its event.
inline void Choose(wxWindow* window, int id, int index)
{
    auto* choice = Control<wxChoice>(window, id);
    ASSERT_NE(choice, nullptr) << id;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}

inline wxString TextOf(wxWindow* window, int id)
{
    auto* edit = Control<wxTextCtrl>(window, id);
    return edit ? edit->GetValue() : wxString("?");
}

// A DXF drawing of lines only.
struct DxfLine {
    double x0, y0, x1, y1;
};
inline void WriteDxf(const std::filesystem::path& path, const std::vector<DxfLine>& lines)
{
    std::ofstream out(path, std::ios::binary);
    out << "0\nSECTION\n2\nENTITIES\n";
    for (const DxfLine& l : lines)
        out << "0\nLINE\n8\n0\n10\n" << l.x0 << "\n20\n" << l.y0 << "\n30\n0\n11\n" << l.x1 << "\n21\n" << l.y1
            << "\n31\n0\n";
    out << "0\nENDSEC\n0\nEOF\n";
}
inline std::vector<DxfLine> Rectangle(double w, double h)
{
    return {{0, 0, w, 0}, {w, 0, w, h}, {w, h, 0, h}, {0, h, 0, 0}};
}

} // namespace Quorvant::Testing
