#include "Framework/Objects/QXRecordFormatObj.h"
#include "Framework/Objects/QXRecordObj.h"
#include "Framework/Objects/ParamResources.h"
#include "ObjectsFixture.h"

#include <cstring>

using namespace QXFC::QXObjects;

namespace
{
class RecordObjTest : public ObjectsTest
{
protected:
    // Layer "L" is made before each test body runs, so the format and the lines the tests create
    // have a layer to belong to.
    RecordObjTest() { Layer("L"); }

    // "Address": Street (text) "Main", Number (integer) 7, Paid (Boolean) true, Width (real) 2.5.
    QXRecordFormatObj Address()
    {
        // The fields go in at indexes 0 to 3 in this order, and the tests below address them by
        // those numbers.
        QXRecordFormatObj format(TXString("Address"));
        format.AddParamString("Street", "Main", false);
        format.AddParamLong("Number", 7, false);
        format.AddParamBool("Paid", true, false);
        format.AddParamReal("Width", 2.5, false);
        return format;
    }
};

TEST_F(RecordObjTest, AFormatAddsFieldsAndReadsItsDefaults)
{
    QXRecordFormatObj format = Address();
    // Format and field names match regardless of case, as "ADDRESS" here and "width" below show.
    EXPECT_TRUE(QXRecordFormatObj::IsRecordFormatObject(format, "ADDRESS"));
    EXPECT_EQ(format.GetParamsCount(), 4u);
    // AddParamLong answers the new field's index: after four fields, "Floor" lands at 4.
    EXPECT_EQ(format.AddParamLong("Floor", 1, false), 4u);
    EXPECT_EQ(format.GetParamName(1u), "Number");
    EXPECT_EQ(format.GetParamStyle(uint32_t{0}), 4);
    EXPECT_EQ(format.GetParamStyle(kNoParam), 0);
    EXPECT_EQ(format.GetParamLong(1u), 7);
    EXPECT_EQ(format.GetParamLong(uint32_t{0}), 0); // a text field holds no integer
    EXPECT_TRUE(format.GetParamBool(2u));
    EXPECT_EQ(format.GetParamReal("width"), 2.5);
    EXPECT_EQ(format.GetParamValue(uint32_t{0}), "Main");
    EXPECT_EQ(format.GetParamValue(1u), "7");
    EXPECT_EQ(format.GetParamValue(kNoParam), "");
    format.SetParamValue(1u, "x12");
    EXPECT_EQ(format.GetParamLong(1u), 7); // does not parse: unchanged
    format.SetParamBool(uint32_t{0}, true);
    EXPECT_EQ(format.GetParamString(uint32_t{0}), "Main");
    EXPECT_EQ(format.GetFormatLocalizedName(), format.GetFormatName());
    // A wrapper holding no format adds nothing and answers kNoParam.
    EXPECT_EQ(QXRecordFormatObj(nullptr).AddParamLong("X", 1, false), kNoParam);
}

// Fields that move must not leave the cache pointing at the old places.
TEST_F(RecordObjTest, TheNameCacheFollowsAddedAndDeletedFields)
{
    QXRecordFormatObj format = Address();
    EXPECT_EQ(format.GetParamIndexByUnivName("Floor"), kNoParam);
    format.AddParamLong("Floor", 3, false);
    EXPECT_EQ(format.GetParamIndexByUnivName("floor"), 4u);
    // Removing "Street" shifts every later field down one, so "Floor" moves from 4 to 3 and the
    // name cache has to give 3 afterwards.
    EXPECT_TRUE(format.DeleteParam(TXString("Street")));
    EXPECT_EQ(format.GetParamIndexByUnivName("Floor"), 3u);
    EXPECT_EQ(format.GetParamLong("Floor"), 3);
    EXPECT_FALSE(format.DeleteParam(TXString("Street")));

    QXRecordFormatObj other(TXString("Other"));
    other.AddParamLong("Floor", 9, false);
    QXRecordFormatObj wrapper = format;
    EXPECT_EQ(wrapper.GetParamIndexByUnivName("Floor"), 3u);
    // Assignment points the wrapper at "Other", where "Floor" is field 0, so a lookup must not
    // answer the 3 remembered from the first format.
    wrapper = other; // re-pointed: indexes of the old format no longer hold
    EXPECT_EQ(wrapper.GetParamIndexByUnivName("Floor"), 0u);
    EXPECT_EQ(wrapper.GetParamLong("Floor"), 9);
}

TEST_F(RecordObjTest, AttachingWithTrueReusesAndWithFalseAppends)
{
    QXRecordFormatObj format = Address();
    const Handle object = Line(0, 0, 1, 1);
    // With true, a record of this format already on the object is reused, so the second
    // true-construction hands back the same record.
    const QXRecordObj first(format, object, true);
    ASSERT_NE(first.GetThisObject(), nullptr);
    EXPECT_EQ(QXRecordObj(format, object, true).GetThisObject(), first.GetThisObject());
    const QXRecordObj second(format, object, false);
    const QXRecordObj third(format, object, false);
    EXPECT_NE(second.GetThisObject(), first.GetThisObject());
    // Records made with false follow one another in drawing order, first, second, then third.
    EXPECT_EQ(drawing.Next(first.GetThisObject()), second.GetThisObject());
    EXPECT_EQ(drawing.Next(second.GetThisObject()), third.GetThisObject());
    EXPECT_EQ(QXRecordObj::GetRecordObject(object, "address"), first.GetThisObject());
    EXPECT_TRUE(QXRecordObj::IsRecordObject(second, "ADDRESS"));
    EXPECT_EQ(QXRecordObj(nullptr, object, true).GetThisObject(), nullptr);
}

TEST_F(RecordObjTest, ARecordReadsAndWritesItsOwnValues)
{
    QXRecordFormatObj format = Address();
    QXRecordObj record(format, Line(0, 0, 1, 1), true);
    EXPECT_EQ(record.GetRecordName(), "Address");
    EXPECT_EQ(record.GetParamString("Street"), "Main");
    record.SetParamString("Street", "High");
    record.SetParamLong("Number", 12);
    record.SetParamValue("Paid", "false");
    record.SetParamReal("Width", 4.25);
    // The value stays "High" because an integer written to a text field is dropped.
    record.SetParamLong("Street", 5); // a text field takes no integer
    EXPECT_EQ(record.GetParamValue("Street"), "High");
    EXPECT_EQ(record.GetParamLong(1u), 12);
    EXPECT_FALSE(record.GetParamBool(2u));
    EXPECT_EQ(record.GetParamReal(3u), 4.25);
    EXPECT_EQ(format.GetParamString(uint32_t{0}), "Main"); // the default stays
    EXPECT_EQ(record.GetParamIndex("nothing"), kNoParam);
    EXPECT_EQ(record.GetParamValue(kNoParam), TXString()) << record.GetParamValue(kNoParam).GetCharPtr();
    record.SetParamAccuracy(3u, 2);
    EXPECT_EQ(record.GetParamAccuracy(3u), 2);
    EXPECT_EQ(record.GetParamNumStyle(3u), 0);
}

// "Prm#" 128 with entries named after the given fields.
std::string ParamDefs(const std::vector<std::pair<std::string, std::string>>& names)
{
    // Layout: a two-byte count, then one fixed-size entry per field holding a length-prefixed name
    // at offset 0 and a length-prefixed localized name at offset 64.
    std::string bytes(2 + ParamResources::kParamEntrySize * names.size(), '\0');
    const auto count = static_cast<int16_t>(names.size());
    std::memcpy(bytes.data(), &count, 2);
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        const std::size_t entry = 2 + ParamResources::kParamEntrySize * i;
        bytes[entry] = static_cast<char>(names[i].first.size());
        bytes.replace(entry + 1, names[i].first.size(), names[i].first);
        bytes[entry + 64] = static_cast<char>(names[i].second.size());
        bytes.replace(entry + 65, names[i].second.size(), names[i].second);
    }
    return bytes;
}

