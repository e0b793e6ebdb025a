// Writes the C# proxy of one interface class: one method per interface
// function, each forwarding its call by function index to the .NET side's
// dispatcher, with reference parameters boxed and written back. Beside the C#
// file it creates the three companion files of the proxy's C++ side.
#pragma once

#include "SDKFunctionReference/Data/CSDKDefinition.h"

#include "Framework/Base/TXString.h"
#include "Framework/Tools/OutputSet.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <vector>

namespace SDKFR::DotNetExporter
{
class CExporter
{
public:
    CExporter(const Data::CSDKDefinition& definition, const Data::SSDKClassDef& classDef);
    virtual ~CExporter() = default;
    CExporter(const CExporter&) = delete;
    CExporter& operator=(const CExporter&) = delete;

    // Writes the C# file `file` and, in its folder, B + "Proxy_Def.cpp",
    // B + "Proxy.cpp" and B + "Proxy.h" (B: its name without extension). False
    // when a file could not be had or written: `failedFile` names it and the
    // cause, and none of the four is replaced. A header name too long for a
    // C# name is refused so, before anything is written. `unfinished` (when
    // given) takes what a commit stopped midway replaced and left waiting
    // (COutputSet::Unfinished): some of the four were replaced then. `settled`
    // (when given) takes what the commit settled in the folder first
    // (COutputSet::Settled): an interrupted set finished, or one that could not
    // be, over which nothing was written.
    bool Export(Quadrix::Filing::IFileIdentifier* file, TXString& failedFile,
                QXFC::Tools::SSettledWrites* unfinished = nullptr,
                QXFC::Tools::SSettledWrites* settled = nullptr);

    // The C# file's lines. A name made for the C# longer than C# takes is
    // described in `problem` (the first such name; left as it is when there is none).
    std::vector<TXString> BuildCSLines(TXString* problem = nullptr) const;
    // The lines of the "Proxy.h" and "Proxy.cpp" companions.
    static std::vector<TXString> BuildCompanionLines();

    static TXString BuildCSType(const Data::SSDKTypeDef& type);
    // "ref " for a reference or pointer that is not const, the C# type, the name.
    // A parameter the header declares as an array (`arraySize` elements) takes
    // an array of the C# type, never by "ref".
    static TXString BuildCSParameter(const Data::SSDKTypeDef& type, const TXString& name,
                                     uint32_t arraySize = 0);
    // A C# identifier for a parameter name: the names C# reserves are escaped
    // with "@", an empty one is numbered ("Undefined0", ...), other characters
    // become "_".
    static TXString BuildCSName(const TXString& name);
    static TXString BuildCPPTypeName(const Data::SSDKTypeDef& type);
    static TXString BuildCPPDefaultReturnValue(const Data::SSDKTypeDef& type);

    // Every type BuildCSType could not map, described once per process.
    static const std::vector<TXString>& GetUndefinedTypes();

private:
    const Data::CSDKDefinition& fDefinition;
    const Data::SSDKClassDef& fClass;
};
} // namespace SDKFR::DotNetExporter
