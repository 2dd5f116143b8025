#pragma once
// "Static Picture Property" (template 136): the picture name 1054, the picture frame 1033
// with "Select Image" 1032, the border check 1014, the whole number thickness field 1017, the
// style list 1018 and the border colour swatch 1020 with its button 2021 of a static picture
// entity. The logic is StaticImgEntityPropPresenter's: a chosen file shows in the frame at
// once, and OK may refuse with a message and keep the dialog open. Made without a parent,
// given its entity by Init, run modally.
#include "reporttemplate/dialogs/StaticImgEntityPropPresenter.h"
#include "reporttemplate/dialogs/ui/EntityPropDlg.h"
#include "reporttemplate/dialogs/ui/PictureBorderControls.h"

namespace Quorvant {
class ImgDataFrame;

class StaticImgEntityPropDlg : public EntityPropDlg<StaticImgEntityPropPresenter> {
public:
    static constexpr int IDD = 136;
    static constexpr int IdSelectImage = 1032;
    static constexpr int IdPicture = 1033;

    explicit StaticImgEntityPropDlg(wxWindow* parent = nullptr);

    void Init(const StaticImgEntityPtr& entity) { m_presenter.Init(entity); }
    // The frame in the place of control 1033.
    ImgDataFrame* GetPictureFrame() const { return m_frame; }

protected:
    void ShowForm() override { m_controls.Show(m_presenter.GetForm()); }
    void ReadForm() override { m_controls.Read(m_presenter.GetForm()); }
    bool ConfirmForm() override;

private:
    void OnSelectImage();
    void OnBorderColor();
    void RepaintFrame();

    PictureBorderControls m_controls;
    ImgDataFrame* m_frame = nullptr;

    wxDECLARE_DYNAMIC_CLASS(StaticImgEntityPropDlg);
};

} // namespace Quorvant
