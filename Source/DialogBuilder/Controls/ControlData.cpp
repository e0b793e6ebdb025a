/*
 * Moves a control's settings between its parametric object and a CControlData record. Loading
 * reads every parameter through CParams, by field position under one record check when the reader
 * allows it. Choice texts are decoded with tables built from ControlChoices.def, and the object is
 * snapped to an unrotated matrix at a whole-unit position. Loading for saving keeps a copy of what
 * was read in fLoaded; SaveObjectData then writes only the parameters that differ from that copy,
 * gathered into one batch, and writes nothing for a record loaded only to read. Validate repairs
 * the name, id and UUID, and alignment group names are stored as escaped text.
 */
#include "ControlData.h"

#include "ControlTables.h"
#include "NoCase.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Framework/Objects/ParamBatch.h"
#include "Framework/Objects/ParamReader.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Framework/Tools/TXStringExt.h"
#include "Framework/Tools/UUID.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace DialogBuilder::Controls
{
using QXFC::Math::QXPoint2D;
using QXFC::QXObjects::ParamBatch;
using QXFC::QXObjects::ParamReader;
using QXFC::QXObjects::QXParametricObj;
using QXFC::Tools::TXStringExt;

namespace
{
// Entry of kBuilderStrings loaded as the constant name when the name is empty.
constexpr int16_t kDefaultConstNameIndex = 35;

// One row of a choice list, as the codecs see it.
struct SCodecRow
{
    int16_t list;
    int32_t value;
    const char* encoded;
    const char* text;
    // Kept so Decode compares lengths before it compares letters.
    std::size_t length; // of `encoded`
};

// The enumerator's value is its row's position in its list.
constexpr SCodecRow kCodecRows[] = {
#define DB_CHOICE(list, type, value, text, index)                                                            \
    {list, static_cast<int32_t>(type::value), #value, text, sizeof(#value) - 1},
#include "ControlChoices.def"
};

// Position restarts at 0 where the list changes and rises by one within a list, so the third row
// of any list must carry value 2.
constexpr bool ValuesArePositions()
{
    int16_t list = 0;
    int32_t position = 0;
    for (const SCodecRow& row : kCodecRows)
    {
        position = row.list == list ? position + 1 : 0;
        list = row.list;
        if (row.value != position) return false;
    }
    return true;
}
static_assert(ValuesArePositions(), "enumerators must follow the order of their choice rows");

// Each list's rows follow one another.
constexpr bool ListsAreRuns()
{
    // Fails when a row's list also appears before its previous row while that previous row belongs
    // to another list; lists A, B, A fail at the second A.
    for (std::size_t i = 1; i < std::size(kCodecRows); ++i)
        for (std::size_t j = 0; j + 1 < i; ++j)
            if (kCodecRows[j].list == kCodecRows[i].list && kCodecRows[i - 1].list != kCodecRows[i].list)
                return false;
    return true;
}
static_assert(ListsAreRuns(), "a list's choice rows must be together");

// Declared only: an enumeration without a specialization below does not compile in RowsOf, Encode
// or FromNumber.
template <class E> constexpr int16_t ListOf();
template <> constexpr int16_t ListOf<EAlignmentEdge>()
{
    return 129;
}
template <> constexpr int16_t ListOf<EAlignmentMode>()
{
    return 130;
}
template <> constexpr int16_t ListOf<EBindType>()
{
    return 131;
}
template <> constexpr int16_t ListOf<ERealEditType>()
{
    return 132;
}
template <> constexpr int16_t ListOf<ERenderMode>()
{
    return 133;
}
template <> constexpr int16_t ListOf<EViewMode>()
{
    return 134;
}

// The rows of E's list, in table order (a list's rows follow one another).
template <class E> constexpr std::span<const SCodecRow> RowsOf()
{
    // Because a list's rows are one run, the lowest index and the count give exactly E's rows; a
    // list with no rows gives an empty span.
    std::size_t first = std::size(kCodecRows), count = 0;
    for (std::size_t i = 0; i < std::size(kCodecRows); ++i)
        if (kCodecRows[i].list == ListOf<E>())
        {
            first = std::min(first, i);
            ++count;
        }
    return std::span<const SCodecRow>(kCodecRows).subspan(count == 0 ? 0 : first, count);
}

constexpr bool SameNoCase(std::string_view a, std::string_view b)
{
    // Folds only ASCII lowercase letters; every other byte must match as it is.
    constexpr auto fold = [](char c)
    { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

constexpr bool TextsAreEncodings()
{
    for (const SCodecRow& row : kCodecRows)
        if (!SameNoCase(row.encoded, row.text)) return false;
    return true;
}
// So the one comparison with the encoder's text is also the one with the universal text.
static_assert(TextsAreEncodings(),
              "a row's universal text may differ from its enumerator's name in case only");

// Both the encoder's text and the host's universal text of a row decode to it.
template <class E> E Decode(const TXString& text)
{
    // Computed once per enumeration at compile time.
    static constexpr std::span<const SCodecRow> kRows = RowsOf<E>();
    // Only a row of the text's length can be equal to it.
    const std::size_t length = text.GetCharPtr() != nullptr ? std::strlen(text.GetCharPtr()) : 0;
    for (const SCodecRow& row : kRows)
        if (row.length == length && EqualNoCase(text, row.encoded)) return static_cast<E>(row.value);
    // No match gives enumerator 0, which by ValuesArePositions is the list's first row.
    return static_cast<E>(0);
}

template <class E> TXString Encode(E value)
{
    // A value with no row encodes as the list's first row: in a three-row list, 7 gives row 0's
    // text.
    const char* first = nullptr;
    for (const SCodecRow& row : kCodecRows)
    {
        if (row.list != ListOf<E>()) continue;
        if (first == nullptr) first = row.encoded;
        if (row.value == static_cast<int32_t>(value)) return TXString(row.encoded);
    }
    return TXString(first);
}

// A number from outside, as an enumeration: out of range is the first value.
template <class E> E FromNumber(int32_t number)
{
    // For example, with rows 0 to 2, the number 5 gives enumerator 0.
    for (const SCodecRow& row : kCodecRows)
        if (row.list == ListOf<E>() && row.value == number) return static_cast<E>(number);
    return static_cast<E>(0);
}

// A real from the drawing as a whole number, truncated; what does not fit is clamped
// and what is not a number counts 0.
int32_t TruncToInt32(double value)
{
    // NaN gives 0, values at or beyond the limits clamp, and the rest truncate toward zero: 3.9
    // gives 3, -3.9 gives -3, 1e12 gives INT32_MAX.
    if (std::isnan(value)) return 0;
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    if (value <= kMin) return std::numeric_limits<int32_t>::min();
    if (value >= kMax) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(value));
}

// Reads and writes parameters of one object by their place in the table. Reads
// share one check of the record until the object is written to or handed out;
// writes are gathered and made as one before the next read, hand-out or the end.
class CParams
{
public:
    // No reader is made until the first read.
    explicit CParams(QXParametricObj& object) : mObject(object) {}
    // Reads first through `reader`, made of `object` with its record as it is now.
    CParams(QXParametricObj& object, const ParamReader& reader) : mObject(object) { Use(reader); }
    // Any writes still gathered are committed when the object goes out of scope.
    ~CParams() { Commit(); }
    CParams(const CParams&) = delete;
    CParams& operator=(const CParams&) = delete;

    TXString Text(EParam p)
    {
        TXString text;
        Read(p, text);
        return text;
    }
    // By field position when the reader was checked, by parameter name otherwise.
    void Read(EParam p, TXString& text)
    {
        const ParamReader& reader = Reader();
        if (mFields != nullptr)
            reader.ReadString(Field(p), text);
        else
            reader.ReadParamString(ParamName(p), text);
    }
    bool Bool(EParam p)
    {
        const ParamReader& reader = Reader();
        return mFields != nullptr ? reader.GetBool(Field(p)) : reader.GetParamBool(ParamName(p));
    }
    int32_t Long(EParam p)
    {
        const ParamReader& reader = Reader();
        return mFields != nullptr ? reader.GetLong(Field(p)) : reader.GetParamLong(ParamName(p));
    }
    double Real(EParam p)
    {
        const ParamReader& reader = Reader();
        return mFields != nullptr ? reader.GetReal(Field(p)) : reader.GetParamReal(ParamName(p));
    }
    QXPoint2D Point(EParam x, EParam y) { return QXPoint2D(Real(x), Real(y)); }

    // Each writes only when the value differs from the loaded one. Texts differ
    // in any byte, letter case included: a case-only edit is an edit.
    void Text(EParam p, const TXString& value, const TXString& loaded)
    {
        // For example "Ok" against a loaded "OK" is written.
        if (!(value == loaded)) String(p, value);
    }
    void Bool(EParam p, bool value, bool loaded)
    {
        if (value != loaded) Writes().SetBool(Index(p), value);
    }
    void Long(EParam p, int32_t value, int32_t loaded)
    {
        if (value != loaded) Writes().SetLong(Index(p), value);
    }
    void Real(EParam p, double value, double loaded)
    {
        // Compared exactly, so any change in a real is written.
        if (value != loaded) Writes().SetReal(Index(p), value);
    }
    void Point(EParam x, EParam y, const QXPoint2D& value, const QXPoint2D& loaded)
    {
        Real(x, value.x, loaded.x);
        Real(y, value.y, loaded.y);
    }
    // Writes both coordinates whatever was loaded; SaveObjectData uses it for handles kept as
    // drawn.
    void Point(EParam x, EParam y, const QXPoint2D& value)
    {
        Writes().SetReal(Index(x), value.x);
        Writes().SetReal(Index(y), value.y);
    }
    template <class E> void Enum(EParam p, E value, E loaded)
    {
        // Written as its encoded text.
        if (value != loaded) String(p, Encode(value));
    }
    void String(EParam p, const TXString& value) { Writes().SetString(Index(p), value); }

    QXParametricObj& Object()
    {
        // Pending writes are committed and the reader dropped, since the caller may change the
        // object; the next read makes a new reader of the record as it is then.
        Commit();
        Forget();
        return mObject;
    }

private:
    const ParamReader& Reader()
    {
        // Commits first, so a read after a write sees the written value.
        Commit();
        if (mReader == nullptr) Use(mOwnReader.emplace(mObject));
        return *mReader;
    }
    void Use(const ParamReader& reader)
    {
        mReader = &reader;
        // Found by name once per format, not once per read.
        mFields = nullptr;
        // Only a checked reader gives field positions; otherwise mFields stays null and reads go
        // by name.
        if (reader.Checked())
        {
            const std::vector<short>& fields = reader.Fields(ParamFields());
            // Copied into this object's array, which Field then indexes by EParam.
            std::copy(fields.begin(), fields.end(), mFieldCopy.begin());
            mFields = mFieldCopy.data();
        }
    }
    void Forget()
    {
        mReader = nullptr;
        mOwnReader.reset();
        mFields = nullptr;
    }
    // Valid only while mFields is set, which Read, Bool, Long and Real check first.
    short Field(EParam p) const { return mFields[static_cast<std::size_t>(p)]; }
    ParamBatch& Writes()
    {
        // A write makes the reader's check stale, so it is dropped; one batch collects every write
        // until Commit.
        Forget();
        if (!mBatch) mBatch.emplace(mObject);
        return *mBatch;
    }
    uint32_t Index(EParam p)
    {
        ParamBatch& writes = Writes();
        // An unchecked batch finds each parameter by name.
        if (!writes.Checked()) return writes.IndexOf(ParamName(p));
        if (mWriteFields == nullptr)
        {
            // Found by name once per format, as for the reads.
            const std::vector<short>& fields = writes.Fields(ParamFields());
            // mFieldCopy is reused here: Writes has already cleared mFields, so no read positions
            // are held in it.
            std::copy(fields.begin(), fields.end(), mFieldCopy.begin());
            mWriteFields = mFieldCopy.data();
        }
        const short field = mWriteFields[static_cast<std::size_t>(p)];
        // Fields are one-based: field 5 gives index 4, and a field of 0 or less gives kNoParam.
        return field > 0 ? static_cast<uint32_t>(field - 1) : QXFC::QXObjects::kNoParam;
    }
    void Commit()
    {
        if (!mBatch) return;
        // After committing, mWriteFields is cleared because the next batch may have another
        // format.
        mBatch->Commit();
        mBatch.reset();
        mWriteFields = nullptr;
    }

    QXParametricObj& mObject;
    // The caller's or mOwnReader; null: none yet, or the record changed since.
    const ParamReader* mReader = nullptr;
    std::optional<ParamReader> mOwnReader;
    // The table's fields in the reader's format; null: read by name.
    const short* mFields = nullptr;
    // The same for the open batch's format; null: not found yet.
    const short* mWriteFields = nullptr;
    std::array<short, static_cast<std::size_t>(EParam::kCount)> mFieldCopy{};
    std::optional<ParamBatch> mBatch;
};

void ReplaceAll(TXString& text, const char* const (*pairs)[2], std::size_t count)
{
    // Pairs are applied in array order, which is why the two tables run in opposite orders.
    for (std::size_t i = 0; i < count; ++i)
        text.Replace(pairs[i][0], pairs[i][1]);
}

// '&' goes first on the way in and last on the way out, so every text survives.
constexpr const char* kEscapes[][2] = {
    {"&", "&AMP"}, {"_", "&UND"}, {":", "&DDT"}, {";", "&DCM"}, {"(", "&OSB"}, {")", "&CSB"},
    {"[", "&OAB"}, {"]", "&CAB"}, {".", "&DOT"}, {",", "&CMA"}, {"|", "&UPL"},
};
// "&AMP" comes last: a typed "&UND" is stored as "&AMPUND", which no earlier pair matches, and
// decodes back to "&UND", not "_".
constexpr const char* kUnescapes[][2] = {
    {"&UPL", "|"}, {"&UND", "_"}, {"&DDT", ":"}, {"&DCM", ";"}, {"&OSB", "("}, {"&CSB", ")"},
    {"&OAB", "["}, {"&CAB", "]"}, {"&DOT", "."}, {"&CMA", ","}, {"&AMP", "&"},
};

// Every field of the record from the object's parameters, and the object snapped.
void ReadFields(CParams& params, CControlData& data)
{
    using P = EParam;
    // Holds each choice text until it is decoded, reused for every one.
    TXString scratch; // one buffer for the texts that are decoded
    data.fLocked = params.Bool(P::kLocked);
    params.Read(P::kUUID, data.fUUID);
    params.Read(P::kType, data.fType);
    data.fID = params.Long(P::kID);
    params.Read(P::kConstName, data.fConstName);
    params.Read(P::kLabel, data.fLabel);
    params.Read(P::kValue, data.fValue);
    data.fBValue = params.Bool(P::kBValue);
    params.Read(P::kHelpText, data.fHelpText);
    params.Read(P::kHorzOffset, data.fHorzOffset);
    params.Read(P::kVertOffset, data.fVertOffset);
    data.fVisible = params.Bool(P::kVisible);
    data.fEnabled = params.Bool(P::kEnabled);
    params.Read(P::kBindLeft, scratch);
    // A text no row matches decodes to the first enumerator.
    data.fBindLeft = CControlData::DecodeBindType(scratch);
    params.Read(P::kBindRight, scratch);
    data.fBindRight = CControlData::DecodeBindType(scratch);
    params.Read(P::kBindTop, scratch);
    data.fBindTop = CControlData::DecodeBindType(scratch);
    params.Read(P::kBindBottom, scratch);
    data.fBindBottom = CControlData::DecodeBindType(scratch);
    params.Read(P::kCtrlWidth, data.fCtrlWidth);
    params.Read(P::kCtrlHeight, data.fCtrlHeight);
    params.Read(P::kCtrlLinesCnt, data.fCtrlLinesCnt);
    params.Read(P::kRightUUID, data.fRightUUID);
    params.Read(P::kBottomUUID, data.fBottomUUID);
    params.Read(P::kRealEditType, scratch);
    data.fRealEditType = CControlData::DecodeRealEditType(scratch);
    data.fImagePICT = params.Bool(P::kImagePICT);
    data.fMultiSelect = params.Bool(P::kMultiSelect);
    data.fSizeToText = params.Bool(P::kSizeToText);
    // Stored as reals, kept as whole numbers through TruncToInt32.
    data.fVisControlWidth = TruncToInt32(params.Real(P::kVisControlWidth));
    data.fVisControlHeight = TruncToInt32(params.Real(P::kVisControlHeight));
    params.Read(P::kMargin, data.fMargin);
    params.Read(P::kRenderMode, scratch);
    data.fRenderMode = CControlData::DecodeRenderMode(scratch);
    params.Read(P::kViewMode, scratch);
    data.fViewMode = CControlData::DecodeViewMode(scratch);
    data.fHasFrame = params.Bool(P::kHasFrame);
    data.fIsLeftCtrl = params.Bool(P::kIsLeftCtrl);
    params.Read(P::kCreateCondition, data.fCreateCondition);

    // Cleared first because DecodeAlignments appends to the list.
    data.fAlignments.clear();
    data.DecodeAlignments(params.Text(P::kArrAlignments));
    // The three single parameters win over the list's first entry.
    TXString group = params.Text(P::kAlignGroup);
    // "0" means no group, as empty does; SaveObjectData writes "0" when there are no alignments.
    if (group.CompareNoCase("0") == 0) group.Clear();
    if (group.IsEmpty())
        data.fAlignments.clear();
    else
    {
        // For example a list "A|0|1;B|1|0;" with group "C" becomes C, then B: only the first entry
        // is replaced.
        const SAlignment first{group, CControlData::DecodeAlignmentEdge(params.Text(P::kAlignEdge)),
                               CControlData::DecodeAlignmentMode(params.Text(P::kAlignMode))};
        if (data.fAlignments.empty())
            data.fAlignments.push_back(first);
        else
            data.fAlignments.front() = first;
    }

    data.fControlPoints[0] = params.Point(P::kControlPoint00X, P::kControlPoint00Y);
    data.fControlPoints[1] = params.Point(P::kControlPoint01X, P::kControlPoint01Y);
    data.fControlPoints[2] = params.Point(P::kControlPoint02X, P::kControlPoint02Y);
    data.fSavedHandleRight = params.Point(P::kSavedHandleRightX, P::kSavedHandleRightY);
    data.fSavedHandleBottom = params.Point(P::kSavedHandleBottomX, P::kSavedHandleBottomY);

    // Unrotated, with the insertion point at whole units (the matrix is not in
    // the record: every parameter is read under the one check above).
    QXFC::Math::QXTransformMatrix matrix;
    // Object() commits and drops the reader, so the matrix calls do not run under the record
    // check.
    params.Object().GetObjectMatrix(matrix);
    const QXFC::Math::QXPoint3D offset = matrix.GetOffset();
    // Truncated toward zero: an offset (12.7, -3.4) gives (12, -3).
    data.fPosition = QXPoint2D(std::trunc(offset.x), std::trunc(offset.y));
    QXFC::Math::QXTransformMatrix snapped;
    snapped.SetOffset(QXFC::Math::QXPoint3D(data.fPosition.x, data.fPosition.y, 0.0));
    // The object is rewritten on every load, read-only loads included.
    params.Object().SetObjectMatrix(snapped);
}
} // namespace

bool SAlignment::operator==(const SAlignment& other) const
{
    // Group names compare ignoring case; edge and mode must match exactly.
    return name.CompareNoCase(other.name) == 0 && edge == other.edge && mode == other.mode;
}

CControlData::CControlData()
{
    fID = kFirstFreeID;
    fLabel = "None";
    fHorzOffset = "0";
    fVertOffset = "0";
    fVisible = true;
    fEnabled = true;
    fCtrlWidth = "16";
    fCtrlHeight = "16";
    fCtrlLinesCnt = "1";
    fSizeToText = true;
    fMargin = "1";
    fHasFrame = true;
}

CControlData::~CControlData() = default;

// fLoaded is copied as a new object, so the two records never share a loaded copy.
CControlData::CControlData(const CControlData& other)
    : SControlData(other), fLoaded(other.fLoaded ? std::make_unique<SControlData>(*other.fLoaded) : nullptr),
      fOnlyRead(other.fOnlyRead), fWriteHandles(other.fWriteHandles)
{
}

CControlData& CControlData::operator=(const CControlData& other)
{
    if (this == &other) return *this;
    SControlData::operator=(other);
    // An existing loaded copy is reused in place when both records have one.
    if (!other.fLoaded)
        fLoaded.reset();
    else if (fLoaded)
        *fLoaded = *other.fLoaded;
    else
        fLoaded = std::make_unique<SControlData>(*other.fLoaded);
    fOnlyRead = other.fOnlyRead;
    fWriteHandles = other.fWriteHandles;
    return *this;
}

const SControlData& CControlData::GetLoadedData() const
{
    // With no loaded copy, a default-built SControlData stands in, so saving writes each field
    // that differs from its default.
    static const SControlData kEmpty;
    return fLoaded ? *fLoaded : kEmpty;
}

void CControlData::Validate()
{
    // The trims (of blanks and tabs) change only a name that begins or ends with one.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const char* name = fConstName.GetCharPtr();
    const uint32_t length = fConstName.GetLength();
    // For example " a b " is trimmed to "a b", and the loop below makes it "a_b".
    if (length != 0 && (blank(name[0]) || blank(name[length - 1])))
    {
        fConstName.TrimLeft();
        fConstName.TrimRight();
    }
    for (uint32_t i = 0; i < fConstName.GetLength(); ++i)
        if (TXStringExt::IsSpace(std::as_const(fConstName)[i])) fConstName.SetAt(i, '_');
    // Signed: a negative id is no more usable than 0. A record only read (an
    // export's) keeps the id the object holds, so that its checks see it as stored.
    if (fID < kFirstFreeID && !fOnlyRead) fID = kFirstFreeID;
    if (fConstName.IsEmpty()) fConstName.Load(kBuilderStrings, kDefaultConstNameIndex, kEmptyNotAllowed);
    // An empty UUID gets a new one.
    if (fUUID.IsEmpty()) fUUID = QXFC::Tools::UUID().ToString(true);
}

void CControlData::LoadObjectData(TQObjectHandle object, bool forSaving)
{
    QXParametricObj wrapper(object);
    LoadObjectData(wrapper, forSaving);
}

void CControlData::LoadObjectData(QXParametricObj& object, bool forSaving)
{
    // The snapped matrix is written during ReadFields; any parameter writes still gathered are
    // committed when params goes out of scope.
    CParams params(object);
    ReadFields(params, *this);
    Loaded(forSaving);
}

void CControlData::LoadObjectData(QXParametricObj& object, const ParamReader& reader, bool forSaving)
{
    CParams params(object, reader);
    ReadFields(params, *this);
    Loaded(forSaving);
}

void CControlData::Loaded(bool forSaving)
{
    // Loaded only to read: no copy is kept, and SaveObjectData later writes nothing.
    fOnlyRead = !forSaving;
    // Handles are written as drawn only if KeepHandlesAsDrawn is called after this load.
    fWriteHandles = false;
    if (!forSaving)
        fLoaded.reset();
    else if (fLoaded)
        *fLoaded = *this;
    else
        fLoaded = std::make_unique<SControlData>(*this);

    // A control is never its own neighbour.
    if (EqualNoCase(fRightUUID, fUUID)) fRightUUID.Clear();
    if (EqualNoCase(fBottomUUID, fUUID)) fBottomUUID.Clear();
}

void CControlData::SaveObjectData(TQObjectHandle object) const
{
    QXParametricObj wrapper(object);
    SaveObjectData(wrapper);
}

void CControlData::SaveObjectData(QXParametricObj& object) const
{
    if (fOnlyRead) return;
    // Every write goes into one batch, committed when params goes out of scope.
    CParams params(object);
    using P = EParam;
    const SControlData& old = GetLoadedData();
    params.Text(P::kUUID, fUUID, old.fUUID);
    params.Long(P::kID, fID, old.fID);
    params.Text(P::kConstName, fConstName, old.fConstName);
    params.Text(P::kLabel, fLabel, old.fLabel);
    params.Text(P::kValue, fValue, old.fValue);
    params.Bool(P::kBValue, fBValue, old.fBValue);
    params.Text(P::kHelpText, fHelpText, old.fHelpText);
    params.Text(P::kHorzOffset, fHorzOffset, old.fHorzOffset);
    params.Text(P::kVertOffset, fVertOffset, old.fVertOffset);
    params.Bool(P::kVisible, fVisible, old.fVisible);
    params.Bool(P::kEnabled, fEnabled, old.fEnabled);
    params.Enum(P::kBindLeft, fBindLeft, old.fBindLeft);
    params.Enum(P::kBindRight, fBindRight, old.fBindRight);
    params.Enum(P::kBindTop, fBindTop, old.fBindTop);
    params.Enum(P::kBindBottom, fBindBottom, old.fBindBottom);
    params.Text(P::kCtrlWidth, fCtrlWidth, old.fCtrlWidth);
    params.Text(P::kCtrlHeight, fCtrlHeight, old.fCtrlHeight);
    params.Text(P::kCtrlLinesCnt, fCtrlLinesCnt, old.fCtrlLinesCnt);
    params.Text(P::kRightUUID, fRightUUID, old.fRightUUID);
    params.Text(P::kBottomUUID, fBottomUUID, old.fBottomUUID);

    // Compared entry by entry with SAlignment's ==, so renaming a group in letter case only is not
    // written.
    if (fAlignments != old.fAlignments)
    {
        params.String(P::kArrAlignments, EncodeAlignments());
        // With no alignments the single parameters get group "0", which ReadFields reads back as
        // no group.
        const SAlignment none{TXString("0"), EAlignmentEdge::kRight, EAlignmentMode::kResize};
        const SAlignment& first = fAlignments.empty() ? none : fAlignments.front();
        params.String(P::kAlignGroup, first.name);
        params.String(P::kAlignEdge, EncodeAlignmentEdge(first.edge));
        params.String(P::kAlignMode, EncodeAlignmentMode(first.mode));
    }

    // After KeepHandlesAsDrawn, control points 0 and 1 are written whatever was loaded; point 2 is
    // always compared.
    if (fWriteHandles)
    {
        params.Point(P::kControlPoint00X, P::kControlPoint00Y, fControlPoints[0]);
        params.Point(P::kControlPoint01X, P::kControlPoint01Y, fControlPoints[1]);
    }
    else
    {
        params.Point(P::kControlPoint00X, P::kControlPoint00Y, fControlPoints[0], old.fControlPoints[0]);
        params.Point(P::kControlPoint01X, P::kControlPoint01Y, fControlPoints[1], old.fControlPoints[1]);
    }
    params.Point(P::kControlPoint02X, P::kControlPoint02Y, fControlPoints[2], old.fControlPoints[2]);
    if (fWriteHandles)
    {
        params.Point(P::kSavedHandleRightX, P::kSavedHandleRightY, fSavedHandleRight);
        params.Point(P::kSavedHandleBottomX, P::kSavedHandleBottomY, fSavedHandleBottom);
    }
    else
    {
        params.Point(P::kSavedHandleRightX, P::kSavedHandleRightY, fSavedHandleRight, old.fSavedHandleRight);
        params.Point(P::kSavedHandleBottomX, P::kSavedHandleBottomY, fSavedHandleBottom,
                     old.fSavedHandleBottom);
    }
    params.Enum(P::kRealEditType, fRealEditType, old.fRealEditType);
    params.Bool(P::kImagePICT, fImagePICT, old.fImagePICT);
    params.Bool(P::kMultiSelect, fMultiSelect, old.fMultiSelect);
    params.Bool(P::kSizeToText, fSizeToText, old.fSizeToText);
    params.Real(P::kVisControlWidth, fVisControlWidth, old.fVisControlWidth);
    params.Real(P::kVisControlHeight, fVisControlHeight, old.fVisControlHeight);
    params.Text(P::kMargin, fMargin, old.fMargin);
    params.Enum(P::kRenderMode, fRenderMode, old.fRenderMode);
    params.Enum(P::kViewMode, fViewMode, old.fViewMode);
    params.Bool(P::kHasFrame, fHasFrame, old.fHasFrame);
    params.Bool(P::kIsLeftCtrl, fIsLeftCtrl, old.fIsLeftCtrl);
    params.Text(P::kCreateCondition, fCreateCondition, old.fCreateCondition);
}

void CControlData::KeepHandlesAsDrawn()
{
    // The saved handles take control points 0 and 1 as they are now.
    fSavedHandleRight = fControlPoints[0];
    fSavedHandleBottom = fControlPoints[1];
    fWriteHandles = true;
}

EBindType CControlData::DecodeBindType(const TXString& text)
{
    return Decode<EBindType>(text);
}
ERealEditType CControlData::DecodeRealEditType(const TXString& text)
{
    return Decode<ERealEditType>(text);
}
ERenderMode CControlData::DecodeRenderMode(const TXString& text)
{
    return Decode<ERenderMode>(text);
}
EViewMode CControlData::DecodeViewMode(const TXString& text)
{
    return Decode<EViewMode>(text);
}
EAlignmentEdge CControlData::DecodeAlignmentEdge(const TXString& text)
{
    return Decode<EAlignmentEdge>(text);
}
EAlignmentMode CControlData::DecodeAlignmentMode(const TXString& text)
{
    return Decode<EAlignmentMode>(text);
}
TXString CControlData::EncodeBindType(EBindType value)
{
    return Encode(value);
}
TXString CControlData::EncodeRealEditType(ERealEditType value)
{
    return Encode(value);
}
TXString CControlData::EncodeRenderMode(ERenderMode value)
{
    return Encode(value);
}
TXString CControlData::EncodeViewMode(EViewMode value)
{
    return Encode(value);
}
TXString CControlData::EncodeAlignmentEdge(EAlignmentEdge value)
{
    return Encode(value);
}
TXString CControlData::EncodeAlignmentMode(EAlignmentMode value)
{
    return Encode(value);
}

void CControlData::DecodeAlignments(const TXString& text)
{
    std::vector<TXString> pieces;
    // Split on ';' into entries, each split on '|'; an entry without exactly three parts is
    // skipped.
    TXStringExt::Tokenize(text, pieces, ";", 1);
    for (const TXString& piece : pieces)
    {
        std::vector<TXString> parts;
        TXStringExt::Tokenize(piece, parts, "|", 1);
        if (parts.size() != 3) continue;
        // Numbers with no row fall back to enumerator 0 through FromNumber.
        fAlignments.push_back({DecodeString(parts[0]), FromNumber<EAlignmentEdge>(parts[1].atoi()),
                               FromNumber<EAlignmentMode>(parts[2].atoi())});
    }
}

TXString CControlData::EncodeAlignments() const
{
    TXString text;
    for (const SAlignment& alignment : fAlignments)
        // Appended, not formatted: a group name of any length stays whole.
        text << EncodeString(alignment.name) << "|" << static_cast<int>(alignment.edge) << "|"
             << static_cast<int>(alignment.mode) << ";";
    return text;
}

QXPoint2D CControlData::GetRightHandleEmptyPos() const
{
    // Full width and half the height down: width 80, height 20 gives (80, -10).
    return QXPoint2D(fVisControlWidth, -(fVisControlHeight / 2));
}

QXPoint2D CControlData::GetBottomHandleEmptyPos() const
{
    // Half the width and the full height down: width 80, height 20 gives (40, -20).
    return QXPoint2D(fVisControlWidth / 2, -fVisControlHeight);
}

TXString CControlData::EncodeString(const TXString& text)
{
    TXString out = text;
    // '&' is escaped first, so the escapes added afterwards are not escaped again.
    ReplaceAll(out, kEscapes, std::size(kEscapes));
    return out;
}

TXString CControlData::DecodeString(const TXString& text)
{
    TXString out = text;
    // "&AMP" is undone last, so a '&' it restores cannot start another escape.
    ReplaceAll(out, kUnescapes, std::size(kUnescapes));
    return out;
}
} // namespace DialogBuilder::Controls
