/*
 * Turns a text into PNG bytes by way of a file: a bar code is drawn into a folder made for this
 * call, read back into memory and wrapped in an ImgData. The folder object lives until Make
 * returns, so the file is read before the destructor deletes it.
 */
#include "reportprinter/model/BarCodeImage.h"

#include "basedata/QvFolderHelper.h"
#include "utility/BarCodeHelper.h"

#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <system_error>
#include <vector>

namespace Quorvant {

namespace {

// A folder of a unique name under Cache for the time of one bar code; removed on every path.
class CacheFolder {
public:
    CacheFolder()
    {
        // Errors here are not reported; a missing parent makes mkdtemp fail, which leaves m_path
        // empty for Make to test.
        std::error_code ec;
        std::filesystem::create_directories(QvFolderHelper::GetTempPath(), ec);
        std::string pattern = (QvFolderHelper::GetTempPath() / "barcodeXXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer.
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~CacheFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    // A copy would delete the same folder a second time, possibly while the other was still using
    // it.
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace

ImgDataPtr BarCodeImage::Make(int kind, const std::string& text, int barHeight)
{
    if (text.empty())
        return ImgDataPtr();
    const CacheFolder folder;
    if (folder.Path().empty())
        return ImgDataPtr();
    const std::string file = (folder.Path() / "code.png").string();
    if (!BarCodeHelper::DrawBarCode2File(static_cast<BARCODE_TYPE>(kind), text, barHeight, file))
        return ImgDataPtr();
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (in) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes.size() > static_cast<size_t>(MaxBytes))
            bytes.resize(MaxBytes);
    }
    auto image = boost::make_shared<ImgData>();
    image->SetBytes(bytes.data(), bytes.size());
    image->SetExt("png");
    return image;
}

} // namespace Quorvant
