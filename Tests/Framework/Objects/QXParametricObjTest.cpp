/*
 * Tests QXParametricObj reading and writing the parameters of a parametric record attached to an
 * object. It also checks that the ParamReader and ParamBatch helpers give exactly the object's own
 * answers. The fixture builds a control whose format has four fields with defaults, and packs
 * parameter-definition and choice-list resources byte by byte so localized names and choices can
 * be looked up. Objects without a parametric record, and null handles, go through the same checks
 * to pin their default answers. The batch test compares raw record bytes after the same writes are
 * made one at a time and as a batch.
 */
#include "Framework/Host/TFormatHandler.h"
#include "Framework/Host/HostHandles.h"
#include "Framework/Objects/ParamBatch.h"
#include "Framework/Objects/ParamReader.h"
#include "Framework/Objects/ParamResources.h"
#include "Framework/Objects/QXParametricObj.h"
#include "ObjectsFixture.h"

#include <cstring>
#include <set>
#include <string>

using namespace QXFC::QXObjects;

namespace
{
class ParametricObjTest : public ObjectsTest
{
protected:
    // Creates a layer so that CurrentLayer has one to hand out to every object the tests create.
    ParametricObjTest() { Layer("L"); }

    // A parametric object carrying a record of a parametric format with the
    // control's first parameters and their defaults.
    Handle Control(const char* formatName = "DialogBuilderControl")
    {
        // The format is looked up by name, so later calls find the fields already added and only
        // attach a new record that carries the defaults.
        TFormatHandler format{TXString(formatName), true};
        if (format.GetNumOfFields() == 0)
        {
            // The numbers passed here are what GetParamStyle later reports; for example Label,
            // made with 4, answers 4.
            TRecordItem kind(8), label(4), width(1), enabled(2);
            // The length argument is the text's byte count: 9 for "Check Box" and 5 for "Label".
            kind.SetFieldValue("Check Box", 9);
            label.SetFieldValue("Label", 5);
            width.SetFieldValue(int32_t{120});
            enabled.SetFieldValue(true);
            format.AddField("ControlKind", kind, false);
            format.AddField("Label", label, false);
            format.AddField("Width", width, false);
            format.AddField("Enabled", enabled, false);
        }
        const Handle object = drawing.CreateObject(StandIn::kParametricNode, drawing.CurrentLayer());
        format.AttachRecordToObject(object);
        return object;
    }

    // Packs a parameter-definition resource: a 2-byte count, then fixed-size entries. Each entry
    // holds the universal name at its start and the localized name at its offset. A positive
    // choices id also sets the choice kind and stores the id.
    static std::string ParamDefs(const std::vector<std::tuple<std::string, std::string, int16_t>>& entries)
    {
        // The buffer starts zero-filled, so unset kinds, ids and unused name bytes read as zero.
        std::string bytes(2 + ParamResources::kParamEntrySize * entries.size(), '\0');
        const auto count = static_cast<int16_t>(entries.size());
        std::memcpy(bytes.data(), &count, 2);
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            const auto& [universal, localized, choices] = entries[i];
            const std::size_t at = 2 + ParamResources::kParamEntrySize * i;
            Pascal(bytes, at, universal);
            Pascal(bytes, at + ParamResources::kParamLocalizedNameOffset, localized);
            if (choices > 0)
            {
                bytes[at + ParamResources::kParamKindOffset] =
                    static_cast<char>(ParamResources::kChoiceParamKind);
                std::memcpy(bytes.data() + at + ParamResources::kParamChoicesIDOffset, &choices, 2);
            }
        }
        return bytes;
    }
    // Packs a choice-list resource the same way: a 2-byte count, then entries holding each
    // choice's universal and localized name.
    static std::string ChoiceList(const std::vector<std::pair<std::string, std::string>>& choices)
    {
        std::string bytes(2 + ParamResources::kChoiceEntrySize * choices.size(), '\0');
        const auto count = static_cast<int16_t>(choices.size());
        std::memcpy(bytes.data(), &count, 2);
        for (std::size_t j = 0; j < choices.size(); ++j)
        {
            const std::size_t at = 2 + ParamResources::kChoiceEntrySize * j;
            Pascal(bytes, at, choices[j].first);
            Pascal(bytes, at + ParamResources::kChoiceLocalizedOffset, choices[j].second);
        }
        return bytes;
    }
    // Writes one length byte followed by the characters, overwriting zeros in place so the buffer
    // keeps its size.
    static void Pascal(std::string& bytes, std::size_t at, const std::string& text)
    {
        bytes[at] = static_cast<char>(text.size());
        bytes.replace(at + 1, text.size(), text);
    }
};

