#pragma once
// The configurations of one expert library item, in the order they were read. A copy shares
// the configurations; Clone clones every one of them (their parent ids are then -1 until the
// caller sets them with SetExpLibItemID).
#include "basedata/QvData.h"
#include "expertlib/ParamConfig.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class ParamConfigList : public std::vector<ParamConfigPtr>, public QvData {
public:
    ParamConfigList() = default;
    ParamConfigList(const ParamConfigList& other) = default;
    ParamConfigList& operator=(const ParamConfigList& other) = default;
    ~ParamConfigList() override = default;

    // Sets the parent id of every configuration, in list order.
    void SetExpLibItemID(int64_t itemID);

    // A new list (new id) of clones of every configuration, in order.
    IDataPtr Clone() const override;
};

using ParamConfigListPtr = boost::shared_ptr<ParamConfigList>;

} // namespace Quorvant
