/*
 * Generates the C++ text for one wrapper parameter or return value from line templates. Each
 * exporter keeps the parameter's index, its SItemParam, its reference kind and a variable name of
 * the form param_N, and Lines fills the placeholders {V}, {I}, {S} and {C} before writing the text
 * line by line. CPyExportRow takes its templates from kRows by kind, while the array,
 * string-handle and point exporters write their own. DefineParameter's lines come before the call,
 * ProcessVarParamAfterCall builds {V}_py_out after it, and ExportReturn turns funcRetValue into
 * pyReturnValue.
 */
#include "CPyExportBase.h"

#include "Framework/Tools/ScriptLiterals.h"

#include <array>

namespace KXFR::Data
{
namespace
{
namespace PyTemplates
{
// One kind's lines: declared for an output, declared and read for an input,
// after the call, the result's C++ type and its conversion.
struct SRow
{
    // A declaration with a zero or empty start and no read from args.
    const char* defineOutput;
    // Reads args at argIndex and advances it, passing {S}; the ColorRef row advances argIndex
    // after its call instead.
    const char* defineInput;
    // Builds {V}_py_out; the char row leaves this empty, so Lines writes nothing for it.
    const char* afterCall;
    // Given back as text by GetReturnType.
    const char* returnType;
    // The Boolean row adds a reference to the returned Py_True or Py_False.
    const char* exportReturn;
};

// Shared double templates: the scaled row multiplies the read value by WorldCoordsPerDrawingUnit
// and divides the result by it, while the angle row adds only a comment line.
#define PY_REAL_OUT "\tdouble\t\t{V}\t\t= 0;"
#define PY_REAL_IN "\tdouble\t\t{V}\t\t= kx_py_AsDouble( args, argIndex++, {S} );"
#define PY_REAL_AFTER "\tPyObject*\t{V}_py_out\t= PyFloat_FromDouble( {V} );"
#define PY_REAL_RETURN "\tPyObject*\tpyReturnValue = PyFloat_FromDouble( funcRetValue );"
#define PY_LONG_RETURN_OF_STR "\tPyObject*\tpyReturnValue = PyLong_FromLong( (long) arrRetStr );"

// In the order of EPyRowKind.
constexpr SRow kRows[] = {
    {"\tBoolean\t\t{V}\t\t= false;", "\tBoolean\t\t{V}\t\t= kx_py_AsBool( args, argIndex++, {S} );",
     "\tPy_INCREF( {V} ? Py_True : Py_False );\n\tPyObject*\t{V}_py_out\t= ({V} ? Py_True : Py_False);",
     "Boolean",
     "\tPyObject*\tpyReturnValue = funcRetValue ? Py_True : Py_False;\n\tPy_INCREF( pyReturnValue );"},
    {"\tshort\t\t{V}\t\t= 0;", "\tshort\t\t{V}\t\t= kx_py_AsShort( args, argIndex++, {S} );",
     "\tPyObject*\t{V}_py_out\t= PyLong_FromLong({V});", "short",
     "\tPyObject*\tpyReturnValue = PyLong_FromLong( funcRetValue );"},
    {"\tBlankHandle\t{V}\t\t= NULL;", "\tBlankHandle\t{V}\t\t= kx_py_AsHandle( args, argIndex++, {S} );",
     "\tPyObject*\t{V}_py_out\t= kx_py_FromHandle( {V} );", "BlankHandle",
     "\tPyObject*\tpyReturnValue = kx_py_FromHandle( funcRetValue );"},
    {"\tlong\t{V}\t\t= 0;", "\tlong\t{V}\t\t= kx_py_AsLong( args, argIndex++, {S} );",
     "\tPyObject*\t{V}_py_out\t= PyLong_FromLong( {V} );", "int",
     "\tPyObject*\tpyReturnValue = PyLong_FromLong( funcRetValue );"},
    {PY_REAL_OUT, PY_REAL_IN, PY_REAL_AFTER, "double", PY_REAL_RETURN},
    {PY_REAL_OUT, PY_REAL_IN "\n\t{V}\t\t*= tdPort->tdDimFormat.WorldCoordsPerDrawingUnit();", PY_REAL_AFTER,
     "double", "\tfuncRetValue /= tdPort->tdDimFormat.WorldCoordsPerDrawingUnit();\n" PY_REAL_RETURN},
    {PY_REAL_OUT, PY_REAL_IN "\n\t// Translate the parameter {V} as angle", PY_REAL_AFTER, "double",
     "\t// Translate the result value as angle\n" PY_REAL_RETURN},
    {"\tchar\t{V};", "\tchar\t{V};\n\tkx_py_AsChar( {V}, args, argIndex++, {S} ); ", "", "char",
     "\tPyObject*\tpyReturnValue = kx_py_FromString( TXString( funcRetValue, 1 ) );"},
    {"\tTXString\t{V};", "\tTXString\t{V};\n\tkx_py_AsString( {V}, args, argIndex++, {S} );",
     "\tPyObject*\t{V}_py_out\t= kx_py_FromString( {V} );", "TXString",
     "\tPyObject*\tpyReturnValue = kx_py_FromString( funcRetValue );"},
    {"\tPStr255\t\t{V};", "\tPStr255\t\t{V};\n\tkx_py_AsPStr255( {V}, args, argIndex++, {S} ); ",
     "\tPyObject*\t{V}_py_out\t= kx_py_FromString( {V} );", "PStr255",
     "\tPyObject*\tpyReturnValue = kx_py_FromString( funcRetValue.operator ConstHXStringPtr() );"},
    {"\tStyle\t{V}\t\t= 0;",
     "\tStyle\t{V}\t\t= DemoteTo<Style>( kMorlund, kx_py_AsLong( args, argIndex++, {S} ) );",
     "\tPyObject*\t{V}_py_out\t= PyLong_FromLong( (long) {V} );", "Style", PY_LONG_RETURN_OF_STR},
    {"\tColorRef\t{V}\t= 0;",
     "\tColorRef\t{V}\t= 0;\n\tkx_py_AsColorRef( {V}, args, argIndex, {S} ); argIndex++;",
     "\tPyObject*\t{V}_py_out\t= PyLong_FromLong( (long) {V} );", "ColorRef", PY_LONG_RETURN_OF_STR},
};
// Adding an EPyRowKind after ColorRef without a row here fails to compile, and the rows must keep
// the enum's order because fKind indexes them directly.
static_assert(std::size(kRows) == static_cast<std::size_t>(EPyRowKind::ColorRef) + 1);
#undef PY_REAL_OUT
#undef PY_REAL_IN
#undef PY_REAL_AFTER
#undef PY_REAL_RETURN
#undef PY_LONG_RETURN_OF_STR

// The seven lines that start an array as an empty one-dimensional string array.
constexpr const char* kArrayStart = "\t\t{V}_vs.offset\t\t= 0;\n"
                                    "\t\t{V}_vs.ad.startRow\t= 1;\n"
                                    "\t\t{V}_vs.ad.endRow\t= 0;\n"
                                    "\t\t{V}_vs.ad.startCol\t= 0;\n"
                                    "\t\t{V}_vs.ad.endCol\t= 0;\n"
                                    "\t\t{V}_vs.ad.mode\t\t= stringMode;\n"
                                    "\t\t{V}_vs.ad.twodim\t= 0;";
} // namespace PyTemplates
} // namespace

// Variable names are one-based while fIndex is not: index 0 gives param_1.
CPyExportBase::CPyExportBase(int32_t index, const SItemParam& param, EParamRefType refType)
    : fIndex(index), fParam(param), fRefType(refType)
{
    fVariable.Format("param_%d", static_cast<int>(index + 1));
}

// A null or empty pattern writes nothing, which is how a row leaves one of its templates out.
void CPyExportBase::Lines(CStdFileWrapper& file, const char* pattern) const
{
    if (pattern == nullptr || *pattern == 0) return;
    // The script name inside a literal and inside a comment, where a break would end it.
    const TXString literal = QXFC::Tools::CLiteral(fParam.fName.GetCharPtr()).c_str();
    // The comment copy gets spaces for CR and LF, because a line break would end a // comment in
    // the generated code.
    TXString comment(fParam.fName);
    comment.Replace("\r", ' ');
    comment.Replace("\n", ' ');
    TXString text(pattern);
    text.Replace("{V}", fVariable.GetCharPtr());
    // {I} is the zero-based index, so the parameter with index 2 shows 2 here but is named
    // param_3.
    text.Replace("{I}", (TXString() << fIndex).GetCharPtr());
    // The names come last: what they hold is never read as a placeholder.
    text.Replace("{S}", "\x01");
    text.Replace("{C}", "\x02");
    text.Replace("\x01", literal.GetCharPtr());
    text.Replace("\x02", comment.GetCharPtr());
    // Each \n-separated piece becomes one written line; a trailing break writes a final empty
    // line.
    for (int32_t start = 0;;)
    {
        const int32_t end = text.Find('\n', start);
        file.WriteStringLine(
            text.Mid(static_cast<uint32_t>(start), (end < 0 ? text.GetLength() : static_cast<uint32_t>(end)) -
                                                       static_cast<uint32_t>(start)));
        if (end < 0) break;
        start = end + 1;
    }
}

CPyExportRow::CPyExportRow(EPyRowKind kind, int32_t index, const SItemParam& param, EParamRefType refType)
    : CPyExportBase(index, param, refType), fKind(kind)
{
}

void CPyExportRow::DefineParameter(bool outputOnly, CStdFileWrapper& file)
{
    const auto& row = PyTemplates::kRows[static_cast<std::size_t>(fKind)];
    // Output-only parameters get just the declaration template; others also read their argument.
    Lines(file, outputOnly ? row.defineOutput : row.defineInput);
}

void CPyExportRow::ProcessVarParamAfterCall(CStdFileWrapper& file)
{
    Lines(file, PyTemplates::kRows[static_cast<std::size_t>(fKind)].afterCall);
}

TXString CPyExportRow::GetReturnType()
{
    return PyTemplates::kRows[static_cast<std::size_t>(fKind)].returnType;
}

void CPyExportRow::ExportReturn(CStdFileWrapper& file)
{
    Lines(file, PyTemplates::kRows[static_cast<std::size_t>(fKind)].exportReturn);
}

// An input array first takes its tuple item from args, and both kinds then declare a pile, an
// array descriptor and a pointer to it. An output-only array is only started empty. An input array
// is checked for NULL and for being a tuple, with a runtime error reported in either case, and is
// otherwise filled from the tuple.
void CPyExport_Array::DefineParameter(bool outputOnly, CStdFileWrapper& file)
{
    if (!outputOnly) Lines(file, "\tPyObject*\t{V}_py\t= PyTuple_GetItem( args, argIndex++ );\t// {C}");
    Lines(file, "\tTPile\t\t{V}_Pile;\n"
                "\tKXParamEntryArrayDef\t{V}_vs;\n"
                "\tKXParamEntryArrayDef* {V}\t\t= & {V}_vs;\t\t// {C}\n"
                "\t{V}_vs.values\t\t= & {V}_Pile;");
    if (outputOnly)
    {
        // kArrayStart marks the array empty with startRow 1 above endRow 0; each pushed item
        // raises endRow, so three items leave rows 1 to 3.
        Lines(file, PyTemplates::kArrayStart);
        return;
    }
    Lines(file, "\tif ( {V}_py == NULL )\tkx_py_ReportRuntimeError( eKXPYRuntimeError_ExpectedParameter, "
                "{I}, {S} );\n"
                "\telse if ( ! PyTuple_Check( {V}_py) )\tkx_py_ReportRuntimeError( "
                "eKXPYRuntimeError_InvalidParameterType, {I}, {S} );\n"
                "\telse {");
    Lines(file, PyTemplates::kArrayStart);
    // The first element fixes the mode, string or integer, and later elements of the other kind
    // are skipped. Strings go in as 256-byte Str255 entries, and integers are demoted to short.
    Lines(file, "\t\tfor(Py_ssize_t i=0, cnt=PyTuple_Size({V}_py); i<cnt; i++) {\n"
                "\t\t\tPyObject*\titem\t= PyTuple_GetItem( {V}_py, i );\n"
                "\t\t\tif ( PyUnicode_Check( item ) && ( i== 0 || {V}_vs.ad.mode == stringMode) ) {\n"
                "\t\t\t\tTXString\tparamStr\t= kx_py_AsString( item );\n"
                "\t\t\t\tStr255\t\tparamPStr;\n"
                "\t\t\t\tparamStr.CopyInto( paramPStr );\n"
                "\t\t\t\t{V}_Pile.PushEntry( &paramPStr, 256 );\n"
                "\t\t\t\t{V}_vs.ad.endRow++;\n"
                "\t\t\t\t{V}_vs.ad.mode = stringMode;\n"
                "\t\t\t}\n"
                "\t\t\telse if ( PyLong_Check( item ) && ( i== 0 || {V}_vs.ad.mode == intMode) ) {\n"
                "\t\t\t\tshort paramValue = DemoteTo<short>( kMorlund, PyLong_AsLong( item ) );\n"
                "\t\t\t\t{V}_Pile.PushEntry( & paramValue );\n"
                "\t\t\t\t{V}_vs.ad.endRow++;\n"
                "\t\t\t\t{V}_vs.ad.mode = intMode;\n"
                "\t\t\t}\n"
                "\t\t}\n"
                "\t}");
}

// Builds a tuple of count = endRow - startRow + 1 strings, read at offset + i*256 to match the
// 256-byte entries. An array not in string mode or with no rows yields None, which gets an extra
// reference because it is handed out as a new one.
void CPyExport_Array::ProcessVarParamAfterCall(CStdFileWrapper& file)
{
    Lines(
        file,
        "\tPyObject*\t{V}_py_out;\n"
        "\tif ( {V}_vs.ad.mode == stringMode && {V}_vs.values && {V}_vs.ad.startRow <= {V}_vs.ad.endRow ) {\n"
        "\t\tint count = ( {V}_vs.ad.endRow - {V}_vs.ad.startRow ) + 1;\n"
        "\t\t{V}_py_out\t= PyTuple_New( count );\n"
        "\t\tfor(short i=0; i<count; i++) {\n"
        "\t\t\tStr255\tstr;\n"
        "\t\t\t{V}_vs.values->GetString( {V}_vs.offset + i * 256, str );\n"
        "\t\n"
        "\t\t\tPyTuple_SetItem( {V}_py_out, i, kx_py_FromString( TXString( str ) ) );\n"
        "\t\t}\n"
        "\t}\n"
        "\telse {\n"
        "\t\tPy_INCREF(Py_None);\n"
        "\t\t{V}_py_out\t= Py_None;\n"
        "\t}");
}

// The string's text always goes into the dynarray descriptor, empty for an output-only parameter.
// Only a kParamInput reference gets the plain char-dynarray mode; output and in-out references get
// the var mode.
void CPyExport_StringHandle::DefineParameter(bool outputOnly, CStdFileWrapper& file)
{
    Lines(file, "\tDynarrayDesc\t{V}_sourceDAD;\n"
                "\tKXParamEntry\t{V}_vs;\n"
                "\tKXParamEntry*\t{V}\t\t= & {V}_vs;\n"
                "\tTXString\t{V}_str;");
    if (!outputOnly) Lines(file, "\tkx_py_AsString( {V}_str, args, argIndex++, {S} ); ");
    Lines(file, "\t{V}_sourceDAD.PutText( {V}_str, {V}_str.GetLength() );");
    Lines(file, fRefType == kParamInput ? "\t{V}_vs.mode = eCharDynarrayMode;"
                                        : "\t{V}_vs.mode = eCharDynarrayVarMode;");
    Lines(file, "\t{V}_vs.dad  = & {V}_sourceDAD;");
}

// Reads the text back from the descriptor together with its size, so the value after the call is
// what is returned.
void CPyExport_StringHandle::ProcessVarParamAfterCall(CStdFileWrapper& file)
{
    Lines(file,
          "\tPyObject*\t{V}_py_out\t= kx_py_FromString( TXString( (const char*) {V}_sourceDAD.TextPtr(), "
          "(size_t) {V}_sourceDAD.TextSize() ) );");
}

// The handle's size is asked for first; a null handle or a zero size gives an empty string.
void CPyExport_StringHandle::ExportReturn(CStdFileWrapper& file)
{
    Lines(file, "\tsize_t\tfuncRetValueSize = 0;\n"
                "\tgSDK->HXGetHandleSize( (HXHandle) funcRetValue, funcRetValueSize );\n"
                "\tPyObject*\tpyReturnValue = kx_py_FromString( funcRetValue && funcRetValueSize > 0 ? "
                "TXString( (const char*) *funcRetValue, funcRetValueSize ) : \"\" );");
}

// translate turns on the conversion into engine coordinates and translation is the flag passed to
// it. A dimensions value of 3 chooses WorldPt3, and any other value gives a two-dimensional
// WorldPt.
CPyExport_Point::CPyExport_Point(int32_t index, const SItemParam& param, EParamRefType refType,
                                 bool translate, bool translation, int dimensions)
    : CPyExportBase(index, param, refType), fTranslate(translate), fTranslation(translation),
      fDimensions(dimensions)
{
}

void CPyExport_Point::DefineParameter(bool outputOnly, CStdFileWrapper& file)
{
    const bool three = fDimensions == 3;
    Lines(file, three ? "\tWorldPt3\t{V};" : "\tWorldPt\t\t{V};");
    if (!outputOnly)
        Lines(file, three ? "\tkx_py_AsPoint3D( {V}, args, argIndex, {S} ); argIndex++;"
                          : "\tkx_py_AsPoint( {V}, args, argIndex, {S} ); argIndex++;");
    // The translation into engine coordinates comes after the read, with translation passed as its
    // flag.
    if (fTranslate)
        Lines(file, fTranslation ? "\tkx_py_Point_TranslateToQX( {V}, true );"
                                 : "\tkx_py_Point_TranslateToQX( {V}, false );");
}

void CPyExport_Point::ProcessVarParamAfterCall(CStdFileWrapper& file)
{
    const bool three = fDimensions == 3;
    // The value is translated back only when both flags are set, and only then is it packed into a
    // tuple of two or three floats.
    if (fTranslate && fTranslation)
        Lines(file, three ? "\tkx_py_Point_TranslateFromQX( {V} , true );"
                          : "\tkx_py_Point_TranslateFromQX( {V}, true );");
    Lines(file,
          three ? "\tPyObject*\t{V}_py_out = PyTuple_New(3);" : "\tPyObject*\t{V}_py_out = PyTuple_New(2);");
    Lines(file, "\tPyTuple_SetItem( {V}_py_out, 0, PyFloat_FromDouble( {V}.x ) );\n"
                "\tPyTuple_SetItem( {V}_py_out, 1, PyFloat_FromDouble( {V}.y ) );");
    if (three) Lines(file, "\tPyTuple_SetItem( {V}_py_out, 2, PyFloat_FromDouble( {V}.z ) );");
}

void CPyExport_Point::ExportReturn(CStdFileWrapper& file)
{
    const bool three = fDimensions == 3;
    // The result follows the same rule as an after-call value: it is translated back only with
    // both flags, then packed as x, y and, for three dimensions, z.
    if (fTranslate && fTranslation) Lines(file, "\tkx_py_Point_TranslateFromQX( funcRetValue, true );");
    Lines(file, three ? "\tPyObject* pyReturnValue = PyTuple_New(3);"
                      : "\tPyObject* pyReturnValue = PyTuple_New(2);");
    Lines(file, "\tPyTuple_SetItem( pyReturnValue, 0, PyFloat_FromDouble( funcRetValue.x ) );\n"
                "\tPyTuple_SetItem( pyReturnValue, 1, PyFloat_FromDouble( funcRetValue.y ) );");
    if (three) Lines(file, "\tPyTuple_SetItem( pyReturnValue, 2, PyFloat_FromDouble( funcRetValue.z ) );");
}
} // namespace KXFR::Data
