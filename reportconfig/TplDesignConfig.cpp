/*
 * Builds the three groups with their defaults and leaves the keeping and replacing of the
 * program-wide object to ProgramWide.
 */
#include "reportconfig/TplDesignConfig.h"

#include "options/ProgramWide.h"

namespace Quorvant {

TplDesignConfig::TplDesignConfig()
    : m_template(new TemplateParam), m_display(new TplDisplayParam), m_edit(new TplEditParam)
{
}

TplDesignConfigPtr TplDesignConfig::GetInstance()
{
    return ProgramWide<TplDesignConfig>::Get();
}

TplDesignConfigPtr TplDesignConfig::Init(TplDesignConfigPtr config)
{
    return ProgramWide<TplDesignConfig>::Set(std::move(config));
}

} // namespace Quorvant
