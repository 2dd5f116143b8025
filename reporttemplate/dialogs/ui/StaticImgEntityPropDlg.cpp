/*
 * Edits a static picture entity, with name and border left to PictureBorderControls and the
 * picture drawn by an ImgDataFrame put in the place of a control. The frame gets its image from
 * the presenter through a callback, so a changed picture needs only a repaint, not a new frame.
 */
#include "reporttemplate/dialogs/ui/StaticImgEntityPropDlg.h"

#include "reporttemplate/dialogs/ui/ImgDataFrame.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(StaticImgEntityPropDlg, wxDialog);

StaticImgEntityPropDlg::StaticImgEntityPropDlg(wxWindow* parent) : EntityPropDlg(IDD, parent)
{
    m_controls.Create(this);
    if (DialogBuilder::FindControl(this, IdPicture)) {
        m_frame = new ImgDataFrame(this, wxID_ANY, [this] { return m_presenter.GetFrameImage(); });
        // If the swap fails the dialog goes on without a frame, and RepaintFrame then does
        // nothing.
        if (!DialogBuilder::ReplaceControl(this, IdPicture, m_frame)) {
            m_frame->Destroy();
            m_frame = nullptr;
        }
    }
    OnButton(IdSelectImage, &StaticImgEntityPropDlg::OnSelectImage);
    OnButton(BorderControls::IdColorButton, &StaticImgEntityPropDlg::OnBorderColor);
}

bool StaticImgEntityPropDlg::ConfirmForm()
{
    const bool written = m_presenter.Confirm();
    if (!written)
        RepaintFrame(); // a refused file is forgotten: the stored picture shows again
    return written;
}

void StaticImgEntityPropDlg::OnSelectImage()
{
    if (m_presenter.SelectImage(FileChooser()))
        RepaintFrame();
}

void StaticImgEntityPropDlg::OnBorderColor()
{
    if (m_presenter.ChooseBorderColor(ColorChooser()))
        m_controls.ShowColor(m_presenter.GetForm());
}

void StaticImgEntityPropDlg::RepaintFrame()
{
    if (!m_frame)
        return;
    m_frame->Refresh();
    // Refresh only marks the frame for painting; Update paints it now, without waiting for the
    // event loop.
    m_frame->Update();
}

} // namespace Quorvant
