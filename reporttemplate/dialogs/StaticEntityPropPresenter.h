#pragma once
// The static text property dialog (template 133) without the toolkit: the name, the text, the
// justification radios and the font button. Open fills the form from the entity; the window
// shows the form and hands the user's values back into it; Confirm (OK) compares each value
// with the entity and writes only what differs, in the order name, text, justification,
// font, each write marking the entity modified. Cancel writes nothing.
#include "reporttemplate/dialogs/TextStyleChoice.h"
#include "reporttemplate/model/StaticTplEntity.h"

namespace Quorvant {

class StaticEntityPropPresenter {
public:
    struct Form {
        std::string name;
        std::string text;
    };

    void Init(const StaticTplEntityPtr& entity) { m_entity = entity; }
    StaticTplEntityPtr GetEntity() const { return m_entity; }

    void Open();
    Form& GetForm() { return m_form; }
    TextStyleChoice& GetTextStyle() { return m_style; }
    bool ChooseFont(IFontChooser& chooser) { return m_style.ChooseFont(chooser); }
    // True: the dialog closes.
    bool Confirm();

private:
    StaticTplEntityPtr m_entity;
    Form m_form;
    TextStyleChoice m_style;
};

} // namespace Quorvant
