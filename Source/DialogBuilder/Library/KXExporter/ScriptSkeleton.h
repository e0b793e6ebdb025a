// A generated script file as rows. Each row is written when every fact it
// names holds, either as a line of the language's own or as a part the one
// script writer fills from the layout (the control IDs, the creation lines, the
// variables...). A language is its rows: where each section stands, its
// comments, keywords and call forms are data here, and the walk over the layout
// is written once.
#pragma once

#include <cstdint>
#include <span>

namespace DialogBuilder::Library::KXExporter
{
// What a row asks of the export before it is written; 0: always.
enum EScriptFact : uint32_t
{
    kNoControls = 1u << 0, // the layer holds no control to build
    kControls = 1u << 1,
    kTextLists = 1u << 2, // the texts come from string lists
    kTextsInScript = 1u << 3,
    kPlugInLists = 1u << 4,   // ... from a plug-in file's string lists
    kResourceLists = 1u << 5, // ... from legacy string resources
    kHelpList = 1u << 6,      // the help texts have a string list of their own
    kNoHelpList = 1u << 7,
    kAltStrings = 1u << 8, // the string lists are looked up at run time
    kFixedSize = 1u << 9,
    kResizable = 1u << 10,
    kHasFunctions = 1u << 11, // the layout carries functions of its own
    kHasPreCode = 1u << 12,   // ... and code run before the dialog is made
    kHasVariables = 1u << 13, // ... and variables set per platform
    kNoMacValue = 1u << 14,   // no variable has a value for the Mac
    kNoWinValue = 1u << 15,   // ... nor for Windows
    kHasLeftHelp = 1u << 16,  // the left control has a help line
    kEmbedsLayout = 1u << 17, // the layout's XML goes into the script
    kSumFromList = 1u << 18,  // a plug-in look-up sums from the list's number
    kSumFromIndex = 1u << 19, // ... from the index, the list's number last
};

// What a row writes. `text` is the row's line or the format the part fills.
enum class EScriptPart : uint8_t
{
    kLine,                   // the text itself
    kDialog,                 // the dialog's identifier into %s
    kStamp,                  // the text and the time of writing
    kAlignmentConstants,     // each alignment constant: padded name %s, value %d
    kButtonConstants,        // kOK and kCancel alike
    kTextListID,             // the text list's constant: padded name %s, ID %u
    kHelpListID,             // the help list's likewise
    kControlIDs,             // the control-ID constants
    kVariableTypes,          // each variable: name %s, type %s
    kWidthGroupDeclarations, // the width-group variables
    kTextsFunction,          // the function answering the texts by number
    kGetStrBody,             // the statements looking up a text
    kGetHelpStrBody,         // ... and a help text
    kTextListLine,           // (in a look-up) the text list %s, the highest control ID %u
    kHelpListLine,           // (in a look-up) the help list %s
    kAskedNumber,            // (in a look-up) the texts function's number, an expression of ndx, into %s
    kFunctions,              // the layout's functions
    kMacValues,              // each variable with a Mac value: name %s, value %s
    kWinValues,              // ... with a Windows value
    kPreCode,                // the layout's code run first
    kWidthGroupValues,       // the width groups set to their longest text
    kCreateLayout,           // the help box %s, then the resizable width %s and height %s
    kCreation,               // the creation of each control
    kFirstItem,              // the first control's ID into %s
    kRelations,              // the relations between the controls
    kAlignments,             // the alignments
    kBindings,               // the bindings
    kMaxID,                  // the highest control ID into %u
    kLeftHelp,               // the text and the left control's help line
    kLayoutXML,              // the text, then the layout's XML as comment lines
};

struct SScriptRow
{
    uint32_t when;
    EScriptPart part;
    const char* text;
};

struct SScriptSkeleton
{
    std::span<const SScriptRow> file;
    std::span<const SScriptRow> getStr;     // the look-up of a text by number
    std::span<const SScriptRow> getHelpStr; // ... of a help text
};

const SScriptSkeleton& KestrinSkeleton();
const SScriptSkeleton& PythonSkeleton();
} // namespace DialogBuilder::Library::KXExporter
