#pragma once
// The base of the entity property dialogs: a dialog of the system built from its template,
// without a parent unless one is given. Opening runs the base's translation and background,
// lets the presenter fill its form from the entity and shows the form; OK reads the controls
// back into the form and closes with 1 when the presenter has written its values, or stays
// open when it refused them. Cancel (2) writes nothing.
//
// The colour and font choosers are the toolkit's unless a test puts its own in place; a
// chooser given is not owned and must outlive the dialog. The file chooser is the toolkit's
// file dialog, which tests answer through uilib/ui/FileDialogSeam.h.
#include "reporttemplate/dialogs/IColorChooser.h"
#include "reporttemplate/dialogs/IFontChooser.h"
#include "reporttemplate/dialogs/ui/WxFileChooser.h"
#include "uilib/ui/QVDialog.h"

#include <memory>

namespace Quorvant {
class EntityPropDlgBase : public QVDialog {
public:
    ~EntityPropDlgBase() override;

    void SetColorChooser(IColorChooser* chooser) { m_colorChooser = chooser; }
    void SetFontChooser(IFontChooser* chooser) { m_fontChooser = chooser; }

    bool OnInitDialog() override;

protected:
    EntityPropDlgBase(int templateId, wxWindow* parent, const DialogBuildOptions& options = {});

    IColorChooser& ColorChooser();
    IFontChooser& FontChooser();
    IFileChooser& FileChooser();

    // The presenter fills its form from the entity.
    virtual void OpenForm() = 0;
    // The form into the controls.
    virtual void ShowForm() = 0;
    // The controls into the form.
    virtual void ReadForm() = 0;
    // The presenter writes; false keeps the dialog open.
    virtual bool ConfirmForm() = 0;

    // Binds a button of the template to a handler of the dialog.
    template <class Dialog>
    void OnButton(int id, void (Dialog::*handler)())
    {
        Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (static_cast<Dialog*>(this)->*handler)(); }, id);
    }

private:
    void OnOk(wxCommandEvent& event);

    IColorChooser* m_colorChooser = nullptr;
    IFontChooser* m_fontChooser = nullptr;
    std::unique_ptr<IColorChooser> m_ownColorChooser;
    std::unique_ptr<IFontChooser> m_ownFontChooser;
    WxFileChooser m_fileChooser{this};
};

} // namespace Quorvant
