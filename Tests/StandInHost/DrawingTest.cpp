// The stand-in drawing as the module sees it, through the host calls.
#include "Support/ModuleHost.h"

#include "ObjectIteration.h"
#include "RecordBlockLayout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using StandIn::kDataNode;
using StandIn::kFormatNode;
using StandIn::kGroupNode;
using StandIn::kLayerNode;
using StandIn::kRecordNode;
using StandIn::kUserDataNode;

using PascalBuffer = std::array<unsigned char, 256>;

// Builds the same length-prefixed string as the shapes tests do: byte 0 holds the length, and the
// text must fit in 255 bytes.
PascalBuffer PascalOf(const std::string& text)
{
    PascalBuffer buffer{};
    buffer[0] = static_cast<unsigned char>(text.size());
    std::memcpy(buffer.data() + 1, text.data(), text.size());
    return buffer;
}

// Reads back as many characters as byte 0 says.
std::string Text(const PascalBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.data() + 1), buffer[0]);
}

// A four-character code, first character in the high byte.
constexpr uint32_t Tag(const char (&c)[5])
{
    // For example, Tag("ABCD") is 0x41424344.
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
           uint8_t(c[3]);
}

Handle HandleOf(intptr_t h)
{
    return reinterpret_cast<Handle>(h);
}

// Every test starts with two layers, made in this order.
class DrawingTest : public ModuleHostTest
{
protected:
    StandIn::Drawing& drawing = host.Drawing();
    // Made first, so it becomes the header's first member and the current layer, as later tests
    // expect.
    Handle layer1 = drawing.CreateLayer("Layer-1");
    Handle layer2 = drawing.CreateLayer("Layer-2");

    std::string NameOf(Handle h)
    {
        PascalBuffer out{};
        // The name is written into a Pascal buffer, which then becomes a std::string.
        HX_GetObjectName(cbp(), h, out.data());
        return Text(out);
    }
};

TEST_F(DrawingTest, ObjectHandlesLieBelowTwoGigabytesAndStayWithTheHost)
{
    Handle group = drawing.CreateObject(kGroupNode, layer1);
    // Both the handle and the block it points to must lie below 2^31.
    EXPECT_LT(reinterpret_cast<uintptr_t>(group), uintptr_t{1} << 31);
    EXPECT_LT(reinterpret_cast<uintptr_t>(*group), uintptr_t{1} << 31);
    // A 60-byte data object owned by the group, then grown to 100 bytes.
    auto data = HandleOf(HX_NewDataObject(cbp(), group, Tag("ABCD"), 60));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(HX_SetHandleSize(cbp(), data, 100));
    int32_t size = 0;
    HX_GetHandleSize(cbp(), data, &size);
    EXPECT_EQ(size, 100);

    HX_DisposeHandle(cbp(), data); // not the module's to dispose of
    EXPECT_TRUE(drawing.Contains(data));
    EXPECT_TRUE(host.Memory().IsHandle(data));

    // Deleting the group removes both the group and its data object, so two fewer live handles
    // remain.
    const std::size_t handles = host.Memory().LiveHandles();
    HX_DeleteObject(cbp(), group, 1);
    EXPECT_FALSE(drawing.Contains(group));
    EXPECT_FALSE(drawing.Contains(data));
    EXPECT_EQ(host.Memory().LiveHandles(), handles - 2);
}

// A deleted object's handle may be handed out again, to the module or to a new
// object: it then answers for what it is now, never for the deleted object.
TEST_F(DrawingTest, AHandleGivenOutAgainIsNoLongerTheDeletedObject)
{
    const Handle group = drawing.CreateObject(kGroupNode, layer1);
    ASSERT_TRUE(drawing.SetName(group, "Old") == 0);
    drawing.Delete(group);
    const Handle module = host.Memory().NewHandle(8); // takes the freed handle
    // The memory manager hands the freed handle straight back out.
    ASSERT_EQ(module, group);
    EXPECT_FALSE(drawing.Contains(module));
    // A handle that is no longer an object has type 0.
    EXPECT_EQ(drawing.TypeOf(module), 0);
    // Deleting an object also frees its name.
    EXPECT_EQ(drawing.Named("Old"), nullptr);
    host.Memory().DisposeHandle(module);

    const Handle data =
        HandleOf(HX_NewDataObject(cbp(), layer1, Tag("ABCD"), 60)); // and now an object's again
    // The same handle comes back a third time, now as a new object with its own type, owner and
    // empty name.
    ASSERT_EQ(data, group);
    EXPECT_EQ(drawing.TypeOf(data), kUserDataNode);
    EXPECT_EQ(drawing.Owner(data), layer1);
    EXPECT_EQ(drawing.NameOf(data), "");
}

