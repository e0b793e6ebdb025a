/*
 * Tests CLayoutData: the byte image it serializes, a root group with five child groups of fixed
 * sizes for fresh data. They cover storage on a layer as a single tagged data object with a
 * 44-byte prefix before the image, and reading back both set values and defaults. They also check
 * that a refused save keeps the old object, that short or malformed input reads as no layout data,
 * name validation, table ordering, and that SameSettings agrees with image equality. The fixture
 * counts tagged objects on the layer and reads fields out of an image by byte offset.
 */
#include "ControlFixture.h"

#include "DialogBuilder/Controls/LayoutData.h"
#include "Framework/Host/HostHandles.h"
#include "Framework/Tools/QXDataSerializer.h"

#include <cstring>

using namespace DialogBuilder::Controls;

namespace
{
class LayoutDataTest : public ControlTest
{
protected:
    // FindDataObject gives the first tagged object; Next steps past the current one and
    // NextDataObject searches forward from there, so every tagged object is counted once.
    int CountLDOD()
    {
        int count = 0;
        for (Handle h = drawing.FindDataObject(layer, CLayoutData::kTag); h != nullptr;
             h = drawing.NextDataObject(drawing.Next(h), CLayoutData::kTag))
            ++count;
        return count;
    }
    // memcpy reads values at any offset without alignment or aliasing problems; values come back
    // in the machine's byte order.
    template <class T> static T At(const std::vector<uint8_t>& bytes, std::size_t offset)
    {
        T value{};
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    }
};

TEST_F(LayoutDataTest, TheImageOfFreshDataHasFiveGroupsOfKnownSizes)
{
    const CLayoutData data;
    ASSERT_EQ(data.GetDataSize(), 241u);
    std::vector<uint8_t> image(241);
    data.SaveInMemory(image.data());
    // Each group header is a 2-byte ID, a 4-byte total size that includes the header, and a 4-byte
    // value count, 10 bytes in all. The root's ID is 0 and its size covers the whole image, so its
    // children start at offset 10.
    EXPECT_EQ(At<uint16_t>(image, 0), 0);
    EXPECT_EQ(At<uint32_t>(image, 2), 241u);
    EXPECT_EQ(At<uint32_t>(image, 6), 0u); // the root holds no values
    // The five child groups follow in this order: 155+31+20+15+10 is 221, plus the 10-byte root
    // header gives 241, which is where the walk must end.
    const std::pair<uint16_t, uint32_t> groups[] = {
        {0x1100, 155}, {0x1101, 31}, {0x1107, 20}, {0x1102, 15}, {0x1105, 10}};
    std::size_t at = 10;
    for (const auto& [id, size] : groups)
    {
        EXPECT_EQ(At<uint16_t>(image, at), id);
        EXPECT_EQ(At<uint32_t>(image, at + 2), size) << std::hex << id;
        at += size;
    }
    EXPECT_EQ(at, 241u);

    // Parsing the image with the serializer itself must succeed and show the same five children
    // under the root.
    QXFC::Tools::QXDataSerializer serializer;
    ASSERT_TRUE(serializer.ReadDataFromMemory(image.data(), 241));
    EXPECT_EQ(serializer.FindChildDataGroup(0x1100)->GetValue(13).GetUIntValue(), 0u);
    EXPECT_EQ(serializer.GetRootGroup().GetChildCount(), 5u);
}

TEST_F(LayoutDataTest, SavedTwiceOntoALayerItIsOneObjectThatReadsBack)
{
    CLayoutData data;
    data.fDialogName = "Options";
    data.fNamespace = "ns";
    data.fPreCode = "pre";
    data.SetShowControlIDs(false);
    data.SetInsertResIncludesInR(false);
    // Tables are given in ID order 3, 1, 2 and are expected back sorted as 1, 2, 3, so tables[2]
    // is the table with ID 3 and value "v".
    data.SetTables({{3, "three", {{"v", "kV"}}}, {1, "one", {}}, {2, "two", {{"a", "kA"}, {"b", "kB"}}}});
    data.SetVariables({{"x", "INTEGER", "1", "2"}});
    ASSERT_TRUE(data.SaveData(layer));
    data.fTitle = "Second";
    // Saving again replaces the first object instead of adding one; its handle is the image size
    // plus the 44-byte prefix.
    ASSERT_TRUE(data.SaveData(layer));
    EXPECT_EQ(CountLDOD(), 1);
    const Handle stored = drawing.FindDataObject(layer, CLayoutData::kTag);
    EXPECT_EQ(HandleSize(stored), static_cast<int32_t>(44 + data.GetDataSize()));
    EXPECT_TRUE(CLayoutData::IsContainingLayoutData(layer));

    CLayoutData back;
    ASSERT_TRUE(back.ReadData(layer));
    EXPECT_EQ(back.fDialogName, "Options");
    EXPECT_EQ(back.fTitle, "Second");
    EXPECT_EQ(back.fNamespace, "ns");
    EXPECT_EQ(back.fPreCode, "pre");
    EXPECT_FALSE(back.GetShowControlIDs());
    EXPECT_FALSE(back.GetInsertResIncludesInR());
    std::vector<SResourceTable> tables;
    back.GetTables(tables);
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].fTableID, 1u);
    EXPECT_EQ(tables[1].fTableName, "two");
    ASSERT_EQ(tables[1].fValues.size(), 2u);
    EXPECT_EQ(tables[1].fValues[1].fConstant, "kB");
    EXPECT_EQ(tables[2].fValues[0].fValue, "v");
    std::vector<SVariable> variables;
    back.GetVariables(variables);
    ASSERT_EQ(variables.size(), 1u);
    EXPECT_EQ(variables[0].fMacValue, "2");
}