TEST_F(ParametricObjTest, ParametersByNameAndIndexWithTheirDefaults)
{
    QXParametricObj control(Control());
    // Format names match without regard to case, and parameter indexes count from 0 in field
    // order, so Label is 1 and Width is 2.
    EXPECT_TRUE(QXParametricObj::IsParametricObject(control, "dialogbuildercontrol"));
    EXPECT_EQ(control.GetParametricName(), "DialogBuilderControl");
    EXPECT_EQ(control.GetParamsCount(), 4u);
    EXPECT_EQ(control.GetParamName(1u), "Label");
    EXPECT_EQ(control.GetParamIndex("WIDTH"), 2u);
    EXPECT_EQ(control.GetParamValue("ControlKind"), "Check Box");
    EXPECT_EQ(control.GetParamString("label"), "Label");
    EXPECT_EQ(control.GetParamLong("Width"), 120);
    // An integer field reads back as its decimal text through GetParamValue.
    EXPECT_EQ(control.GetParamValue("Width"), "120");
    EXPECT_TRUE(control.GetParamBool("Enabled"));
    EXPECT_EQ(control.GetParamStyle("Label"), 4);
    // An unknown name answers style 0, and an index past the last answers empty text.
    EXPECT_EQ(control.GetParamStyle("Nothing"), 0);
    EXPECT_EQ(control.GetParamValue(9u), "");

    // Only the writes that suit their field's kind take effect, leaving Width at 80, Enabled false
    // and Label "OK".
    control.SetParamLong("Width", 80);
    control.SetParamValue("Width", "abc"); // does not parse: unchanged
    control.SetParamLong("Label", 3);      // a text field takes no integer
    control.SetParamBool("Enabled", false);
    control.SetParamString("Label", "OK");
    EXPECT_EQ(control.GetParamLong(2u), 80);
    EXPECT_EQ(control.GetParamString(1u), "OK");
    EXPECT_FALSE(control.GetParamBool(3u));
    EXPECT_EQ(QXParametricObj(Control()).GetParamLong("Width"), 120); // a new object takes the defaults
}

TEST_F(ParametricObjTest, WithoutAParametricRecordEveryParameterAnswersItsDefault)
{
    // This object's record comes from a non-parametric format. It must answer the same empty
    // defaults as a plain line and a null handle.
    const Handle plain = drawing.CreateObject(StandIn::kParametricNode, drawing.CurrentLayer());
    TFormatHandler other{TXString("Notes"), false};
    TRecordItem note(4);
    other.AddField("Note", note, false);
    other.AttachRecordToObject(plain); // a record, but not a parametric one
    for (const Handle h : {plain, Line(0, 0, 1, 1), Handle(nullptr)})
    {
        QXParametricObj object(h);
        EXPECT_EQ(object.GetParamsCount(), 0u);
        // With no parameters, an index answers style 1, unlike an unknown name on a real control,
        // which answers 0.
        EXPECT_EQ(object.GetParamStyle(uint32_t{0}), 1);
        EXPECT_EQ(object.GetParamIndex("Note"), kNoParam);
        EXPECT_EQ(object.GetParamValue(uint32_t{0}), "");
        object.SetParamString(uint32_t{0}, "x");
        std::vector<TXString> choices{"keep"};
        // A failed choices lookup empties the caller's vector instead of leaving "keep" in it.
        EXPECT_FALSE(object.GetParamChoices(0, choices));
        EXPECT_TRUE(choices.empty());
    }
    EXPECT_FALSE(QXParametricObj::IsParametricObject(plain, "Notes"));
    // The Notes record can still be read as a plain record, and its unset text field answers
    // empty.
    EXPECT_EQ(QXRecordObj(QXRecordObj::GetRecordObject(plain, "Notes")).GetParamString("Note"), "");
}

