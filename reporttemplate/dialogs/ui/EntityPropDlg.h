#pragma once
// An entity property dialog over its presenter: opening lets the presenter fill its form from
// the entity, OK lets it write (see EntityPropDlgBase). A dialog adds its controls, shows the
// form in them and reads them back.
#include "reporttemplate/dialogs/ui/EntityPropDlgBase.h"

namespace Quorvant {
template <class Presenter>
class EntityPropDlg : public EntityPropDlgBase {
public:
    Presenter& GetPresenter() { return m_presenter; }

protected:
    using EntityPropDlgBase::EntityPropDlgBase;

    void OpenForm() override { m_presenter.Open(); }
    bool ConfirmForm() override { return m_presenter.Confirm(); }

    Presenter m_presenter;
};

} // namespace Quorvant
