/*
 * Shows the data of one drawing object in a three-column list and lets the user edit a row's value
 * in place. OnSetUpEvent picks the object's kind (record format, record, parametric object, or
 * data tag) and tags each row with a marker: a field index from 0 up, or a negative ERowMarker for
 * information rows, the format visibility and the twelve transform numbers. An edit goes from
 * OnListControl to Apply, which tests the kinds in the same order and writes a field, the
 * visibility or one matrix number. ValueOf then re-reads the object so the row shows what it
 * holds. The reset button resets the object, sets fWasReset and closes the dialog.
 */
#include "CNodeDataDlg.h"

#include "DebugListView/Data/CUtils.h"
#include "Framework/Host/TRecordItem.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Framework/Objects/QXRecordFormatObj.h"
#include "Framework/Objects/QXRecordObj.h"
#include "Framework/UI/CStandardEditTextBoxDlg.h"
#include "Framework/UI/QXDialogEventArgs.h"
#include "Framework/UI/AlertText.h"

#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace DebugListView::UI
{
using QXFC::Math::QXPoint3D;
using QXFC::Math::QXTransformMatrix;
using QXFC::QXObjects::QXParametricObj;
using QXFC::QXObjects::QXRecordFormatObj;
using QXFC::QXObjects::QXRecordObj;

namespace
{
// Field text of the separator rows; each is added with kInformation, so editing one is refused.
constexpr const char* kSeparator = "===================";
// The list event that asks to edit a row.
constexpr int32_t kEditRowEvent = -5;

// Pairs a field style number with the name shown in the Type column.
struct SFieldStyle
{
    int32_t style;
    const char* text;
};
// GetFieldStyleText searches this in order; a style not listed here, such as 12 or 13, shows as
// "Unknown".
constexpr SFieldStyle kFieldStyles[] = {
    {1, "kFieldLongInt"},       {2, "kFieldBoolean"},      {3, "kFieldReal"},
    {4, "kFieldText"},          {5, "kFieldCalculation"},  {6, "kFieldHandle"},
    {7, "kFieldCoordDisp"},     {8, "kFieldPopUp"},        {9, "kFieldRadio"},
    {10, "kFieldCoordLocX"},    {11, "kFieldCoordLocY"},   {14, "kFieldStaticText"},
    {15, "kFieldControlPoint"}, {16, "kFieldDimStdPopUp"}, {17, "kFieldPrecisionPopUp"},
    {18, "kFieldClassesPopup"}, {19, "kFieldLayersPopup"}, {20, "kFieldAngle"},
    {21, "kFieldArea"},         {22, "kFieldVolume"},
};

// In the order Numbers writes the twelve values, so entry i labels the row whose marker is
// kFirstMatrixNumber - i.
constexpr const char* kMatrixRows[] = {"    u.x", "    u.y",   "    u.z",   "    v.x",
                                       "    v.y", "    v.z",   "    w.x",   "    w.y",
                                       "    w.z", "    pos.x", "    pos.y", "    pos.z"};

// The twelve numbers in row order: u, v, w, then the offset.
void Numbers(const QXTransformMatrix& m, double (&out)[12])
{
    const QXPoint3D rows[] = {m.GetUVector(), m.GetVVector(), m.GetWVector(), m.GetOffset()};
    for (int r = 0; r < 4; ++r)
    {
        // Row r fills out[3r] to out[3r+2]; for example the offset (r = 3) has its y at out[10],
        // the row labelled pos.y with marker -20.
        out[3 * r] = rows[r].x;
        out[3 * r + 1] = rows[r].y;
        out[3 * r + 2] = rows[r].z;
    }
}

// A whole finite number, blanks around it allowed.
bool ParseNumber(const TXString& text, double& value)
{
    const char* start = text.GetCharPtr();
    char* end = nullptr;
    // strtod skips leading blanks itself and leaves `end` where parsing stopped.
    const double parsed = std::strtod(start, &end);
    // No digits leaves end at start; "inf", "nan" and overflow such as "1e999" are not finite and
    // fail too, leaving `value` untouched.
    if (end == start || !std::isfinite(parsed)) return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    // For example "  3.5 " passes (trailing blank skipped), while "3.5x" stops at 'x' and fails.
    if (*end != '\0') return false;
    value = parsed;
    return true;
}

template <class Fields> bool InRange(const Fields& fields, int32_t marker)
{
    // Negative markers (information, visibility, matrix rows) are never fields; the unsigned cast
    // comes only after the sign check.
    return marker >= 0 && static_cast<uint32_t>(marker) < fields.GetParamsCount();
}

// Whether a field of `style` can hold the text as typed: its parse would keep
// a whole number beyond the field's range at the nearest end, and a Boolean
// that is no yes or no word as "no". The parse itself decides the rest.
bool Holds(int32_t style, const TXString& text)
{
    return !TRecordItem(style).WouldAdjust(text);
}

// A field's value written when the field can hold it.
template <class Fields> bool SetField(Fields& fields, int32_t marker, const TXString& text)
{
    // Callers run InRange first, so the cast never wraps a negative marker.
    const auto index = static_cast<uint32_t>(marker);
    // SetParamValue is reached only when Holds passes, so a refused text leaves the field as it
    // was.
    return Holds(fields.GetParamStyle(index), text) && fields.SetParamValue(index, text);
}
} // namespace

// Only the handle is kept; every later step asks the object's kind again from it instead of
// storing the kind.
CNodeDataDlg::CNodeDataDlg(TQObjectHandle h) : fHandle(h)
{
    SetSavedSettingsTag("Kelmira::CNodeDataDlg");
}

CNodeDataDlg::~CNodeDataDlg() = default;

// Linear scan of kFieldStyles; the first entry with a matching style gives the name.
TXString CNodeDataDlg::GetFieldStyleText(int32_t style)
{
    for (const SFieldStyle& entry : kFieldStyles)
        if (entry.style == style) return entry.text;
    return "Unknown";
}

bool CNodeDataDlg::CreateDialogLayout()
{
    const short type = QXFC::SDK().GetObjectType(fHandle);
    TXString title;
    // The title shows the handle as uppercase hex, then the type's name and its number.
    title.Format("h = 0x%" PRIXPTR " : %s(%d)", reinterpret_cast<uintptr_t>(fHandle),
                 Data::CUtils::Instance().GetTDType(type).GetCharPtr(), type);
    // Any failed step abandons the layout and returns false; the list goes first and the reset
    // button below it.
    if (!CreateDialog(title, "Close", "", true, true, true)) return false;
    if (!fList.CreateControl(this, 70, 50)) return false;
    if (!fReset.CreateControl(this, "Reset Object")) return false;
    AddFirstGroupControl(&fList);
    AddBelowControl(&fList, &fReset, 0, 0);
    return true;
}

void CNodeDataDlg::AddItem(const TXString& field, const TXString& value, int32_t marker)
{
    // A negative row from AddRow means no row was added, and the value is dropped.
    const int32_t row = fList.AddRow(field, marker);
    if (row >= 0) fList.GetItem(static_cast<uint32_t>(row), 1).SetItemText(value);
}

// The three-column form, used for fields so the Type column shows the style's name.
void CNodeDataDlg::AddItem(const TXString& field, const TXString& value, const TXString& type, int32_t marker)
{
    const int32_t row = fList.AddRow(field, marker);
    if (row < 0) return;
    fList.GetItem(static_cast<uint32_t>(row), 1).SetItemText(value);
    fList.GetItem(static_cast<uint32_t>(row), 2).SetItemText(type);
}

void CNodeDataDlg::OnSetUpEvent()
{
    QXDialog::OnSetUpEvent();
    fList.AddColumn("Field", 150);
    fList.AddColumn("Value", 300);
    fList.AddColumn("Type", 200);

    // Generic so one lambda serves format, record and parametric objects; marker i is the field
    // index, the same index Apply and ValueOf look up.
    const auto addFields = [this](const auto& fields)
    {
        for (uint32_t i = 0; i < fields.GetParamsCount(); ++i)
            AddItem(fields.GetParamName(i), fields.GetParamValue(i),
                    GetFieldStyleText(fields.GetParamStyle(i)), static_cast<int32_t>(i));
    };
    const auto yesNo = [](bool value) { return TXString(value ? "True" : "False"); };
    // Kinds are tested format, record, parametric, then data tag; Apply and ValueOf test the first
    // three in this same order, so a marker means the same thing in all three methods.
    if (QXRecordFormatObj::IsRecordFormatObject(fHandle))
    {
        const QXRecordFormatObj format(fHandle);
        AddItem("Format Record Name", format.GetFormatName(), kInformation);
        AddItem("Localized Name", format.GetFormatLocalizedName(), kInformation);
        AddItem("Is Parametric", yesNo(format.IsParametric()), kInformation);
        // Taken from ValueOf so the first text matches what the row shows after an edit ("True" or
        // "False").
        AddItem("Is Visible", ValueOf(kFormatVisibility), kFormatVisibility);
        AddItem(kSeparator, "", kInformation);
        addFields(format);
    }
    else if (QXRecordObj::IsRecordObject(fHandle))
    {
        const QXRecordObj record(fHandle);
        AddItem("Record Name", record.GetRecordName(), kInformation);
        AddItem("Localized Name", record.GetRecordLocalizedName(), kInformation);
        AddItem("Is Parametric", yesNo(record.IsParametric()), kInformation);
        AddItem(kSeparator, "", kInformation);
        addFields(record);
    }
    else if (QXParametricObj::IsParametricObject(fHandle))
    {
        const QXParametricObj object(fHandle);
        AddItem("Universal Name", object.GetParametricName(), kInformation);
        AddItem("Has Path Group", object.GetObjectPath() != nullptr ? "Yes" : "No", kInformation);
        AddItem("Has Profile Group", object.GetObjectProfileGroup() != nullptr ? "Yes" : "No", kInformation);
        TXString id;
        id.Format("%d", object.GetInternalID());
        AddItem("TInternalID", id, kInformation);
        AddItem("Transform Matrix:", "", kInformation);
        // Row i gets marker -10 - i: i = 0 gives -10 (u.x), i = 11 gives -21 (pos.z), which is
        // kLastMatrixNumber.
        for (int i = 0; i < 12; ++i)
            AddItem(kMatrixRows[i], ValueOf(kFirstMatrixNumber - i), kFirstMatrixNumber - i);
        AddItem(kSeparator, "", kInformation);
        addFields(object);
    }
    else if (QXFC::SDK().HasDataTag(fHandle) != 0)
    {
        // A data-tag object gets only this one informational row, so nothing in it can be edited.
        const uint32_t tag = QXFC::SDK().GetDataTag(fHandle);
        // A byte that is no printable character shows as a dot.
        const auto shown = [tag](int byte)
        {
            // Byte 0 is the lowest eight bits, so the tag's low byte prints first.
            const auto c = static_cast<unsigned char>(tag >> (8 * byte));
            // Printable ASCII is 0x20 through 0x7E; a byte such as 0x0A shows as '.'.
            return c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
        };
        TXString value;
        value.Format("'%c%c%c%c'", shown(0), shown(1), shown(2), shown(3));
        AddItem("Data Tag", value, kInformation);
    }
}

void CNodeDataDlg::DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args)
{
    // Events from any other control are ignored.
    if (id == kResetID)
        OnResetButton();
    else if (id == kListID)
        OnListControl(args);
}