TEST_F(DrawingTest, NamesAreUniqueInTheDrawingIgnoringCase)
{
    Handle a = drawing.CreateObject(kGroupNode, layer1);
    Handle b = drawing.CreateObject(kGroupNode, layer2);
    EXPECT_EQ(HX_SetObjectName(cbp(), a, PascalOf("Door").data()), 0);
    // A nonzero return means refusal: the name differs from "Door" only in case, so b stays
    // unnamed.
    EXPECT_NE(HX_SetObjectName(cbp(), b, PascalOf("DOOR").data()), 0);
    EXPECT_EQ(NameOf(b), "");
    EXPECT_EQ(HandleOf(HX_GetNamedObject(cbp(), PascalOf("door").data())), a);
    // Layer lookup also ignores case.
    EXPECT_EQ(HandleOf(HX_GetNamedLayer(cbp(), PascalOf("layer-2").data())), layer2);
    // A group's name does not name a layer.
    EXPECT_EQ(HandleOf(HX_GetNamedLayer(cbp(), PascalOf("Door").data())), nullptr);

    // Renaming and deleting give the name free.
    EXPECT_EQ(HX_SetObjectName(cbp(), a, PascalOf("Window").data()), 0);
    // Renaming a has freed "Door" for b.
    EXPECT_EQ(HX_SetObjectName(cbp(), b, PascalOf("Door").data()), 0);
    HX_DeleteObject(cbp(), a, 1);
    // After the delete, "Window" names nothing.
    EXPECT_EQ(HX_GetNamedObject(cbp(), PascalOf("Window").data()), 0);
    EXPECT_EQ(NameOf(b), "Door");
}

