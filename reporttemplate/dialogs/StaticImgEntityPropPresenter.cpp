/*
 * Lets the user edit a static picture and choose a new file for it. SelectImage keeps the path and
 * a preview, while Confirm reads the file afresh and stores that result. A non-empty m_path means
 * a choice is pending and decides what both GetFrameImage and Confirm use.
 */
#include "reporttemplate/dialogs/StaticImgEntityPropPresenter.h"

#include "reporttemplate/dialogs/EntityPropText.h"
#include "reporttemplate/dialogs/PictureFileReader.h"

namespace Quorvant {

void StaticImgEntityPropPresenter::Open()
{
    if (m_entity)
        m_form.Load(*m_entity);
}

bool StaticImgEntityPropPresenter::ChooseBorderColor(IColorChooser& chooser)
{
    return m_entity && m_form.border.ChooseColor(*m_entity, chooser);
}

bool StaticImgEntityPropPresenter::SelectImage(IFileChooser& chooser)
{
    std::string path;
    if (!chooser.ChooseOpenFile(EntityPropText::TranslateString(EntityPropText::ImageDefaultExt),
            EntityPropText::TranslateString(EntityPropText::ImageFilter), path))
        return false;
    m_path = path;
    m_ext = PictureFileReader::ExtensionOf(path);
    m_chosen = PictureFileReader::Read(m_path, m_ext);
    // An empty image stands for an unreadable file, so the frame does not fall back to the stored
    // picture. The path is kept, and Confirm tries the file again.
    if (!m_chosen)
        m_chosen.reset(new ImgData); // shows nothing
    return true;
}

ImgDataPtr StaticImgEntityPropPresenter::GetFrameImage() const
{
    if (!m_path.empty())
        return m_chosen;
    return m_entity ? m_entity->GetImgData() : ImgDataPtr();
}

bool StaticImgEntityPropPresenter::Confirm()
{
    if (!m_entity)
        return true;
    int thickness = 0;
    if (!m_form.CheckThickness(thickness))
        return false;
    ImgDataPtr image;
    if (!m_path.empty()) {
        // Read before the first write, so a failure leaves name and border unwritten too.
        image = PictureFileReader::Read(m_path, m_ext);
        if (!image) {
            EntityPropText::Warn(EntityPropText::Format(EntityPropText::PictureUnreadable, m_path));
            m_path.clear();
            m_ext.clear();
            m_chosen.reset();
            return false;
        }
    }
    StaticImgEntity& entity = *m_entity;
    EntityValueWriter writer(entity, EntityValueWriter::WriteAll);
    m_form.Write(entity, thickness, writer);
    if (image) {
        entity.SetImgData(image);
        // SetImgData does not go through the writer's Put, so the change is marked here.
        writer.MarkChanged();
    }
    return true;
}

} // namespace Quorvant