void CNodeDataDlg::OnResetButton()
{
    QXFC::SDK().ResetObject(fHandle);
    // Set before closing so the caller can ask WasReset once the dialog has returned.
    fWasReset = true;
    SetDialogClose(true);
}

void CNodeDataDlg::OnListControl(QXFC::QXUI::QXDialogEventArgs& args)
{
    uint32_t row = 0, column = 0;
    // Only row-edit events go on; the call fills in the row and column.
    if (args.GetListBrowserEvent(row, column) != kEditRowEvent) return;
    // Marker, field name and current text are taken from the row before the edit box opens.
    const int32_t marker = fList.GetRowMarker(row);
    const TXString field = fList.GetItem(row, 0).GetItemText();
    const TXString value = fList.GetItem(row, 1).GetItemText();
    QXFC::QXUI::CStandardEditTextBoxDlg edit("Edit Value", field, value, "OK", "Cancel");
    // Any result other than 1 returns without touching the object or the row.
    if (edit.RunDialogLayout("NodeDataList") != 1) return;
    const TXString text = edit.GetValue();
    const EApplied applied = Apply(marker, text);
    // A non-editable row returns at once, so its shown text stays as it was.
    if (applied == EApplied::kNotEditable)
    {
        AlertCritical("Cannot edit the value.", "");
        return;
    }
    // A refused value alerts but falls through to the refresh below, so the row goes back to the
    // object's value.
    if (applied == EApplied::kRefused)
    {
        TXString advice;
        advice.Format("The field \"%s\" cannot hold \"%s\".", field.GetCharPtr(), text.GetCharPtr());
        AlertCritical("Cannot edit the value.",
                      QXFC::QXUI::CAlertText::CutAtWord(advice, QXFC::QXUI::kAlertTextCharacters));
    }
    // The row shows what the object holds, whatever was typed.
    fList.GetItem(row, 1).SetItemText(ValueOf(marker));
}

