// With no host at all (no callback block, no SDK) every way to the host answers
// its default and writes nothing, whichever layer the call starts from.
#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Objects/QXObject.h"
#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// Module globals are reset on construction and destruction, so each test starts and ends with no
// host block or SDK set.
class NoHostTest : public ::testing::Test
{
protected:
    NoHostTest() { QXFC::ResetModuleGlobals(); }
    ~NoHostTest() override { QXFC::ResetModuleGlobals(); }
};

// Any non-null handle serves, since the tests check only that calls answer their defaults with it.
auto* const kSomeObject = reinterpret_cast<TQObjectHandle>(uintptr_t{0x1000});

// Each row names an entry point for failure messages, holds a thunk that makes the call, and gives
// the expected answer. Results are widened to intptr_t so pointer, short and boolean answers
// compare alike.
struct SAnswer
{
    const char* call;
    std::function<intptr_t()> answer;
    intptr_t expected;
};

TEST_F(NoHostTest, CallsAnswerTheirDefaults)
{
    // The rows mix raw HX_ wrappers, the QXObject wrapper and the SDK accessor, called with both
    // nullptr and the reset gCBP.
    const SAnswer cases[] = {
        {"HX_GetNumToolPts", [] { return HX_GetNumToolPts(nullptr); }, -1},
        {"HX_TwoPointToolStatus", [] { return HX_TwoPointToolStatus(gCBP); }, -1},
        {"HX_GetObjectType", [] { return intptr_t{HX_GetObjectType(gCBP, kSomeObject)}; }, 0},
        {"HX_NewPtr", [] { return HX_NewPtr(gCBP, 16); }, 0},
        {"HX_GetFolder", [] { return intptr_t{HX_GetFolder(gCBP, 1, nullptr, nullptr, false)}; }, -120},
        {"QXObject::GetType", [] { return intptr_t{QXFC::QXObjects::QXObject(kSomeObject).GetType()}; }, 0},
        {"SDK AllocateBlock", [] { return reinterpret_cast<intptr_t>(QXFC::SDK().AllocateBlock(16)); }, 0},
        {"SDK GetObjectTypeN", [] { return intptr_t{QXFC::SDK().GetObjectTypeN(kSomeObject)}; }, 0},
        {"SDK RunLayoutDialog", [] { return intptr_t{QXFC::SDK().RunLayoutDialog(3, nullptr, nullptr, "")}; },
         0},
        {"SDK SetFocusOnItem", [] { return intptr_t{QXFC::SDK().SetFocusOnItem(3, 4)}; }, 0},
        {"SDK GetNamedObject", [] { return reinterpret_cast<intptr_t>(QXFC::SDK().GetNamedObject("A")); }, 0},
        {"SDK GetActiveClass", [] { return intptr_t{QXFC::SDK().GetActiveClass()}; }, 0},
    };
    for (const SAnswer& c : cases)
        EXPECT_EQ(c.answer(), c.expected) << c.call;
}

TEST_F(NoHostTest, CallsWriteNoOutArguments)
{
    int32_t variable = 1234;
    EXPECT_FALSE(HX_GetProgramVariable(gCBP, 11, &variable));
    EXPECT_EQ(variable, 1234);

    // A Pascal string (length byte 3, then "old") that must survive the call unchanged.
    unsigned char name[4] = {3, 'o', 'l', 'd'};
    HX_GetObjectName(gCBP, kSomeObject, name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "old");
    // The object wrapper answers an empty name when the host supplies none.
    EXPECT_TRUE(QXFC::QXObjects::QXObject(kSomeObject).GetObjectName().IsEmpty());

    // TXStringOut writes into text, so "kept" surviving both calls shows neither of them wrote.
    TXString text("kept");
    TXStringOut out(text);
    QXFC::SDK().GetObjectName(kSomeObject, out);
    EXPECT_FALSE(QXFC::SDK().GetSavedValue("Category", "Key", out));
    EXPECT_EQ(text, TXString("kept"));

    int16_t index = 7;
    QXFC::SDK().GetChoiceIndex(3, 4, "A", index);
    EXPECT_EQ(index, 7);

    // GetObjectBox reports failure and leaves each coordinate as it was set.
    WorldRect box{1.0, 2.0, 3.0, 4.0};
    EXPECT_FALSE(QXFC::SDK().GetObjectBox(kSomeObject, box));
    EXPECT_EQ(box.top, 1.0);
    EXPECT_EQ(box.right, 4.0);
}

// Unlike NoHostTest, this fixture provides a host, whose SDK the test installs into gSDK by hand.
class WithHostTest : public ModuleHostTest
{
};

TEST_F(WithHostTest, TheAccessorReachesTheHostsSDKOnceThereIsOne)
{
    // QXFC::SDK() returns a fallback object while gSDK is unset; its address is kept to show the
    // reset brings back the same fallback.
    Quadrix::ISDK& none = QXFC::SDK();
    gSDK = &host.SDK();
    EXPECT_EQ(&QXFC::SDK(), &host.SDK());
    QXFC::ResetModuleGlobals();
    EXPECT_EQ(&QXFC::SDK(), &none);
}

// A block kept past the end of its session (by a module global, an extension
// or a routine pointer) is refused as if there were none: calls through it
// answer their defaults and never reach a later session, even one that took
// the same memory.
TEST_F(NoHostTest, ABlockWhoseSessionHasEndedIsRefused)
{
    auto ended = std::make_unique<StandIn::HostSession>();
    CallBackBlock* stale = ended->Block();
    // The session ends while stale still points at its block.
    ended.reset();
    StandIn::HostSession later;
    const SAnswer cases[] = {
        {"HX_NewPtr", [&] { return HX_NewPtr(stale, 16); }, 0},
        {"HX_GetNumToolPts", [&] { return HX_GetNumToolPts(stale); }, -1},
        {"HX_GetFolder", [&] { return intptr_t{HX_GetFolder(stale, 1, nullptr, nullptr, false)}; }, -120},
        {"HX_CreatePolyshape", [&] { return HX_CreatePolyshape(stale); }, 0},
        {"a setting saved through it, in the later session",
         [&]
         {
             static const unsigned char kCategory[] = "\x03"
                                                      "Cat";
             static const unsigned char kName[] = "\x03"
                                                  "Key";
             static const unsigned char kValue[] = "\x05"
                                                   "value";
             // The save through the stale block must not reach the later session: reading the key
             // back through later.Block() answers 0.
             HX_SetSavedSetting(stale, kCategory, kName, kValue);
             unsigned char read[256] = {};
             return intptr_t{HX_GetSavedSetting(later.Block(), kCategory, kName, read)};
         },
         0},
    };
    for (const SAnswer& c : cases)
        EXPECT_EQ(c.answer(), c.expected) << c.call;
    // The later session has a live block of its own, with a lookup set.
    EXPECT_NE(later.Block(), stale);
    EXPECT_NE(later.Block()->lookup, nullptr);
}
} // namespace