TEST_F(DrawingTest, MembersAndAuxiliaryListsKeepTheirOrder)
{
    Handle header = HandleOf(HX_GetDrawingHeader(cbp()));
    EXPECT_EQ(HandleOf(HX_FirstMemberObj(cbp(), header)), layer1);
    EXPECT_EQ(HandleOf(HX_NextObject(cbp(), layer1)), layer2);
    // The header's auxiliary object of kDataNode type is the drawing's format container.
    Handle container = HandleOf(HX_FindAuxObject(cbp(), header, kDataNode));
    EXPECT_EQ(container, drawing.FormatContainer());

    Handle a = drawing.CreateObject(kGroupNode, layer1);
    Handle b = drawing.CreateObject(kGroupNode, layer1);
    Handle c = drawing.CreateObject(kGroupNode, layer1);
    // Moves c ahead of a, so the order becomes c, a, b.
    HX_InsertObjectBefore(cbp(), c, a);
    EXPECT_EQ(HandleOf(HX_FirstMemberObj(cbp(), layer1)), c);
    EXPECT_EQ(HandleOf(HX_LastMemberObj(cbp(), layer1)), b);
    EXPECT_EQ(HandleOf(HX_PrevObject(cbp(), b)), a);
    // Moving b out of layer1 leaves a as the last member there.
    HX_AddObjectToContainer(cbp(), b, c); // moves b into the group c
    EXPECT_EQ(HandleOf(HX_ParentObject(cbp(), b)), c);
    EXPECT_EQ(HandleOf(HX_NextObject(cbp(), a)), nullptr);
    EXPECT_EQ(HandleOf(HX_SearchForAncestorType(cbp(), kLayerNode, b)), layer1);
    HX_AddObjectToContainer(cbp(), c, b); // a container into its own member: refused
    EXPECT_EQ(HandleOf(HX_ParentObject(cbp(), c)), layer1);

    // Auxiliary objects: owner, no parent; the typed walk includes its start.
    Handle d1 = HandleOf(HX_NewDataObject(cbp(), a, Tag("AAAA"), 44));
    // The record sits between the two data objects in a's auxiliary list.
    Handle r = drawing.CreateAuxObject(kRecordNode, a);
    Handle d2 = HandleOf(HX_NewDataObject(cbp(), a, Tag("BBBB"), 44));
    EXPECT_EQ(HandleOf(HX_FirstAuxObject(cbp(), a)), d1);
    EXPECT_EQ(HandleOf(HX_AuxOwner(cbp(), r)), a);
    EXPECT_EQ(HandleOf(HX_ParentObject(cbp(), r)), nullptr);
    // The walk begins with the start object itself, so asking from r returns r.
    EXPECT_EQ(HandleOf(HX_NextAuxObject(cbp(), r, kRecordNode)), r);
    // Nothing after d2 has record type.
    EXPECT_EQ(HandleOf(HX_NextAuxObject(cbp(), d2, kRecordNode)), nullptr);
    EXPECT_EQ(HandleOf(HX_FindDataObject(cbp(), a, Tag("BBBB"))), d2);
    EXPECT_EQ(HX_GetDataTag(cbp(), d1), Tag("AAAA"));
    // A record has no tag of its own, yet still answers with this fixed value.
    EXPECT_EQ(HX_GetDataTag(cbp(), r), 0x20202020);
    HX_RemoveAuxObject(cbp(), d1, b); // not its owner: nothing happens
    EXPECT_EQ(HandleOf(HX_AuxOwner(cbp(), d1)), a);
    // Detaching from its real owner leaves d1 without an owner but still in the drawing.
    HX_RemoveAuxObject(cbp(), d1, a);
    EXPECT_EQ(HandleOf(HX_AuxOwner(cbp(), d1)), nullptr);
    EXPECT_TRUE(drawing.Contains(d1));
    // Unlike removing, deleting takes the object out of the drawing.
    HX_DeleteAuxObject(cbp(), d2, a);
    EXPECT_FALSE(drawing.Contains(d2));
}

// A walk's neighbours stay right while the list changes between its steps
// (the place found last is only a guess to try first).
TEST_F(DrawingTest, NeighboursFollowTheListAsItChanges)
{
    std::vector<Handle> h;
    for (int i = 0; i < 6; ++i)
        h.push_back(drawing.CreateObject(kGroupNode, layer1));
    const auto next = [&](Handle x) { return HandleOf(HX_NextObject(cbp(), x)); };
    const auto prev = [&](Handle x) { return HandleOf(HX_PrevObject(cbp(), x)); };
    EXPECT_EQ(next(h[0]), h[1]);
    EXPECT_EQ(next(h[1]), h[2]);
    // Deleting the next step's object: the order is now h0, h1, h3, h4, h5.
    drawing.Delete(h[2]); // the next step's guess is gone
    EXPECT_EQ(next(h[1]), h[3]);
    // Moves h5 ahead of h1: the order becomes h0, h5, h1, h3, h4, which the checks below trace.
    HX_InsertObjectBefore(cbp(), h[5], h[1]); // everything after moves one on
    EXPECT_EQ(next(h[3]), h[4]);
    EXPECT_EQ(prev(h[3]), h[1]);
    EXPECT_EQ(prev(h[1]), h[5]);
    EXPECT_EQ(prev(h[0]), nullptr);
    EXPECT_EQ(next(h[4]), nullptr);
    EXPECT_EQ(next(h[0]), h[5]);
    // Another list in between.
    Handle member = drawing.CreateObject(kGroupNode, layer2);
    EXPECT_EQ(next(member), nullptr);
    EXPECT_EQ(next(h[5]), h[1]);
    // A walk that descends into a group's members and comes back, each list
    // keeping its own guess, also while the inner one changes.
    std::vector<Handle> inner;
    // Three members inside h1, which give the walk a list nested within layer1's.
    for (int i = 0; i < 3; ++i)
        inner.push_back(drawing.CreateObject(kGroupNode, h[1]));
    EXPECT_EQ(next(inner[0]), inner[1]);
    // Stepping the outer list between inner steps must not disturb either one.
    EXPECT_EQ(next(h[1]), h[3]);
    EXPECT_EQ(next(inner[1]), inner[2]);
    // After the delete the inner order is inner0, inner2.
    drawing.Delete(inner[1]);
    EXPECT_EQ(next(inner[0]), inner[2]);
    EXPECT_EQ(next(h[3]), h[4]);
    EXPECT_EQ(prev(inner[2]), inner[0]);
}