TEST_F(LayoutDataTest, FreshDataReadsBackWithEveryDefault)
{
    ASSERT_TRUE(CLayoutData().SaveData(layer));
    CLayoutData back;
    // Changing these first shows that ReadData overwrites fields with the stored defaults and does
    // not leave earlier values in place.
    back.fOKText = back.fControlsPrefix = "changed";
    ASSERT_TRUE(back.ReadData(layer));
    EXPECT_EQ(back.fOKText, "OK");
    EXPECT_EQ(back.fOKHelp, "Accepts the dialog data.");
    EXPECT_EQ(back.fCancelText, "Cancel");
    EXPECT_EQ(back.fCancelHelp, "Cancels the dialog data.");
    EXPECT_EQ(back.fControlsPrefix, "k");
    EXPECT_EQ(back.fResConstPrefix, "kStr_");
    EXPECT_EQ(back.fStringsStartID, 11000u);
    EXPECT_EQ(back.fHelpStringsStartID, 11001u);
    EXPECT_TRUE(back.fHasHelpBox && back.fTablesAddToDlgRes && back.GetShowControlIDs());
    EXPECT_TRUE(back.GetInsertXMLDefInKX() && back.GetInsertResIncludesInR());
    EXPECT_FALSE(back.fResizableWidth || back.fResizableHeight || back.fHelpStringsInTable);
}

TEST_F(LayoutDataTest, TheInsertXMLDefinitionFlagIsStored)
{
    CLayoutData data;
    // Both directions are stored, false and then true, on the same layer, and each is read into
    // the same object.
    data.SetInsertXMLDefInKX(false);
    ASSERT_TRUE(data.SaveData(layer));
    CLayoutData back;
    ASSERT_TRUE(back.ReadData(layer));
    EXPECT_FALSE(back.GetInsertXMLDefInKX());
    data.SetInsertXMLDefInKX(true);
    ASSERT_TRUE(data.SaveData(layer));
    ASSERT_TRUE(back.ReadData(layer));
    EXPECT_TRUE(back.GetInsertXMLDefInKX());
}

TEST_F(LayoutDataTest, ARefusedSaveKeepsTheOldData)
{
    CLayoutData data;
    data.fTitle = "Kept";
    ASSERT_TRUE(data.SaveData(layer));
    // Without the host's NewDataObject routine the save fails, and the earlier object must survive
    // unchanged and alone.
    host.Routines().Remove<HXRow_NewDataObject>();
    data.fTitle = "Lost";
    EXPECT_FALSE(data.SaveData(layer));
    CLayoutData back;
    ASSERT_TRUE(back.ReadData(layer));
    EXPECT_EQ(back.fTitle, "Kept");
    EXPECT_EQ(CountLDOD(), 1);
}

TEST_F(LayoutDataTest, WhatIsNoLayoutDataReadsAsNone)
{
    CLayoutData data;
    EXPECT_FALSE(data.ReadData(layer));                  // none on the layer
    EXPECT_FALSE(data.ReadData(nullptr));                // no layer
    drawing.NewDataObject(layer, CLayoutData::kTag, 43); // too short for the reserved bytes
    // At 43 bytes the object cannot hold the 44-byte prefix, so it is not treated as layout data,
    // and reading it leaves the fresh default "OK" in place.
    EXPECT_FALSE(CLayoutData::IsContainingLayoutData(layer));
    EXPECT_FALSE(data.ReadData(layer));
    EXPECT_EQ(data.fOKText, "OK");
    EXPECT_FALSE(data.ReadFromMemory("garbage", 7));

    // An image without the layout group still gives its other groups, and false.
    QXFC::Tools::QXDataSerializer serializer;
    // Holds one group, 0x1101, with a single zero byte; GetShowControlIDs, which is true by
    // default, reads false afterwards, so that group was applied even though the read failed.
    serializer.CreateChildDataGroup(0x1101)->AddValue(
        QXFC::Tools::QXDataSerializerValue(serializer.GetContext(), static_cast<unsigned char>(0)));
    std::vector<uint8_t> image(serializer.GetDataBytesCount());
    serializer.SaveDataInMemory(image.data());
    EXPECT_FALSE(data.ReadFromMemory(image.data(), static_cast<uint32_t>(image.size())));
    EXPECT_FALSE(data.GetShowControlIDs());
}