TEST_F(RecordObjTest, LocalizedFieldNamesComeOnlyFromTheFormatsOwnResource)
{
    QXRecordFormatObj format = Address();
    EXPECT_EQ(format.GetParamLocalizedName(1u), "Number"); // no resource
    const ResType prm = MakeResType("Prm#");
    host.Resources().DefineResource(prm, 128, ParamDefs({{"Street", "Strasse"}, {"Number", "Nummer"}}));
    EXPECT_EQ(format.GetParamLocalizedName(1u), "Nummer");
    EXPECT_EQ(format.GetParamLocalizedName(3u), ""); // past its count
    host.Resources().DefineResource(prm, 128, ParamDefs({{"Colour", "Farbe"}}));
    EXPECT_EQ(format.GetParamLocalizedName(uint32_t{0}), "Street"); // another plug-in's
    std::string cut = ParamDefs({{"Street", "Strasse"}, {"Number", "Nummer"}});
    // Losing one byte leaves the data shorter than its count of two entries needs, so the resource
    // is rejected.
    cut.resize(cut.size() - 1);
    host.Resources().DefineResource(prm, 128, cut);
    EXPECT_EQ(format.GetParamLocalizedName(uint32_t{0}), "Street"); // too short for its count
    // Every resource fetched for a lookup must have been released again.
    EXPECT_EQ(host.Resources().OutstandingResources(), 0u);
}
} // namespace