TEST_F(DrawingTest, ADataObjectTakesTheTypeItsHeaderMarkGives)
{
    struct Case
    {
        int version;
        int offset;
        int16_t mark; // written as a byte at 13, or as a 16-bit value at 12 before version 7
        short type;
    };
    // From version 7 on, a byte at 13 marks the type: 47 gives format, 48 record, and 0 user data;
    // version 6 reads a 16-bit mark at 12, so a byte written at 13 is not seen.
    const Case cases[] = {
        {17, 13, 47, kFormatNode}, {12, 13, 48, kRecordNode}, {17, 13, 0, kUserDataNode},
        {6, 12, 47, kFormatNode},  {6, 12, 48, kRecordNode},  {6, 13, 47, kUserDataNode},
    };
    for (const Case& c : cases)
    {
        drawing.SetHostVersion(c.version);
        // Tag 0, 60 bytes, long enough for both mark positions.
        auto h = HandleOf(HX_NewDataObject(cbp(), layer1, 0, 60));
        if (c.offset == 12)
            std::memcpy(*h + 12, &c.mark, 2);
        else
            (*h)[13] = static_cast<char>(c.mark);
        EXPECT_EQ(HX_GetObjectType(cbp(), h), c.type) << "version " << c.version << " mark " << c.mark;
    }
}

TEST_F(DrawingTest, ARecordNamesItsFormatByTheFormatsReference)
{
    for (int version : {8, 12, 17})
    {
        drawing.SetHostVersion(version);
        // Where a record keeps its format reference, and how many bytes it takes, depends on the
        // version.
        const auto& layout = QXRecordBlocks::RecordLayoutFor(version);
        // A format with no owner; the host must still give it a positive reference that maps back
        // to it.
        auto format = HandleOf(HX_NewDataObject(cbp(), nullptr, 0, 60));
        (*format)[13] = QXRecordBlocks::kFormatMark;
        int32_t reference = 0;
        std::memcpy(&reference, *format + QXRecordBlocks::kFormatReferenceOffset, 4);
        EXPECT_GT(reference, 0);
        EXPECT_EQ(HandleOf(HX_InternalIndexToHandle(cbp(), reference)), format);

        auto record = HandleOf(HX_NewDataObject(cbp(), layer1, 0, 60));
        (*record)[13] = QXRecordBlocks::kRecordMark;
        // The record stores the format's reference in the width and place the layout names for
        // this version; GetDefinition must resolve it.
        std::memcpy(*record + layout.formatUsedOffset, &reference, layout.formatUsedBytes);
        EXPECT_EQ(HandleOf(HX_GetDefinition(cbp(), record)), format) << "version " << version;
    }
}

// Collects each handle the walk visits and the callback block it passes.
struct Visit
{
    std::vector<Handle> seen;
    CallBackBlock* cbp = nullptr;
};

void Remember(TQObjectHandle h, CallBackBlock* cbp, void* env)
{
    auto* visit = static_cast<Visit*>(env);
    visit->seen.push_back(h);
    visit->cbp = cbp;
}

