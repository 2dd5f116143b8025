#pragma once
// The NC generation rule of a parameter configuration (rule kind 22): one value per NC
// configuration type of the machine, in the machine's order once loaded. IsModified is the
// rule's own flag only: whoever changes a value marks the rule. A copy shares the list; Clone
// gives a new id (parent id -1) and a clone of the list.
#include "basedata/QvData.h"
#include "expertlib/NCConfigValList.h"
#include "expertlib/ParamConfigItem.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class NcGenerationRule : public QvData, public ParamConfigItem {
public:
    // A new empty value list.
    NcGenerationRule() : m_values(new NCConfigValList) {}
    NcGenerationRule(const NcGenerationRule& other) = default;
    NcGenerationRule& operator=(const NcGenerationRule& other) = default;
    ~NcGenerationRule() override = default;

    ParamConfigItemType GetParamConfigItemType() const override { return PARAMCONFIG_ITEM_NC; }

    NCConfigValListPtr GetNCConfigVal() const { return m_values; }
    void SetNCConfigVal(NCConfigValListPtr values) { m_values = std::move(values); }

    IDataPtr Clone() const override;

private:
    NCConfigValListPtr m_values;
};

using NcGenerationRulePtr = boost::shared_ptr<NcGenerationRule>;

} // namespace Quorvant
