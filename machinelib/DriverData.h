#pragma once
// A machine's driver package: its name (the package file's name without folder and
// extension, used again only to name the file it is unpacked from) and its bytes exactly as
// read from the package file, still enciphered. The package owns its bytes: copies, assignment
// and Clone copy them.
#include "basedata/QvData.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

class DriverData : public QvData {
public:
    using Bytes = std::vector<unsigned char>;

    DriverData() = default;
    DriverData(const DriverData& other) = default;
    DriverData& operator=(const DriverData& other) = default;
    ~DriverData() override = default;

    void SetDriName(const std::string& name) { m_name = name; }
    const std::string& GetDriName() const { return m_name; }
    void SetDriData(Bytes bytes) { m_bytes = std::move(bytes); }
    const Bytes& GetDriData() const { return m_bytes; }
    int GetDriSize() const { return static_cast<int>(m_bytes.size()); }

    // "DriFacade": the script module every package provides and the class it defines.
    static const char* GetDriModuleName() { return "DriFacade"; }
    // "version.txt": the version file at the top of a package.
    static const char* GetVersionFile() { return "version.txt"; }

    IDataPtr Clone() const override;

private:
    std::string m_name;
    Bytes m_bytes;
};

using DriverDataPtr = boost::shared_ptr<DriverData>;

} // namespace Quorvant