TEST_F(DrawingTest, ForEachObjectFollowsItsOptions)
{
    Handle g = drawing.CreateObject(kGroupNode, layer1);
    Handle inner = drawing.CreateObject(kGroupNode, g);
    Handle other = drawing.CreateObject(kGroupNode, layer2);
    drawing.CreateAuxObject(kRecordNode, g); // auxiliary objects are never visited
    // Hides other and selects inner, so the option cases can tell these objects apart.
    HX_SetVisibility(cbp(), other, 0);
    HX_SelectObject(cbp(), inner, 1);

    struct Case
    {
        short options;
        std::vector<Handle> expected;
    };
    // As the cases show: 2 adds group members, 4 reaches the other layer, 1 drops the hidden
    // object, 8 keeps only the selected one, and 70 also lists the layers.
    const std::vector<Case> cases = {
        {70, {layer1, g, inner, layer2, other}},
        {0, {g}},
        {2, {g, inner}},
        {6, {g, inner, other}},
        {7, {g, inner}},
        {14, {inner}},
    };
    for (const Case& c : cases)
    {
        Visit visit;
        HX_ForEachObject(cbp(), c.options, &Remember, &visit);
        EXPECT_EQ(visit.seen, c.expected) << "options " << c.options;
        // The callback block is only known if something was visited.
        if (!visit.seen.empty())
        {
            EXPECT_EQ(visit.cbp, cbp());
        }
    }
}

TEST_F(DrawingTest, DuplicateCopiesDeepAndDeleteRemovesDeep)
{
    Handle g = drawing.CreateObject(kGroupNode, layer1);
    Handle member = drawing.CreateObject(kGroupNode, g);
    // A 50-byte data object; bytes 44..49 carry a pattern the copy must keep.
    auto data = HandleOf(HX_NewDataObject(cbp(), g, Tag("DATA"), 50));
    std::memcpy(*data + 44, "abcdef", 6);
    HX_SetObjectName(cbp(), g, PascalOf("Original").data());
    // Made after g, so the copy can be checked to sit between g and after.
    Handle after = drawing.CreateObject(kGroupNode, layer1);

    auto copy = HandleOf(HX_DuplicateObject(cbp(), g));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(HandleOf(HX_NextObject(cbp(), g)), copy);
    EXPECT_EQ(HandleOf(HX_NextObject(cbp(), copy)), after);
    // Names must be unique, so the copy gets none.
    EXPECT_EQ(NameOf(copy), "");
    Handle copiedMember = HandleOf(HX_FirstMemberObj(cbp(), copy));
    ASSERT_NE(copiedMember, nullptr);
    EXPECT_NE(copiedMember, member);
    auto copiedData = HandleOf(HX_FindDataObject(cbp(), copy, Tag("DATA")));
    ASSERT_NE(copiedData, nullptr);
    EXPECT_NE(copiedData, data);
    EXPECT_EQ(std::memcmp(*copiedData + 44, "abcdef", 6), 0);
    int32_t index = 0, copiedIndex = 0;
    // Bytes 14..17 of a data object hold its internal index; the copy must get a new one that maps
    // to the copy.
    std::memcpy(&index, *data + 14, 4);
    std::memcpy(&copiedIndex, *copiedData + 14, 4);
    EXPECT_NE(index, copiedIndex);
    EXPECT_EQ(HandleOf(HX_InternalIndexToHandle(cbp(), copiedIndex)), copiedData);

    // Deleting the copy removes its members and data, and leaves its index mapping to nothing.
    HX_DeleteObject(cbp(), copy, 1);
    EXPECT_FALSE(drawing.Contains(copiedMember));
    EXPECT_FALSE(drawing.Contains(copiedData));
    EXPECT_EQ(HX_InternalIndexToHandle(cbp(), copiedIndex), 0);
    EXPECT_EQ(HandleOf(HX_NextObject(cbp(), g)), after);
}

TEST_F(DrawingTest, DeletingTheCurrentLayerMakesTheFirstLayerCurrent)
{
    EXPECT_EQ(HandleOf(HX_GetCurrentLayer(cbp())), layer1);
    HX_SetCurrentLayer(cbp(), layer2);
    EXPECT_EQ(HandleOf(HX_GetCurrentLayer(cbp())), layer2);
    HX_DeleteObject(cbp(), layer2, 1);
    EXPECT_EQ(HandleOf(HX_GetCurrentLayer(cbp())), layer1);
}