// Reading under one check must answer every read, of every type and of a
// missing name, exactly as the object's own read does; an object without a
// parametric record included.
TEST_F(ParametricObjTest, AReaderAnswersAsTheObjectReads)
{
    QXParametricObj edited(Control());
    edited.SetParamString("Label", "");
    QXParametricObj written(Control());
    written.SetParamString("Label", "A longer label, with a line\nbreak");
    written.SetParamBool("Enabled", false);
    const Handle plain = drawing.CreateObject(StandIn::kParametricNode, drawing.CurrentLayer());
    // A second parametric format adds a real field with a value, an empty text field and a field
    // made with kind 17, so the reader is tried on kinds the control lacks.
    TFormatHandler sizes{TXString("ReaderSizes"), true};
    TRecordItem real(3), empty(4), pair(17);
    real.SetFieldValue(2.5);
    sizes.AddField("Scale", real, false);
    sizes.AddField("Empty", empty, false);
    sizes.AddField("Pair", pair, false);
    const Handle scaled = drawing.CreateObject(StandIn::kParametricNode, drawing.CurrentLayer());
    sizes.AttachRecordToObject(scaled);

    // One table serves objects of different formats in turn: each finds its own fields.
    static constexpr const char* kNames[] = {"ControlKind", "label", "Width", "Enabled",
                                             "Scale",       "Empty", "Pair",  "None"};
    // Built once from kNames and reused for every object. Fields maps the table to that object's
    // own field indexes, so position i stays tied to kNames[i].
    FieldTable table(kNames, std::size(kNames));
    // Runs on a fresh control, one with an empty label, the ReaderSizes object, one with a long
    // two-line label, an object without a record, and null.
    for (const Handle h : {Control(), Handle(edited), scaled, Handle(written), plain, Handle(nullptr)})
    {
        const QXParametricObj object(h);
        const ParamReader reader(object);
        for (std::size_t i = 0; i < std::size(kNames); ++i)
        {
            const char* name = kNames[i];
            SCOPED_TRACE(name);
            EXPECT_EQ(reader.GetParamString(name), object.GetParamString(name));
            EXPECT_EQ(reader.GetParamLong(name), object.GetParamLong(name));
            EXPECT_EQ(reader.GetParamBool(name), object.GetParamBool(name));
            EXPECT_EQ(reader.GetParamReal(name), object.GetParamReal(name));
            // Reads by field index are compared only when the reader's check passed; otherwise
            // only reads by name are compared.
            if (!reader.Checked()) continue;
            const short field = reader.Fields(table)[i];
            TXString text("kept only when the field has none");
            reader.ReadString(field, text);
            EXPECT_EQ(text, object.GetParamString(name));
            EXPECT_EQ(reader.GetLong(field), object.GetParamLong(name));
            EXPECT_EQ(reader.GetBool(field), object.GetParamBool(name));
            EXPECT_EQ(reader.GetReal(field), object.GetParamReal(name));
        }
    }
    EXPECT_EQ(ParamReader(QXParametricObj(written)).GetParamString("Label"),
              "A longer label, with a line\nbreak");
    EXPECT_EQ(ParamReader(QXParametricObj(scaled)).GetParamReal("Scale"), 2.5);
}

