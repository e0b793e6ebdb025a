/*
 * Tests drive QXPluginLibraryArgTable and the QXPluginLibraryArgument slots it hands out, reaching
 * the underlying PluginLibraryArgTable record through the table's conversion to plant and inspect
 * raw type codes and value bytes. Setters write their own type code unless the slot already holds
 * one of the codes that setter keeps, and the "Var" getters mark only a slot whose type is 0.
 * Dynamic text is held in host pointer blocks that the argument owns and gives back when
 * overwritten, on destruction and on Reset, while text set by handle leaves its handle with the
 * host. A table built over a caller's record wraps that record itself, as the pointer comparison
 * shows, rather than a copy.
 */
#include "Support/ModuleHost.h"

#include "BlockBytes.h"
#include "Framework/Host/QXPluginLibraryArgTable.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using QXFC::PluginSupport::QXPluginLibraryArgTable;
using QXFC::PluginSupport::QXPluginLibraryArgument;

// The constructor enters the module host and points gSDK at the host's SDK before any table is
// used by a test body.
class PluginLibraryArgTest : public ModuleHostTest
{
protected:
    PluginLibraryArgTest()
    {
        Enter();
        gSDK = &host.SDK();
    }

    QXPluginLibraryArgTable table;
    // Declared after table, so this initialiser runs once table is built; it binds a reference
    // into the table's own record, letting tests write type codes and value bytes directly.
    PluginLibraryArgTable& record = *static_cast<PluginLibraryArgTable*>(table);
};

TEST_F(PluginLibraryArgTest, SettersWriteTheirCodeUnlessTheSlotHoldsOneTheyKeep)
{
    using Set = std::function<void(QXPluginLibraryArgument&)>;
    // One setter under test: its label for failure messages, the call, the type code it writes,
    // and the codes it leaves in place when the slot already holds them.
    struct Row
    {
        const char* kind;
        Set set;
        short code;
        std::vector<short> kept;
    };
    const WorldPt point{1, 2};
    const WorldPt3 point3{1, 2, 3};
    // Traced for the integer row: a slot holding 2 or 40 keeps that code after SetArgInteger,
    // while a slot holding 0 or 99 ends up with code 1.
    const std::vector<Row> rows = {
        {"integer", [](auto& a) { a.SetArgInteger(5); }, 1, {2, 40}},
        {"long", [](auto& a) { a.SetArgLong(5); }, 3, {4, 41}},
        {"real", [](auto& a) { a.SetArgReal(5); }, 5, {6, 43}},
        {"angle", [](auto& a) { a.SetArgAngle(5); }, 7, {}},
        {"distance", [](auto& a) { a.SetArgDistance(5); }, 8, {}},
        {"point", [&](auto& a) { a.SetArgPoint(point); }, 9, {11, 47}},
        {"3-D point", [&](auto& a) { a.SetArg3DPoint(point3); }, 12, {13}},
        {"vector", [&](auto& a) { a.SetArgVector(point3); }, 14, {}},
        {"Boolean", [](auto& a) { a.SetArgBoolean(true); }, 16, {17, 42}},
        {"string", [](auto& a) { a.SetArgString("s"); }, 18, {19, 45}},
        {"dynamic text", [](auto& a) { a.SetArgDynArrayChar("d"); }, 22, {}},
        {"dynamic text by handle", [](auto& a) { a.SetArgDynArrayCharVar("d"); }, 23, {}},
        {"handle", [](auto& a) { a.SetArgHandle(nullptr); }, 25, {26, 44}},
        {"untyped pointer", [](auto& a) { a.SetArgVoidPtr(nullptr); }, 36, {}},
    };
    // Every row works on slot 3, and the raw type is overwritten before each call, so no row
    // depends on what the previous one left behind.
    QXPluginLibraryArgument& argument = table.GetArgument(3);
    for (const Row& row : rows)
    {
        // Besides the kept codes, each setter also starts from 0, an empty slot, and from 99, a
        // code that no setter here keeps; both must end with the row's own code.
        std::vector<short> starts = row.kept;
        starts.push_back(0);
        starts.push_back(99);
        for (short start : starts)
        {
            record.args[3].type = start;
            row.set(argument);
            const bool kept = start != 0 && start != 99;
            EXPECT_EQ(argument.GetType(), kept ? start : row.code) << row.kind << " from " << start;
        }
    }
}