TEST_F(DrawingTest, NoDataObjectWhenMemoryRunsOut)
{
    // The limit is in bytes: 101 is refused and the call returns 0, while exactly 100 fits.
    host.Memory().SetAllocationLimit(100);
    EXPECT_EQ(HX_NewDataObject(cbp(), layer1, Tag("BIG "), 101), 0);
    EXPECT_NE(HX_NewDataObject(cbp(), layer1, Tag("FITS"), 100), 0);
    host.Memory().ClearAllocationLimit();
}

TEST_F(DrawingTest, HostInfoReportsTheVersionSetForTheTest)
{
    drawing.SetHostVersion(12);
    int16_t application = 0;
    // Minor and maintenance are seeded with 9, so a written 0 shows the call filled them in.
    uint8_t major = 0, minor = 9, maintenance = 9;
    HX_GetHostInfo(cbp(), &application, &major, &minor, &maintenance, 0, 0);
    EXPECT_EQ(major, 12);
    EXPECT_EQ(minor, 0);
    EXPECT_NE(application, 0);
}

TEST_F(DrawingTest, ProgramVariablesReadAndWriteByAddress)
{
    double factor = 0.0;
    EXPECT_TRUE(HX_GetProgramVariable(cbp(), StandIn::kVarAreaFactor, &factor));
    // The area factor reads 1e6.
    EXPECT_EQ(factor, 1e6);
    int16_t system = 2;
    EXPECT_TRUE(HX_SetProgramVariable(cbp(), StandIn::kVarUnitSystem, &system));
    EXPECT_EQ(drawing.Variables().Value<int16_t>(StandIn::kVarUnitSystem), 2);
    double untouched = 7.0;
    // An unknown address fails and leaves the output untouched.
    EXPECT_FALSE(HX_GetProgramVariable(cbp(), 9999, &untouched));
    EXPECT_EQ(untouched, 7.0);
}

TEST_F(DrawingTest, NumberDimensionAndAngleTexts)
{
    struct Format
    {
        unsigned char style, accuracy;
        double value;
        const char* text;
    };
    // Style 0 prints plainly, style 1 with the given number of fixed decimals, and style 2 in
    // exponent form with one decimal.
    for (const Format& f :
         std::vector<Format>{{0, 0, 5.0, "5"}, {1, 2, 2.5, "2.50"}, {2, 1, 1500.0, "1.5e+03"}})
    {
        PascalBuffer out{};
        HX_DoubleToString(cbp(), f.style, f.accuracy, 0, f.value, out.data());
        EXPECT_EQ(Text(out), f.text);
    }
    struct Parse
    {
        unsigned char style;
        const char* text;
        bool ok;
        double value;
    };
    // Spaces around the number are allowed; style 11 multiplies by 1e6 and style 12 by 1e9; styles
    // 5 and 10 take mm or cm and return millimetres (2.5 cm gives 25); styles 0 and 11 refuse
    // units, as do overflow and trailing text.
    for (const Parse& p : std::vector<Parse>{{0, "2.5", true, 2.5},
                                             {0, " -1e12 ", true, -1e12},
                                             {11, "2.5", true, 2.5e6},
                                             {12, "2", true, 2e9},
                                             {0, "", false, 0},
                                             {0, "12abc", false, 0},
                                             {0, "1e999", false, 0},
                                             {5, "20mm", true, 20.0},
                                             {10, " 2.5 cm ", true, 25.0},
                                             {5, "20 parsecs", false, 0},
                                             {0, "20mm", false, 0},
                                             {11, "2mm", false, 0}})
    {
        // Seeded with −7 so a failed parse can be seen to leave the value untouched.
        double value = -7.0;
        EXPECT_EQ(HX_StringToDouble(cbp(), p.style, PascalOf(p.text).data(), &value), p.ok) << p.text;
        EXPECT_EQ(value, p.ok ? p.value : -7.0) << p.text;
    }

    PascalBuffer out{};
    HX_CoordToDimString(cbp(), 12.5, out.data());
    EXPECT_EQ(Text(out), "12.5");
    double mm = 0.0;
    // Dimension text with a unit comes back in millimetres: 3.5 cm gives 35.
    EXPECT_TRUE(HX_DimStringToCoord(cbp(), PascalOf("3.5cm").data(), &mm));
    EXPECT_EQ(mm, 35.0);
    EXPECT_FALSE(HX_DimStringToCoord(cbp(), PascalOf("3 parsecs").data(), &mm));
    HX_AngleToStringN(cbp(), -45.0, out.data());
    EXPECT_EQ(Text(out), "-45");
    double angle = 0.0;
    // A trailing d is accepted after the degrees.
    EXPECT_TRUE(HX_StringToAngleN(cbp(), PascalOf("30.25d").data(), &angle));
    EXPECT_EQ(angle, 30.25);
}