// A batch must leave the record, byte for byte, and the refusals as the
// object's own writes in turn do: texts that grow and shrink, values that do not
// parse, a field written twice, indexes past the last, texts the record's
// 16-bit offsets cannot hold (alone, or after one it holds).
TEST_F(ParametricObjTest, ABatchWritesAsTheObjectWritesInTurn)
{
    // 40000 is below 65536 and 70000 above it, so big fits the record's 16-bit offsets and huge
    // does not.
    const std::string big(40000, 'x');
    const std::string huge(70000, 'y');
    using Writes = std::vector<std::pair<uint32_t, std::string>>;
    const std::vector<Writes> cases = {
        {{1, "OK"}, {2, "80"}, {3, "false"}, {0, "Slider"}},
        {{1, ""}, {0, "A much longer kind than the default one"}},
        {{2, "abc"}, {1, "Line\nbreak"}, {7, "no such field"}},
        {{1, "first"}, {1, "second"}, {2, "1"}, {2, "2"}},
        {{1, huge}, {2, "5"}},
        {{1, big}, {1, huge}, {3, "true"}},
        {},
    };
    // From the first byte of the fields on: the header names the block itself.
    const auto recordBytes = [](const QXParametricObj& object)
    {
        // Takes the bytes from the first field byte to the end of the record handle; an object
        // without a record compares as an empty string.
        const Handle record = object.GetRecord();
        if (record == nullptr) return std::string();
        const int32_t first = TSmartRecord(record).OffsetOfFirstByte();
        return std::string(*record + first, static_cast<std::size_t>(HandleSize(record) - first));
    };
    // Each case runs once on a control and once on an object without a record, writing one object
    // in turn and the other as a batch.
    for (std::size_t c = 0; c < cases.size(); ++c)
        for (const bool parametric : {true, false})
        {
            SCOPED_TRACE(c);
            const auto make = [&]
            {
                if (parametric) return Control();
                return drawing.CreateObject(StandIn::kParametricNode, drawing.CurrentLayer());
            };
            QXParametricObj inTurn(make());
            QXParametricObj batched(make());
            std::set<uint32_t> refusedInTurn, refusedBatched;
            for (const auto& [index, value] : cases[c])
                if (!inTurn.SetParamValue(index, TXString(value.c_str()))) refusedInTurn.insert(index);
            ParamBatch batch(batched);
            EXPECT_EQ(batch.Count(), batched.GetParamsCount());
            // Goes one past the last index, so the batch and the object must also agree on the
            // out-of-range answer.
            for (uint32_t i = 0; i <= batch.Count(); ++i)
            {
                EXPECT_EQ(batch.GetStyle(i), batched.GetParamStyle(i));
                EXPECT_EQ(batch.GetValue(i), batched.GetParamValue(i));
            }
            for (const auto& [index, value] : cases[c])
                if (!batch.SetValue(index, TXString(value.c_str()))) refusedBatched.insert(index);
            // Before the commit, what was set reads as set.
            for (uint32_t i = 0; i < inTurn.GetParamsCount(); ++i)
                if (refusedInTurn.count(i) == 0)
                {
                    EXPECT_EQ(batch.GetValue(i), inTurn.GetParamValue(i));
                }
            // Commit returns the indexes it could not write, which join those SetValue refused.
            for (const uint32_t index : batch.Commit())
                refusedBatched.insert(index);
            EXPECT_EQ(refusedBatched, refusedInTurn);
            // Cases 4 and 5 end with the huge text on Label, which the control's record cannot
            // hold.
            if (parametric && (c == 4 || c == 5))
            {
                EXPECT_EQ(refusedInTurn.count(1), 1u); // too long for the record
            }
            // Besides giving equal answers, the batched record must match the record written in
            // turn byte for byte.
            EXPECT_EQ(recordBytes(batched), recordBytes(inTurn));
            for (uint32_t i = 0; i < inTurn.GetParamsCount(); ++i)
                EXPECT_EQ(batched.GetParamValue(i), inTurn.GetParamValue(i));
        }
}

