#pragma once
// An encoded image (a whole image file in memory, such as a BMP or PNG) with its file
// extension: previews of parts and sheets, report images, bar codes. The object owns its
// block of bytes, which comes from the C heap (malloc) and is freed with free; a copy
// duplicates the bytes. Drawing is in "basedata/ui/ImgDataDrawer.h".
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Quorvant {

class ImgData {
public:
    ImgData() = default;
    ~ImgData();
    ImgData(const ImgData& other);
    ImgData& operator=(const ImgData& other);

    // Takes over a block from malloc (null: none); a block held before is freed.
    void SetData(void* data);
    void* GetData() const { return m_data; }
    // The number of bytes of the block.
    void SetSize(int size) { m_size = size; }
    int GetSize() const { return m_size; }
    // A copy of the bytes in a new block (none for no bytes), the block held before freed;
    // std::bad_alloc when there is no memory for it.
    void SetBytes(const unsigned char* bytes, size_t count);
    // A copy of the bytes of the block.
    std::vector<unsigned char> GetBytes() const;
    // The format as a file extension without the dot, such as "bmp".
    void SetExt(const std::string& ext) { m_ext = ext; }
    const std::string& GetExt() const { return m_ext; }

private:
    void* m_data = nullptr;
    int m_size = 0;
    std::string m_ext;
};

using ImgDataPtr = boost::shared_ptr<ImgData>;

} // namespace Quorvant