CNodeDataDlg::EApplied CNodeDataDlg::Apply(int32_t marker, const TXString& text)
{
    // Maps the outcome of a field write to applied or refused.
    const auto result = [](bool written) { return written ? EApplied::kApplied : EApplied::kRefused; };
    if (QXRecordFormatObj::IsRecordFormatObject(fHandle))
    {
        QXRecordFormatObj format(fHandle);
        if (marker == kFormatVisibility)
        {
            // Only "true" or "1", in any case, makes the format visible; any other text, "yes"
            // included, hides it, and the edit still counts as applied.
            format.SetFormatVisibility(text.CompareNoCase("true") == 0 || text.CompareNoCase("1") == 0);
            return EApplied::kApplied;
        }
        // Visibility is tested before InRange because its marker, -2, is negative and would be
        // refused there.
        if (!InRange(format, marker)) return EApplied::kNotEditable;
        return result(SetField(format, marker, text));
    }
    if (QXRecordObj::IsRecordObject(fHandle))
    {
        QXRecordObj record(fHandle);
        if (!InRange(record, marker)) return EApplied::kNotEditable;
        return result(SetField(record, marker, text));
    }
    // A data-tag object or any other kind has no editable row.
    if (!QXParametricObj::IsParametricObject(fHandle)) return EApplied::kNotEditable;
    QXParametricObj object(fHandle);
    // Fields are tried first; only a negative marker falls through to the matrix rows.
    if (InRange(object, marker)) return result(SetField(object, marker, text));
    // Only -10 through -21 pass; for example -1 (information) is above -10 and -22 is below -21.
    if (marker > kFirstMatrixNumber || marker < kLastMatrixNumber) return EApplied::kNotEditable;
    // A text that is no finite number leaves the transform as it is.
    double number = 0;
    if (!ParseNumber(text, number)) return EApplied::kRefused;
    QXTransformMatrix matrix;
    // The transform is read fresh so the other eleven numbers stay as the object holds them.
    object.GetObjectToWorldTransform(matrix);
    double numbers[12];
    Numbers(matrix, numbers);
    // For example marker -13 gives index 3, which is v.x and goes back through
    // SetVVector(numbers[3], ...).
    numbers[kFirstMatrixNumber - marker] = number;
    matrix.SetUVector(numbers[0], numbers[1], numbers[2]);
    matrix.SetVVector(numbers[3], numbers[4], numbers[5]);
    matrix.SetWVector(numbers[6], numbers[7], numbers[8]);
    matrix.SetOffset(numbers[9], numbers[10], numbers[11]);
    // The whole matrix is written back, with only the one number changed.
    object.SetObjectMatrix(matrix);
    return EApplied::kApplied;
}

