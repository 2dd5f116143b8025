#pragma once
// One entry of the recent-data list: a part or task that the user worked on lately, by its
// data id and the path it is shown under. The id names the entry itself.
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class RecentData {
public:
    RecentData() = default;
    RecentData(int64_t id, int64_t dataId, std::string dataPath)
        : m_id(id), m_dataId(dataId), m_dataPath(std::move(dataPath))
    {
    }

    int64_t GetID() const { return m_id; }
    void SetID(int64_t id) { m_id = id; }
    int64_t GetDataID() const { return m_dataId; }
    void SetDataID(int64_t dataId) { m_dataId = dataId; }
    const std::string& GetDataPath() const { return m_dataPath; }
    void SetDataPath(std::string dataPath) { m_dataPath = std::move(dataPath); }

private:
    int64_t m_id = 0;
    int64_t m_dataId = 0;
    std::string m_dataPath;
};

using RecentDataPtr = boost::shared_ptr<RecentData>;

} // namespace Quorvant