// A wrapper pointed at another type must not keep the first type's indexes.
TEST_F(ParametricObjTest, TheNameCacheIsClearedWhenTheWrapperMoves)
{
    // Looking up Width caches its index, 2, for the control's format.
    QXParametricObj wrapper(Control());
    EXPECT_EQ(wrapper.GetParamIndexByUnivName("Width"), 2u);
    {
        TFormatHandler link{TXString("Link"), true};
        TRecordItem width(1);
        width.SetFieldValue(int32_t{7});
        link.AddField("Width", width, false);
        const Handle linkObject = drawing.CreateObject(StandIn::kParametricNode, drawing.CurrentLayer());
        link.AttachRecordToObject(linkObject);
        // Assigning a wrapper over an object of another format must drop that cache, because Width
        // is index 0 there.
        wrapper = QXParametricObj(linkObject);
    }
    EXPECT_EQ(wrapper.GetParamIndexByUnivName("Width"), 0u);
    EXPECT_EQ(wrapper.GetParamLong("Width"), 7);
}

TEST_F(ParametricObjTest, LocalizedNamesAndChoicesFromTheTypesOwnResources)
{
    QXParametricObj control(Control());
    EXPECT_EQ(control.GetParamLocalizedName(1u), "Label"); // no resources
    // The definitions go under id 128, and each choice parameter names its list by id: ControlKind
    // 200 and Width 201.
    const ResType prm = MakeResType("Prm#"), chc = MakeResType("Chc#");
    host.Resources().DefineResource(
        prm, 128,
        ParamDefs({{"ControlKind", "Art", 200}, {"Label", "Beschriftung", 0}, {"Width", "Breite", 201}}));
    host.Resources().DefineResource(chc, 200,
                                    ChoiceList({{"Check Box", "Kontrollkästchen"}, {"Slider", "Regler"}}));
    host.Resources().DefineResource(chc, 201, ChoiceList({}));
    EXPECT_EQ(control.GetParamLocalizedName(1u), "Beschriftung");
    EXPECT_EQ(control.GetParamLocalizedName(3u), ""); // past the resource's count
    std::vector<TXString> choices;
    EXPECT_TRUE(control.GetParamChoices(0, choices));
    EXPECT_EQ(choices, (std::vector<TXString>{"Check Box", "Slider"}));
    EXPECT_TRUE(control.GetParamLocalizedChoices(0, choices));
    EXPECT_EQ(choices[1], "Regler");
    EXPECT_TRUE(control.GetParamChoices(2, choices)); // an empty list is a list
    EXPECT_TRUE(choices.empty());
    EXPECT_FALSE(control.GetParamChoices(1, choices)); // no list, no provider

    // Another type's resources are not this one's.
    host.Resources().DefineResource(prm, 128, ParamDefs({{"ParentObj", "Eltern", 200}}));
    // After the definitions are replaced by another type's entries, the localized name falls back
    // to the universal one and the choice lookup fails.
    EXPECT_EQ(control.GetParamLocalizedName(0u), "ControlKind");
    EXPECT_FALSE(control.GetParamChoices(0, choices));
    // Every resource fetched during these lookups has been released.
    EXPECT_EQ(host.Resources().OutstandingResources(), 0u);
}

TEST_F(ParametricObjTest, PositionKeepsTheRotation)
{
    QXParametricObj control(Control());
    // A 90-degree rotation in the upper 3x3 block, with offset (1,2,3).
    TransformMatrix turned{};
    turned.mat[0][1] = 1;
    turned.mat[1][0] = -1;
    turned.mat[2][2] = 1;
    turned.SetRow(TransformMatrix::kRowOffset, {1, 2, 3});
    drawing.SetEntityMatrix(control, turned);
    // Setting the 2-D position replaces the offset's x and y and clears its z. The rotation is
    // kept, so the angle still reads 90.
    control.SetPointObjectPos(QXFC::Math::QXPoint2D(5, 6));
    EXPECT_EQ(control.GetPointObjectPos(), QXFC::Math::QXPoint2D(5, 6));
    EXPECT_EQ(drawing.EntityMatrix(control).mat[3][2], 0.0);
    EXPECT_DOUBLE_EQ(control.Get2DRotation180(), 90.0);
}
} // namespace
