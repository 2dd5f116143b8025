#pragma once
// The static picture property dialog (template 136) without the toolkit: the picture name,
// the picture frame with "Select Image", the border check, the whole number thickness field,
// the style list and the border colour swatch.
//
// "Select Image" asks for an existing BMP, JPEG or PNG file and keeps its path and extension;
// the frame then shows that file at once. The frame shows the chosen file, else the picture
// stored in the entity, else nothing; pictures are decoded from memory, no file is written.
//
// Confirm (OK) checks first: a thickness that is no whole number, or a chosen file that can
// no longer be read whole (gone, unreadable, empty or above 4 MiB), shows one message, writes
// nothing and keeps the dialog open (the unreadable file is forgotten, so the frame shows the
// stored picture again). Otherwise it writes every value in the order name, show border,
// thickness, style, border colour, then the chosen file's whole content as a new picture,
// marking the entity modified once for each value that differs. Cancel writes nothing.
#include "reporttemplate/dialogs/IFileChooser.h"
#include "reporttemplate/dialogs/PictureBorderForm.h"
#include "reporttemplate/model/StaticImgEntity.h"

namespace Quorvant {

class StaticImgEntityPropPresenter {
public:
    using Form = PictureBorderForm;

    void Init(const StaticImgEntityPtr& entity) { m_entity = entity; }
    StaticImgEntityPtr GetEntity() const { return m_entity; }

    void Open();
    Form& GetForm() { return m_form; }
    bool ChooseBorderColor(IColorChooser& chooser);
    // True when a file was chosen: the frame is to be repainted.
    bool SelectImage(IFileChooser& chooser);
    const std::string& GetChosenPath() const { return m_path; }
    const std::string& GetChosenExt() const { return m_ext; }
    // What the frame shows: the chosen file's picture (its bytes as read when it was chosen;
    // no bytes when it could not be read), else the entity's picture, which may be null.
    ImgDataPtr GetFrameImage() const;
    // False when the dialog stays open.
    bool Confirm();

private:
    StaticImgEntityPtr m_entity;
    Form m_form;
    std::string m_path;
    std::string m_ext;
    ImgDataPtr m_chosen;
};

} // namespace Quorvant
