// The hand-written wrappers the method table names.
#pragma once

// Each wrapper has the CPython varargs shape: self plus a tuple of positional arguments, returning
// a new Python object.
PyObject* kx_CallDynKXFunction(PyObject* self, PyObject* args);
PyObject* kx_GetKXVar(PyObject* self, PyObject* args);
PyObject* kx_SetKXVar(PyObject* self, PyObject* args);
PyObject* kx_Concat(PyObject* self, PyObject* args);
PyObject* kx_Poly(PyObject* self, PyObject* args);
PyObject* kx_Poly3D(PyObject* self, PyObject* args);
PyObject* kx_GetPt(PyObject* self, PyObject* args);
PyObject* kx_GetPtL(PyObject* self, PyObject* args);
PyObject* kx_GetPt3D(PyObject* self, PyObject* args);
// TrackObject and TrackObjectN share that signature, as do the GetPt, GetPtL and GetPt3D trio.
PyObject* kx_TrackObject(PyObject* self, PyObject* args);
PyObject* kx_TrackObjectN(PyObject* self, PyObject* args);
PyObject* kx_RunTempTool(PyObject* self, PyObject* args);