// Each getter is called twice on the result slot: from type 0 it must write its code, from type 1
// it must leave 1, so reading never retypes a slot that is already typed.
TEST_F(PluginLibraryArgTest, VarGettersMarkOnlyAnEmptySlot)
{
    using Get = std::function<void(QXPluginLibraryArgument&)>;
    // GetArgDynArrayChar, which is not a Var getter, also marks an empty slot (with 22), and
    // GetArgProcedureRef marks it with 36, the code SetArgVoidPtr writes.
    const std::vector<std::pair<Get, short>> rows = {
        {[](auto& a) { a.GetArgIntegerVar(); }, 2},    {[](auto& a) { a.GetArgLongVar(); }, 4},
        {[](auto& a) { a.GetArgRealVar(); }, 6},       {[](auto& a) { a.GetArgPointVar(); }, 11},
        {[](auto& a) { a.GetArg3DPointVar(); }, 13},   {[](auto& a) { a.GetArgVectorVar(); }, 15},
        {[](auto& a) { a.GetArgBooleanVar(); }, 17},   {[](auto& a) { a.GetArgStringVar(); }, 19},
        {[](auto& a) { a.GetArgCharVar(); }, 21},      {[](auto& a) { a.GetArgHandleVar(); }, 26},
        {[](auto& a) { a.GetArgFunctionRef(); }, 37},  {[](auto& a) { a.GetArgProcedureRef(); }, 36},
        {[](auto& a) { a.GetArgDynArrayChar(); }, 22},
    };
    QXPluginLibraryArgument& result = table.GetResult();
    for (const auto& [get, code] : rows)
    {
        record.result.type = 0;
        get(result);
        EXPECT_EQ(result.GetType(), code);
        record.result.type = 1;
        get(result);
        EXPECT_EQ(result.GetType(), 1);
    }
}

TEST_F(PluginLibraryArgTest, ValuesReadBackAndVarAddressesPointAtTheValue)
{
    QXPluginLibraryArgument& a = table.GetArgument(0);
    a.SetArgInteger(-5);
    EXPECT_EQ(a.GetArgInteger(), -5);
    *a.GetArgLongVar() = 70000;
    EXPECT_EQ(a.GetArgLong(), 70000);
    a.SetArgPoint(WorldPt{3, 4});
    EXPECT_EQ(a.GetArgPoint(), (WorldPt{3, 4}));
    a.SetArg3DPoint(WorldPt3{1, 2, 3});
    // A point set as 3-D reads back unchanged through the vector getter; both share the slot's
    // value bytes.
    const WorldPt3 back = a.GetArgVector();
    EXPECT_EQ(back.x, 1);
    EXPECT_EQ(back.y, 2);
    EXPECT_EQ(back.z, 3);
    int target = 0;
    a.SetArgVoidPtr(&target);
    EXPECT_EQ(a.GetArgVoidPtr(), &target);
    // A real host handle, disposed at the end, so the handle setters and getters are checked with
    // a live block rather than with null.
    auto h = reinterpret_cast<Handle>(HX_NewHandle(cbp(), 4));
    a.SetArgHandle(h);
    EXPECT_EQ(a.GetArgHandle(), h); // pointer-wide, as every handle is
    EXPECT_EQ(*a.GetArgHandleVar(), h);
    a.SetArgString("some text");
    EXPECT_EQ(a.GetArgString(), "some text");
    EXPECT_EQ(a.GetArgDynArrayChar(), "some text"); // a string-coded slot
    a.SetArgString("");
    // Strings are stored with their length in the first value byte, as the caller's record later
    // shows with 2 before "ok", so an empty string leaves 0 there.
    EXPECT_EQ(record.args[0].value[0], 0);
    HX_DisposeHandle(cbp(), h);

    // A slot never written reads as an empty dynamic text.
    QXPluginLibraryArgument& empty = table.GetArgument(9);
    EXPECT_EQ(empty.GetArgDynArrayChar(), "");
    EXPECT_EQ(empty.GetType(), 22);
}

