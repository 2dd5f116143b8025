#pragma once
// A node of the library tree that the library editor shows: a name, what it stands for and
// the id of that material, thickness or sheet size, and its sub-nodes (an empty pointer when
// it has none).
#include "materiallib/MatLibNodeType.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class MaterialLibNodeList;
using MaterialLibNodeListPtr = boost::shared_ptr<MaterialLibNodeList>;

class IMaterialLibNode {
public:
    virtual void SetNodeName(const std::string& name) = 0;
    virtual std::string GetNodeName() const = 0;
    virtual void SetMatLibNodeType(tagMatLibNodeType type) = 0;
    virtual tagMatLibNodeType GetMatLibNodeType() const = 0;
    virtual void SetDataID(int64_t id) = 0;
    virtual int64_t GetDataID() const = 0;
    virtual MaterialLibNodeListPtr GetSubNodeList() const = 0;
    virtual void SetSubNodeList(MaterialLibNodeListPtr nodes) = 0;
    virtual ~IMaterialLibNode() = default;
};

using IMaterialLibNodePtr = boost::shared_ptr<IMaterialLibNode>;

} // namespace Quorvant
