#pragma once
// "About Quorvant" (template 100): the banner (bitmap 518 on button 1085), the logo (516),
// the versions of the application and of each stored format and library as bold rich labels
// (the application's enlarged), and a link to the product's web address (1264).
#include "uilib/ui/QVDialog.h"

#include <string>
#include <vector>

class wxHyperlinkCtrl;

namespace Quorvant {

class AboutDlg : public QVDialog {
public:
    static constexpr int TemplateId = 100;
    static constexpr int BannerButton = 1085;
    static constexpr int LinkId = 1264;
    static constexpr int BannerBitmap = 518;
    // The version that machine driver packages carry.
    static constexpr const char* DriverVersion = "3.5";

    // A version line: its control, its string and the version put in.
    struct VersionLine {
        int controlId;
        int stringId;
        const char* version;
    };
    static const std::vector<VersionLine>& VersionLines();
    // The line's text with the placeholders replaced (still the system's simple HTML).
    static std::string LineText(const VersionLine& line, const std::string& translated);

    // The product's web address shown by the link: a setting of the product, the default
    // until a program sets another.
    static std::string GetWebAddress();
    static void SetWebAddress(const std::string& address);
    static constexpr const char* DefaultWebAddress = "https://www.quorvant.com";

    explicit AboutDlg(wxWindow* parent);
    bool OnInitDialog() override;

    wxHyperlinkCtrl* GetLink() const { return m_link; }

private:
    wxHyperlinkCtrl* m_link = nullptr;
};

} // namespace Quorvant
