/*
 * Exercises the HX_ wrapper layer that forwards module calls to routines installed in the host's
 * routine table. Each test installs a recording lambda in a named row (HXRow_...), calls the
 * matching wrapper with the fixture's block, and checks what the routine received and what the
 * wrapper returned. SetUp empties the table, so any row a test does not fill answers the wrapper's
 * default. Captureless lambdas report through the file-level gSeen. Checks on gCBP before and
 * after a call show whether the wrapper puts it back.
 */
#include "Support/ModuleHost.h"

#include <stdexcept>

namespace
{
class HostCallLayerTest : public ModuleHostTest
{
protected:
    // The registry tests show the base fixture's host carries routines. Clearing them leaves every
    // row empty until a test installs one.
    void SetUp() override { host.Routines().Clear(); }
};

TEST_F(HostCallLayerTest, EmptyHostAnswersDefaultsAndWritesNoOutArguments)
{
    // With no routine, each wrapper returns a fixed answer instead of calling through: -1 for the
    // tool-point queries and 0 for the pointer, kludge and compare calls.
    EXPECT_EQ(HX_GetNumToolPts(cbp()), -1);
    EXPECT_EQ(HX_TwoPointToolStatus(cbp()), -1);
    EXPECT_EQ(HX_NewPtr(cbp(), 16), 0);
    EXPECT_EQ(HX_Kludge(cbp(), 499, nullptr, nullptr), 0);
    EXPECT_EQ(HX_CStringCompare(cbp(), "a", "b", 1), 0);

    // The out arguments are pre-filled with sentinels, so a wrapper with no routine is shown to
    // write nothing.
    int32_t value = 1234;
    EXPECT_FALSE(HX_GetProgramVariable(cbp(), 11, &value));
    EXPECT_EQ(value, 1234);

    short vRefNum = 7;
    int32_t dirID = 8;
    // Both folder calls answer -120 with no routine, and vRefNum and dirID keep 7 and 8.
    EXPECT_EQ(HX_GetFolder(cbp(), 1, &vRefNum, &dirID, false), -120);
    EXPECT_EQ(HX_GetApplicationFolder(cbp(), vRefNum, dirID), -120);
    EXPECT_EQ(vRefNum, 7);
    EXPECT_EQ(dirID, 8);

    // The double overloads start from 0.0 when the host writes nothing.
    EXPECT_EQ(HX_CoordLengthToPageLengthN(cbp(), 25.4), 0.0);
    EXPECT_EQ(HX_CoordLengthToUnitsLengthN(cbp(), 25.4), 0.0);
}

TEST_F(HostCallLayerTest, EmptyHostLeavesGlobalBlockAlone)
{
    // This block is distinct from cbp(), so the check can tell whether the wrapper wrote anything
    // into gCBP.
    CallBackBlock other{nullptr};
    gCBP = &other;
    HX_BoxToolDraw(cbp());
    EXPECT_EQ(gCBP, &other);
}

// A namespace-scope object, so captureless routines can point gCBP at a block other than the
// caller's.
CallBackBlock gForeignBlock{nullptr};

TEST_F(HostCallLayerTest, GlobalBlockIsRestoredAfterRoutineChangesIt)
{
    host.Routines().Install<HXRow_GetNumToolPts>(
        []() -> intptr_t
        {
            // The routine leaves gCBP pointing elsewhere; the wrapper is expected to restore the
            // block it was called with.
            gCBP = &gForeignBlock;
            return 3;
        });
    gCBP = cbp();
    EXPECT_EQ(HX_GetNumToolPts(cbp()), 3);
    EXPECT_EQ(gCBP, cbp());
}

TEST_F(HostCallLayerTest, GlobalBlockIsRestoredWhenRoutineThrows)
{
    host.Routines().Install<HXRow_BoxToolDraw>(
        []()
        {
            gCBP = &gForeignBlock;
            throw std::runtime_error("host routine failed");
        });
    gCBP = cbp();
    // The exception still leaves the wrapper, yet gCBP is back to cbp(), so the restore also
    // happens during unwinding.
    EXPECT_THROW(HX_BoxToolDraw(cbp()), std::runtime_error);
    EXPECT_EQ(gCBP, cbp());
}

// What the recording routines saw.
struct SSeenCall
{
    // Slots are reused by index across tests: ints holds widened integer arguments and words holds
    // pointer-sized ones.
    int32_t ints[4] = {};
    intptr_t words[4] = {};
    const double* address = nullptr;
    double value = 0;
    CallBackBlock* block = nullptr;
};
// All tests share this one object and its contents carry over between them, so each test writes
// every slot it later checks.
SSeenCall gSeen;

TEST_F(HostCallLayerTest, ByAddressArgumentIsTheWrappersOwnCopy)
{
    host.Routines().Install<HXRow_CoordToDimString>(
        [](const double* length, unsigned char* text)
        {
            gSeen.address = length;
            gSeen.value = *length;
            gSeen.words[0] = reinterpret_cast<intptr_t>(text);
        });
    double mine = 12.5;
    unsigned char text[256];
    // The wrapper takes the double by value and passes its own copy's address, so the routine
    // reads 12.5 at an address other than &mine. The text buffer pointer passes through unchanged.
    HX_CoordToDimString(cbp(), mine, text);
    EXPECT_EQ(gSeen.value, 12.5);
    EXPECT_NE(gSeen.address, &mine);
    EXPECT_EQ(gSeen.words[0], reinterpret_cast<intptr_t>(text));
}

TEST_F(HostCallLayerTest, ConstantOneAndBlockAreAppended)
{
    // The row has one more parameter than the wrapper takes; the test expects the constant 1 in
    // that last slot.
    host.Routines().Install<HXRow_GetProgramVariable>(
        [](int32_t variable, void* value, int32_t one) -> Boolean
        {
            gSeen.ints[0] = variable;
            gSeen.ints[1] = one;
            *reinterpret_cast<int32_t*>(value) = 42;
            return true;
        });
    int32_t value = 0;
    EXPECT_TRUE(HX_GetProgramVariable(cbp(), 170, &value));
    EXPECT_EQ(gSeen.ints[0], 170);
    EXPECT_EQ(gSeen.ints[1], 1);
    EXPECT_EQ(value, 42);

    // This row receives the callback block as its last argument, and the two pointers arrive as
    // intptr_t words holding the caller's addresses.
    host.Routines().Install<HXRow_ForEachObject>(
        [](int32_t options, intptr_t proc, intptr_t data, CallBackBlock* b)
        {
            gSeen.ints[0] = options;
            gSeen.words[0] = proc;
            gSeen.words[1] = data;
            gSeen.block = b;
        });
    int procTag = 0, dataTag = 0;
    HX_ForEachObject(cbp(), 70, &procTag, &dataTag);
    EXPECT_EQ(gSeen.ints[0], 70);
    EXPECT_EQ(gSeen.words[0], reinterpret_cast<intptr_t>(&procTag));
    EXPECT_EQ(gSeen.words[1], reinterpret_cast<intptr_t>(&dataTag));
    EXPECT_EQ(gSeen.block, cbp());
}

TEST_F(HostCallLayerTest, NarrowArgumentsAreWidenedBySignedness)
{
    host.Routines().Install<HXRow_EnableMode>(
        [](int32_t group, int32_t enable)
        {
            gSeen.ints[0] = group;
            gSeen.ints[1] = enable;
        });
    // A signed char -1 arrives as int32 -1, not 255, so signed narrow arguments are sign-extended.
    HX_EnableMode(cbp(), -2, static_cast<signed char>(-1));
    EXPECT_EQ(gSeen.ints[0], -2);
    EXPECT_EQ(gSeen.ints[1], -1);

    host.Routines().Install<HXRow_DoubleToString>(
        [](int32_t a, int32_t b, int32_t c, const double* value, unsigned char*)
        {
            gSeen.ints[0] = a;
            gSeen.ints[1] = b;
            gSeen.ints[2] = c;
            gSeen.value = *value;
        });
    unsigned char text[256];
    // 0xFF and 0x80 are expected as 255 and 128, without sign extension.
    HX_DoubleToString(cbp(), 0xFF, 0x80, 2, 1.5, text);
    EXPECT_EQ(gSeen.ints[0], 255);
    EXPECT_EQ(gSeen.ints[1], 128);
    EXPECT_EQ(gSeen.ints[2], 2);
    EXPECT_EQ(gSeen.value, 1.5);

    // hx::Pass widens by the kind's signedness: u16 0xFFFF stays 65535, and s16 -32768 stays
    // negative.
    EXPECT_EQ(hx::Pass<hxk::u16>(0xFFFF), 65535);
    EXPECT_EQ(hx::Pass<hxk::s16>(-32768), -32768);
}

TEST_F(HostCallLayerTest, ResultsAreNarrowedToTheirKind)
{
    // The routine returns a short -5, which must survive narrowing to the wrapper's result kind.
    host.Routines().Install<HXRow_GetModeValue>([](int32_t) -> short { return -5; });
    EXPECT_EQ(HX_GetModeValue(cbp(), 1), -5);
    // A signed char result of -1 must come back as -1, not 255.
    host.Routines().Install<HXRow_CStringEqual>([](const char*, const char*, int32_t) -> signed char
                                                { return -1; });
    EXPECT_EQ(HX_CStringEqual(cbp(), "a", "a", 2), -1);
}

TEST_F(HostCallLayerTest, ConvenienceOverloadsPassTheirFixedArguments)
{
    host.Routines().Install<HXRow_GetFolder>(
        [](intptr_t which, int16_t* vRef, int32_t* dir, int32_t flag) -> short
        {
            gSeen.words[0] = which;
            gSeen.ints[0] = flag;
            *vRef = -1;
            *dir = 99;
            return 0;
        });
    short vRefNum = 0;
    int32_t dirID = 0;
    // Each convenience overload calls the GetFolder row with a fixed selector (1, 2 or 4) and flag
    // 0. The routine's writes reach the caller's references.
    const std::pair<short (*)(CallBackBlock*, short&, int32_t&), intptr_t> cases[] = {
        {&HX_GetApplicationFolder, 1}, {&HX_GetExternalsFolder, 2}, {&HX_GetOverlaysFolder, 4}};
    for (const auto& [overload, which] : cases)
    {
        // Pre-set to 7, so reading 0 proves the overload passed a false flag.
        gSeen.ints[0] = 7;
        EXPECT_EQ(overload(cbp(), vRefNum, dirID), 0);
        EXPECT_EQ(gSeen.words[0], which);
        EXPECT_EQ(gSeen.ints[0], 0);
        EXPECT_EQ(vRefNum, -1);
        EXPECT_EQ(dirID, 99);
    }

    // The N overload passes the length by address and the result's address as a word; the routine
    // doubles 4.0 into it, giving 8.0.
    host.Routines().Install<HXRow_CoordLengthToPageLengthN>(
        [](const double* length, intptr_t out) { *reinterpret_cast<double*>(out) = *length * 2; });
    EXPECT_EQ(HX_CoordLengthToPageLengthN(cbp(), 4.0), 8.0);
}

} // namespace
