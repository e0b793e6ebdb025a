/*
 * Checks a process-wide loader of 'STR#' string lists and whole text resources against resources
 * defined in the module host. The fixture enters the host and wraps its GetResource routine so
 * that each read is counted before it is passed on. That count lets a test see whether a list is
 * read again or served from the loader's cache. The loader and its cache outlive each test, so
 * every test defines its lists under ids that no other test uses. A failed load is expected to
 * leave the caller's string untouched, and the destructor requires every resource the loader took
 * to have been released.
 */
#include "Support/ModuleHost.h"

#include "Framework/Base/CSTRResLoader.h"
#include "ResourceTypes.h"

#include <cstring>
#include <string>

namespace
{
using QXFC::Tools::CSTRResLoader;

// The loader lives for the whole process, so every test uses lists of its own.
class STRResLoaderTest : public ModuleHostTest
{
protected:
    STRResLoaderTest()
    {
        // Entering comes first, because the routine table that is looked up and replaced belongs
        // to the entered host.
        Enter();
        // Count the host's resource reads, then let the stand-in answer.
        sOriginal =
            reinterpret_cast<HXRow_GetResource::Routine>(host.Routines().Find(HXRow_GetResource::kSelector));
        // The statics persist from one test to the next, so the count starts again at zero here.
        sReads = 0;
        // The replacement is a capture-free lambda, so the original routine and the counter live
        // in static members that it can reach without capturing this.
        host.Routines().Install<HXRow_GetResource>(
            [](intptr_t type, int32_t id, int32_t flag)
            {
                ++sReads;
                return sOriginal(type, id, flag);
            });
    }
    ~STRResLoaderTest() override { EXPECT_EQ(host.Resources().OutstandingResources(), 0u); }

    // A 'STR#' resource given byte for byte: the count, then length-prefixed strings.
    void DefineRawList(short id, uint16_t count, const std::string& strings)
    {
        std::string bytes(2, '\0');
        // The two-byte count is copied in this machine's byte order, ahead of the string bytes.
        std::memcpy(bytes.data(), &count, 2);
        host.Resources().DefineResource(kResType_StringList, id, bytes + strings);
    }

    static inline HXRow_GetResource::Routine sOriginal = nullptr;
    static inline int sReads = 0;
    CSTRResLoader& loader = CSTRResLoader::Instance();
};

TEST_F(STRResLoaderTest, StringsAreNumberedFromOneAndIndexesOutsideTheListFail)
{
    host.Resources().DefineStringList(31001, {"one", "two", "three"});
    TXString text = "unchanged";
    // Indexes count from 1: index 0, one past the count (4) and negative indexes all fail without
    // touching text.
    EXPECT_FALSE(loader.Load(31001, 0, text, true));
    EXPECT_FALSE(loader.Load(31001, 4, text, true));
    EXPECT_FALSE(loader.Load(31001, -1, text, true));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(loader.Load(31001, 3, text, true));
    EXPECT_EQ(text, "three");
    // The overload that returns a reference gives an empty string on failure.
    EXPECT_TRUE(loader.Load(31001, 0, true).IsEmpty());
    EXPECT_FALSE(loader.Load(31999, 1, text, true)); // no such list
    EXPECT_EQ(loader.GetStrResourceCount(31001), 3);
    // A list that does not exist reports 65535 rather than 0.
    EXPECT_EQ(loader.GetStrResourceCount(31999), 65535);
}

TEST_F(STRResLoaderTest, AListIsReadOnceAndReferencesStayValid)
{
    host.Resources().DefineStringList(31002, {"alpha", "beta", "gamma"});
    const TXString& first = loader.Load(31002, 3, true);
    EXPECT_EQ(first, "gamma");
    // This is the read count after the first load; later loads of the same list must not add to
    // it.
    const int reads = sReads;
    const TXString& again = loader.Load(31002, 3, true);
    // The same address shows the loader hands out references into its cached list, not fresh
    // strings.
    EXPECT_EQ(&again, &first);
    TXString copy;
    EXPECT_TRUE(loader.Load(31002, 1, copy, true));
    EXPECT_EQ(copy, "alpha");
    EXPECT_EQ(sReads, reads);
    EXPECT_EQ(first, "gamma");
    EXPECT_TRUE(loader.CacheSTR(31002, true));
}

TEST_F(STRResLoaderTest, StringsThatDoNotEndInsideTheResourceAreMissing)
{
    // Count 3, but the data holds one whole string and a second that runs past the end.
    DefineRawList(31003, 3, std::string("\x02ok", 3) + std::string("\x09short", 6));
    TXString text;
    EXPECT_TRUE(loader.Load(31003, 1, text, true));
    EXPECT_EQ(text, "ok");
    // String 2 claims 9 bytes but only 5 remain, so it fails, and so does string 3 after it.
    EXPECT_FALSE(loader.Load(31003, 2, text, true));
    EXPECT_FALSE(loader.Load(31003, 3, text, true));
    EXPECT_EQ(text, "ok");

    // Fewer strings than the count, each whole: the missing ones fail.
    DefineRawList(31004, 5,
                  std::string("\x01"
                              "a\x01"
                              "b",
                              4));
    // The count says 5 but only two strings follow: index 2 loads and index 3 runs off the data.
    EXPECT_TRUE(loader.Load(31004, 2, text, true));
    EXPECT_EQ(text, "b");
    EXPECT_FALSE(loader.Load(31004, 3, text, true));
}

TEST_F(STRResLoaderTest, AResourceTooShortForItsCountIsEmpty)
{
    host.Resources().DefineResource(kResType_StringList, 31005, std::string("\x01", 1));
    host.Resources().DefineResource(kResType_StringList, 31006, std::string());
    TXString text = "kept";
    // One byte cannot hold the two-byte count, so caching fails and the list is treated as
    // missing.
    EXPECT_FALSE(loader.CacheSTR(31005, true));
    EXPECT_FALSE(loader.Load(31005, 1, text, true));
    EXPECT_FALSE(loader.Load(31006, 1, text, true));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(loader.GetStrResourceCount(31005), 65535);
    EXPECT_EQ(loader.GetStrResourceCount(31006), 65535);
}

TEST_F(STRResLoaderTest, TextResourcesAreLoadedWhole)
{
    host.Resources().DefineText(31007, "Line one\rLine two");
    host.Resources().DefineText(31008, "");
    TXString text = "before";
    EXPECT_TRUE(loader.LoadText(31007, text, true));
    // The carriage return that separates the lines is kept as it is.
    EXPECT_EQ(text, "Line one\rLine two");
    text = "before";
    EXPECT_TRUE(loader.LoadText(31008, text, true)); // empty: true, text as it was
    EXPECT_EQ(text, "before");
    EXPECT_FALSE(loader.LoadText(31009, text, true));
    EXPECT_EQ(text, "before");
    // This overload returns the text directly instead of filling a string.
    EXPECT_EQ(loader.LoadText(31007, false), "Line one\rLine two");
    EXPECT_TRUE(loader.LoadText(31009, true).IsEmpty());
}
} // namespace