TEST_F(LayoutDataTest, ValidationAndTableOrder)
{
    CLayoutData data;
    // On fresh data Validate fills the empty dialog name with "dlg" and supplies a title. A name
    // with a space becomes underscored, so "two words" turns into "two_words", and a non-empty
    // title is kept.
    data.Validate();
    EXPECT_EQ(data.fDialogName, "dlg");
    EXPECT_EQ(data.fTitle, "Untitled Dialog"); // string 13100/38
    data.fDialogName = "two words";
    data.fTitle = "Mine";
    data.Validate();
    EXPECT_EQ(data.fDialogName, "two_words");
    EXPECT_EQ(data.fTitle, "Mine");

    // Tables come back sorted by ID with duplicate IDs kept, so 3, 1, 2, 1 reads as 1, 1, 2, 3.
    data.SetTables({{3, "c", {}}, {1, "a", {}}, {2, "b", {}}, {1, "a2", {}}});
    std::vector<SResourceTable> tables;
    data.GetTables(tables);
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[0].fTableID, 1u);
    EXPECT_EQ(tables[1].fTableID, 1u);
    EXPECT_EQ(tables[2].fTableID, 2u);
    EXPECT_EQ(tables[3].fTableID, 3u);
}
} // namespace

// Two layouts have one image exactly when every setting is the same: the
// controls of a layer reuse the image read when nothing was changed.
TEST_F(LayoutDataTest, TheSameSettingsAreExactlyTheSameImage)
{
    // Serializes a layout into a buffer of exactly GetDataSize() bytes.
    const auto image = [](const CLayoutData& d)
    {
        std::vector<uint8_t> bytes(d.GetDataSize());
        d.SaveInMemory(bytes.data());
        return bytes;
    };
    CLayoutData base;
    base.SetTables({{1, "one", {{"a", "kA"}}}});
    base.SetVariables({{"x", "INTEGER", "1", "2"}});
    using Edit = void (*)(CLayoutData&);
    // Edit 0 changes nothing; each other edit changes one setting, including case-only changes
    // such as "One" or "ka", so both SameSettings and the byte image must tell it apart from base.
    const Edit edits[] = {
        [](CLayoutData&) {},
        [](CLayoutData& d) { d.fDialogName = "Other"; },
        [](CLayoutData& d) { d.fNamespace = "ns"; },
        [](CLayoutData& d) { d.fTitle = "T"; },
        [](CLayoutData& d) { d.fOKText = "ok"; },
        [](CLayoutData& d) { d.fOKHelp = "OK help"; },
        [](CLayoutData& d) { d.fCancelText = "cancel"; },
        [](CLayoutData& d) { d.fCancelHelp = "Cancel help"; },
        [](CLayoutData& d) { d.fHasHelpBox = !d.fHasHelpBox; },
        [](CLayoutData& d) { d.fResizableWidth = !d.fResizableWidth; },
        [](CLayoutData& d) { d.fResizableHeight = !d.fResizableHeight; },
        [](CLayoutData& d) { d.fStringsStartID += 1; },
        [](CLayoutData& d) { d.fHelpStringsInTable = !d.fHelpStringsInTable; },
        [](CLayoutData& d) { d.fHelpStringsStartID += 1; },
        [](CLayoutData& d) { d.fAltStringSupport = !d.fAltStringSupport; },
        [](CLayoutData& d) { d.fTablesAddToDlgRes = !d.fTablesAddToDlgRes; },
        [](CLayoutData& d) { d.fControlsPrefix = "K"; },
        [](CLayoutData& d) { d.fResConstPrefix = "kstr_"; },
        [](CLayoutData& d) { d.fPreCode = "pre"; },
        [](CLayoutData& d) { d.fFunctions = "f"; },
        [](CLayoutData& d) { d.SetShowControlIDs(!d.GetShowControlIDs()); },
        [](CLayoutData& d) { d.SetInsertXMLDefInKX(!d.GetInsertXMLDefInKX()); },
        [](CLayoutData& d) { d.SetInsertResIncludesInR(!d.GetInsertResIncludesInR()); },
        [](CLayoutData& d) {
            d.SetTables({{2, "one", {{"a", "kA"}}}});
        },
        [](CLayoutData& d) {
            d.SetTables({{1, "One", {{"a", "kA"}}}});
        },
        [](CLayoutData& d) {
            d.SetTables({{1, "one", {{"a", "ka"}}}});
        },
        [](CLayoutData& d) {
            d.SetTables({{1, "one", {{"a", "kA"}, {"b", "kB"}}}});
        },
        [](CLayoutData& d) { d.SetTables({}); },
        [](CLayoutData& d) {
            d.SetVariables({{"x", "INTEGER", "1", "3"}});
        },
        [](CLayoutData& d) {
            d.SetVariables({{"x", "INTEGER", "1", "2"}, {"y", "REAL", "", ""}});
        },
    };
    for (std::size_t i = 0; i < std::size(edits); ++i)
    {
        // Each edit starts from a fresh copy of base, so edits never accumulate.
        CLayoutData edited = base;
        edits[i](edited);
        EXPECT_EQ(edited.SameSettings(base), i == 0) << "edit " << i;
        EXPECT_EQ(image(edited) == image(base), i == 0) << "edit " << i;
    }
}
