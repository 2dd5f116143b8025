#pragma once
// The report design configuration: the defaults of new templates and the template designer's
// display and edit settings. Kept in groups of their own in the options file
// ("UserOption.xml"), read at start-up (TplDesignConfigLoader) and made program-wide with
// Init; until then the program-wide object holds the defaults (TplDesignDefaults.h).
#include "reportconfig/TemplateParam.h"
#include "reportconfig/TplDisplayParam.h"
#include "reportconfig/TplEditParam.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class TplDesignConfig;
using TplDesignConfigPtr = boost::shared_ptr<TplDesignConfig>;

class TplDesignConfig {
public:
    TplDesignConfig();

    // Never empty.
    static TplDesignConfigPtr GetInstance();
    // Makes config program-wide (empty: the defaults); returns the one replaced.
    static TplDesignConfigPtr Init(TplDesignConfigPtr config);

    boost::shared_ptr<TemplateParam> GetTemplateParam() const { return m_template; }
    boost::shared_ptr<TplDisplayParam> GetTplDisplayParam() const { return m_display; }
    boost::shared_ptr<TplEditParam> GetTplEditParam() const { return m_edit; }

    // Calls visit(groupName, group) for every group, in file order.
    template <class Self, class Visit>
    static void Groups(Self& self, Visit&& visit)
    {
        visit(TemplateParam::kGroupName, *self.m_template);
        visit(TplDisplayParam::kGroupName, *self.m_display);
        visit(TplEditParam::kGroupName, *self.m_edit);
    }

private:
    boost::shared_ptr<TemplateParam> m_template;
    boost::shared_ptr<TplDisplayParam> m_display;
    boost::shared_ptr<TplEditParam> m_edit;
};

} // namespace Quorvant
