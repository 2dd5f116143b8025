/*
 * Checks that an image object owns the memory block given to it, that copies get a block of their
 * own, and that a block can be replaced or set again.
 */
#include "basedata/ImgData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace Quorvant;

namespace {

// Ownership passes to the ImgData that receives the block, so the tests do not free it themselves.
void* Block(const char* bytes, size_t n)
{
    void* p = std::malloc(n);
    std::memcpy(p, bytes, n);
    return p;
}

TEST(ImgData, OwnsItsBlockAndCopiesDuplicateIt)
{
    ImgData empty; // never filled: nothing to free
    EXPECT_EQ(empty.GetData(), nullptr);
    EXPECT_EQ(empty.GetSize(), 0);

    ImgData image;
    image.SetData(Block("BMxyz", 5));
    image.SetSize(5);
    image.SetExt("bmp");

    const ImgData copy(image);
    ImgData assigned;
    assigned.SetData(Block("old", 3)); // replaced: freed by the assignment
    assigned.SetSize(3);
    assigned = image;
    for (const ImgData* c : {&copy, static_cast<const ImgData*>(&assigned)}) {
        EXPECT_NE(c->GetData(), image.GetData());
        ASSERT_EQ(c->GetSize(), 5);
        EXPECT_EQ(std::memcmp(c->GetData(), "BMxyz", 5), 0);
        EXPECT_EQ(c->GetExt(), "bmp");
    }
    // Freeing the old block before copying would destroy the source here, as both are the same
    // object.
    assigned = assigned;
    EXPECT_EQ(std::memcmp(assigned.GetData(), "BMxyz", 5), 0);

    image.SetData(Block("PNG", 3)); // the earlier block is freed, not leaked
    image.SetSize(3);
    image.SetData(image.GetData()); // the same block is kept
    EXPECT_EQ(std::memcmp(image.GetData(), "PNG", 3), 0);
    EXPECT_EQ(std::memcmp(copy.GetData(), "BMxyz", 5), 0);
}

} // namespace