// An information row, a data-tag object or an unmatched marker gives an empty text.
TXString CNodeDataDlg::ValueOf(int32_t marker) const
{
    TXString value;
    if (QXRecordFormatObj::IsRecordFormatObject(fHandle))
    {
        const QXRecordFormatObj format(fHandle);
        // Answered before InRange, as in Apply, because the visibility marker is negative.
        if (marker == kFormatVisibility) return format.GetFormatVisibility() ? "True" : "False";
        if (InRange(format, marker)) value = format.GetParamValue(static_cast<uint32_t>(marker));
    }
    else if (QXRecordObj::IsRecordObject(fHandle))
    {
        const QXRecordObj record(fHandle);
        if (InRange(record, marker)) value = record.GetParamValue(static_cast<uint32_t>(marker));
    }
    else if (QXParametricObj::IsParametricObject(fHandle))
    {
        const QXParametricObj object(fHandle);
        if (InRange(object, marker))
            value = object.GetParamValue(static_cast<uint32_t>(marker));
        else if (marker <= kFirstMatrixNumber && marker >= kLastMatrixNumber)
        {
            QXTransformMatrix matrix;
            object.GetObjectToWorldTransform(matrix);
            double numbers[12];
            Numbers(matrix, numbers);
            // "%f" gives six decimals, so 1 shows as "1.000000" and finer digits are rounded in
            // the row only.
            value.Format("%f", numbers[kFirstMatrixNumber - marker]);
        }
    }
    return value;
}
} // namespace DebugListView::UI
