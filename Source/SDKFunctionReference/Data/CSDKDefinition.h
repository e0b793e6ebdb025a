// The in-memory picture of one component-interface header: its interface
// classes, their pure virtual functions, and one table of every type spelled in
// them. The header analyser fills it; the class dialog and the exporters read it.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>
#include <vector>

namespace SDKFR::Data
{
// How a parameter or result passes.
enum EPassMode : uint32_t
{
    kPassByValue = 0,
    kPassByReference = 1,
    kPassByPointer = 2,
};

// One distinct type as spelled in the header.
struct SSDKTypeDef
{
    TXString fName; // the type word, without qualifiers and without the last "*" or "&"
    bool fIsConst = false;
    bool fIsUnsigned = false;
    uint32_t fPassMode = kPassByValue;

    // "const unsigned long*".
    TXString ToString() const;
    // As ToString, the host's documented value types written as links to their wiki pages.
    TXString ToWikiLink() const;
    // Names compare without case.
    bool operator==(const SSDKTypeDef& other) const;
};

inline constexpr uint32_t kNoType = 0xFFFFFFFFu;

struct SSDKParameterDef
{
    uint32_t fTypeID = kNoType;
    TXString fName;         // empty when the header gives none
    TXString fDefaultValue; // the text after "=", a cast default as one text
    uint32_t fArraySize = 0;
};

struct SSDKFunctionDef
{
    TXString fName;
    uint32_t fReturnTypeID = 0;
    std::vector<SSDKParameterDef> fParameters;
};

struct SSDKClassDef
{
    std::vector<TXString> fNamespacePath; // outermost first
    TXString fName;
    TXString fBaseClass;
    std::vector<SSDKFunctionDef> fFunctions;
};

class CSDKDefinition
{
public:
    // The type table starts with "void" alone, as id 0.
    CSDKDefinition();
    virtual ~CSDKDefinition() = default;
    CSDKDefinition(const CSDKDefinition&) = default;
    CSDKDefinition& operator=(const CSDKDefinition&) = default;

    // The id of a spelled type ("const unsigned long*"), added when new.
    uint32_t GetTypeID(const TXString& typeText);
    // An id obtained from this definition.
    const SSDKTypeDef& GetType(uint32_t id) const { return fTypes[id]; }
    uint32_t GetTypesCount() const { return static_cast<uint32_t>(fTypes.size()); }
    uint32_t GetFirstType() const { return 0; }
    // Steps to the next id; false past the last.
    bool GetNextType(uint32_t& id) const;

    void AddClass(const SSDKClassDef& classDef) { fClasses.push_back(classDef); }
    uint32_t GetClassesCount() const { return static_cast<uint32_t>(fClasses.size()); }
    const SSDKClassDef& GetClass(uint32_t index) const { return fClasses[index]; }

    // Parses a spelled type without interning it.
    static SSDKTypeDef ParseType(const TXString& typeText);

private:
    std::vector<SSDKTypeDef> fTypes;
    std::vector<SSDKClassDef> fClasses;
};
} // namespace SDKFR::Data