TEST_F(PluginLibraryArgTest, DynamicTextLivesInHostMemoryOwnedByTheArgument)
{
    // Host allocation counts are taken first, so each step below can be checked as a difference
    // from them.
    const std::size_t ptrs = host.Memory().LivePtrs();
    const std::size_t handles = host.Memory().LiveHandles();
    {
        QXPluginLibraryArgTable own;
        QXPluginLibraryArgument& a = own.GetArgument(1);
        a.SetArgDynArrayChar("first text");
        PluginLibraryArg& slot = static_cast<PluginLibraryArgTable*>(own)->args[1];
        const auto* text = ReadAt<const char*>(slot.value, kDynTextPointerOffset);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "first text");
        // The stored length is 10, the character count of "first text", and the handle part stays
        // null because this text was set by pointer.
        EXPECT_EQ(ReadAt<int32_t>(slot.value, kDynTextLengthOffset), 10);
        EXPECT_EQ(ReadAt<Handle>(slot.value, kDynTextHandleOffset), nullptr);
        EXPECT_EQ(a.GetArgDynArrayChar(), "first text");
        EXPECT_EQ(host.Memory().LivePtrs(), ptrs + 1);

        // Setting new text frees the old block first, so the live count stays at one above the
        // start rather than two.
        a.SetArgDynArrayChar("second"); // the first block goes back
        EXPECT_EQ(host.Memory().LivePtrs(), ptrs + 1);
        a.SetArgLong(3); // so does the second when the slot takes another value
        EXPECT_EQ(host.Memory().LivePtrs(), ptrs);

        a.SetArgDynArrayChar("third");
        QXPluginLibraryArgument& b = own.GetArgument(2);
        // The by-handle setter fills the handle part and the length (9 for "by handle") and leaves
        // the pointer part null.
        b.SetArgDynArrayCharVar("by handle");
        PluginLibraryArg& byHandle = static_cast<PluginLibraryArgTable*>(own)->args[2];
        Handle h = ReadAt<Handle>(byHandle.value, kDynTextHandleOffset);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(std::string(*h, 9), "by handle");
        EXPECT_EQ(ReadAt<int32_t>(byHandle.value, kDynTextLengthOffset), 9);
        EXPECT_EQ(ReadAt<char*>(byHandle.value, kDynTextPointerOffset), nullptr);
    }
    EXPECT_EQ(host.Memory().LivePtrs(), ptrs);           // destruction freed the third text
    EXPECT_EQ(host.Memory().LiveHandles(), handles + 1); // the handle stays with the host

    // Slot 4's text is already given back when SetArgReal retypes the slot, and slot 5's is given
    // back by Reset, which also clears both slots' types to 0.
    table.GetArgument(4).SetArgDynArrayChar("reset me");
    table.GetArgument(4).SetArgReal(1);
    table.GetArgument(5).SetArgDynArrayChar("and me");
    table.Reset();
    EXPECT_EQ(host.Memory().LivePtrs(), ptrs);
    EXPECT_EQ(record.args[5].type, 0);
    EXPECT_EQ(record.args[4].type, 0);
}

TEST_F(PluginLibraryArgTest, ATableStartsZeroedOrReadsTheCallersRecord)
{
    // A default-built table starts with every slot's type and value bytes at zero.
    for (const PluginLibraryArg& slot : record.args)
    {
        EXPECT_EQ(slot.type, 0);
        for (unsigned char byte : slot.value)
            ASSERT_EQ(byte, 0);
    }

    // A caller's record laid out by hand: slot 7 holds a long under code 4, a code the long setter
    // keeps, and the result holds a length-prefixed "ok" under code 19.
    PluginLibraryArgTable callers{};
    callers.args[7].type = 4;
    WriteAt<int32_t>(callers.args[7].value, 0, 123456);
    callers.result.type = 19;
    callers.result.value[0] = 2;
    callers.result.value[1] = 'o';
    callers.result.value[2] = 'k';
    QXPluginLibraryArgTable onCallers(&callers);
    EXPECT_EQ(static_cast<PluginLibraryArgTable*>(onCallers), &callers);
    EXPECT_EQ(onCallers.GetArgument(7).GetArgLong(), 123456);
    EXPECT_EQ(onCallers.GetArgument(7).GetType(), 4);
    EXPECT_EQ(onCallers.GetResult().GetArgString(), "ok");
    // The result slot already holds 19, a code the string setter keeps, so writing "yes" through
    // the wrapper leaves the caller's type as it was.
    onCallers.GetResult().SetArgString("yes");
    EXPECT_EQ(callers.result.type, 19);
}
} // namespace
