// The engine's conversions between Python objects and its own values, and the
// names of the wrappers' context.
#pragma once

#include "StdHeaders.h"

using HXHandle = char**;
using ConstHXStringPtr = const unsigned char*;

// A Pascal string of up to 255 characters.
class PStr255
{
public:
    PStr255();
    // Besides this conversion from PString, the class converts implicitly to both a const and a
    // mutable unsigned char pointer, so one PStr255 can be passed to engine calls that only read a
    // string and to calls that fill one in.
    PStr255(const PString& text);
    operator ConstHXStringPtr() const;
    operator unsigned char*();
};

// The reporting routine below pairs each error with an int position and a parameter name, the same
// position-and-name pair every indexed kx_py_As routine takes.
enum EKXPYRuntimeError
{
    eKXPYRuntimeError_ExpectedParameter,
    eKXPYRuntimeError_InvalidParameterType,
};
void kx_py_ReportRuntimeError(EKXPYRuntimeError error, int index, const char* name);

// The scalar readers return their value, while the char, string, colour and point readers further
// down fill a caller-supplied reference instead.
Boolean kx_py_AsBool(PyObject* args, Py_ssize_t index, const char* name);
short kx_py_AsShort(PyObject* args, Py_ssize_t index, const char* name);
long kx_py_AsLong(PyObject* args, Py_ssize_t index, const char* name);
double kx_py_AsDouble(PyObject* args, Py_ssize_t index, const char* name);
BlankHandle kx_py_AsHandle(PyObject* args, Py_ssize_t index, const char* name);
// This overload reads a lone object rather than an entry of an argument tuple; kx_py_IsHandle
// tests the same kind of single object.
BlankHandle kx_py_AsHandle(PyObject* object);
bool kx_py_IsHandle(PyObject* object);
void kx_py_AsChar(char& value, PyObject* args, Py_ssize_t index, const char* name);
void kx_py_AsString(TXString& value, PyObject* args, Py_ssize_t index, const char* name);
TXString kx_py_AsString(PyObject* object);
void kx_py_AsPStr255(PStr255& value, PyObject* args, Py_ssize_t index, const char* name);
void kx_py_AsColorRef(ColorRef& value, PyObject* args, Py_ssize_t index, const char* name);
void kx_py_AsPoint(WorldPt& value, PyObject* args, Py_ssize_t index, const char* name);
void kx_py_AsPoint3D(WorldPt3& value, PyObject* args, Py_ssize_t index, const char* name);
// Each point overload changes its argument in place and returns nothing, with 2D and 3D forms for
// both directions.
void kx_py_Point_TranslateToQX(WorldPt& point, bool translation);
void kx_py_Point_TranslateToQX(WorldPt3& point, bool translation);
void kx_py_Point_TranslateFromQX(WorldPt& point, bool translation);
void kx_py_Point_TranslateFromQX(WorldPt3& point, bool translation);
// The From routines go the other way, building a Python object from an engine value; there are two
// string forms, one for TXString and one for PStr255.
PyObject* kx_py_FromHandle(BlankHandle handle);
PyObject* kx_py_FromString(const TXString& text);
PyObject* kx_py_FromString(const PStr255& text);

// The wrappers' context.
template <class To, class From> To DemoteTo(int origin, From value);
extern int kMorlund;
extern long arrRetStr;
struct TDimFormat
{
    double WorldCoordsPerDrawingUnit() const;
};
// A drawing unit's scale is reached through the chain tdPort, then its tdDimFormat, then
// WorldCoordsPerDrawingUnit.
struct TDrawPort
{
    TDimFormat tdDimFormat;
};
extern TDrawPort* tdPort;
struct TEngineSDK
{
    // The size comes back through the reference parameter, not as a return value.
    void HXGetHandleSize(HXHandle handle, size_t& size);
};
extern TEngineSDK* gSDK;
void GetDialogAlrt(const TXString& message);

// The criteria routines' inquiry parser.
class CPythonInquiryParserResultCallback
{
public:
    PyObject* GetResult();
};
// The arguments are forwarding references, so the parser gets them with their value category
// intact beside the short id.
template <class... Arguments> void InquiryParser(short id, Arguments&&... arguments);

// The hand-written special routines of the test databases.
PyObject* kx_py_SPECIALCASE(short id, PyObject* self, PyObject* args);
// It has the same short-id, self and args shape as kx_py_SPECIALCASE.
PyObject* kx_py_MessageSpecial(short id, PyObject* self, PyObject* args);