// The SDK's callback form has no callback-block parameter.
void RememberSDK(TQObjectHandle h, void* env)
{
    static_cast<std::vector<Handle>*>(env)->push_back(h);
}

TEST_F(DrawingTest, SDKOperationsReachTheDrawingAndMemory)
{
    // The SDK interface works on the same drawing and memory as the host calls.
    Quadrix::ISDK& sdk = host.SDK();
    double volume = 0.0;
    EXPECT_TRUE(sdk.GetProgramVariable(StandIn::kVarVolumeFactor, &volume));
    EXPECT_EQ(volume, 1e9);
    EXPECT_EQ(sdk.GetObjectTypeN(layer1), kLayerNode);
    EXPECT_EQ(sdk.GetObjectTypeN(nullptr), 0);

    std::vector<Handle> seen;
    // With options 230, only the two layers are visited.
    sdk.ForEachObjectN(230, &RememberSDK, &seen);
    EXPECT_EQ(seen, (std::vector<Handle>{layer1, layer2}));

    void* block = sdk.NewPtr(12);
    Handle h = sdk.NewHandle(5);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(host.Memory().GetHandleSize(h), 5u);
    sdk.DisposePtr(block);
    // With its one block disposed, no pointers remain live.
    EXPECT_EQ(host.Memory().LivePtrs(), 0u);
}
} // namespace

namespace
{
// State for DeleteAndCreate: the object to delete, where to create new ones, and what the walk saw
// and created.
struct Replacing
{
    StandIn::Drawing* drawing;
    Handle victim;
    Handle container;
    std::vector<Handle> seen;
    std::vector<Handle> created;
};

// Deletes the victim on the first visit and creates objects that may reuse its handle.
void DeleteAndCreate(TQObjectHandle h, CallBackBlock*, void* env)
{
    auto* walk = static_cast<Replacing*>(env);
    walk->seen.push_back(h);
    // Only the first visit changes the drawing.
    if (walk->seen.size() != 1) return;
    walk->drawing->Delete(walk->victim);
    // Four new objects in the same layer give the freed handle a chance to be reused.
    for (int i = 0; i < 4; ++i)
        walk->created.push_back(walk->drawing->CreateObject(kGroupNode, walk->container));
}

TEST_F(DrawingTest, AWalkVisitsOnlyObjectsThatExistedWhenItBegan)
{
    Handle first = drawing.CreateObject(kGroupNode, layer1);
    Handle victim = drawing.CreateObject(kGroupNode, layer1);
    Handle last = drawing.CreateObject(kGroupNode, layer1);
    Replacing walk{&drawing, victim, layer1, {}, {}};
    // Options 0 walk the current layer's top level, which starts as first, victim, last.
    HX_ForEachObject(cbp(), 0, &DeleteAndCreate, &walk);
    // Neither the deleted victim nor any object created during the walk is visited, even one that
    // reuses the victim's handle.
    EXPECT_EQ(walk.seen, (std::vector<Handle>{first, last}));
    // The walk is only a proof when a new object did take the deleted one's handle.
    EXPECT_NE(std::find(walk.created.begin(), walk.created.end(), victim), walk.created.end());
}
} // namespace
