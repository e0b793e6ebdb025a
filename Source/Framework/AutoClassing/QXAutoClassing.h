// Auto-classing: puts drawing objects into classes by the drawing's class-name
// standards. A drawing set up for it keeps the setup record format
// "Setup Record_10" (its field "Active Class Std" names the worksheet column of
// the active standard's user names, "Use Auto-classing" turns it on) and the
// worksheet "ClassNameStds": column 1 the standard class names, the active
// column the user names, and the last seven columns of a row the class's
// attributes (pen colour, line weight, pen pattern, fill pattern, fill fore and
// back colours, "TRUE" when the class uses its graphics).
//
// It sits above the object wrappers, which it drives, so it has a folder of its
// own in the layers.
#pragma once

#include "Framework/Base/TXString.h"
#include "QXTypes.h"

#include <vector>

namespace QXFC::Tools
{
class QXAutoClassing
{
public:
    QXAutoClassing() = delete;

    // The built-in names of the lists 12017 to 12020; empty for any other id or index.
    static TXString GetLocStr(short listID, short index);

    // The setup record format exists and its field "Use Auto-classing" defaults to true.
    static bool IsAutoClassingTurnedOn();
    // A record's field value, or a record format's default, as text; empty when
    // `h` is neither or has no such field.
    static TXString GetRRield(TQObjectHandle h, const TXString& fieldName);

    // `userName` is the standard name's user name in the active column, or the
    // standard name itself; true when the setup record and the worksheet exist.
    static bool GetUserClassName(const TXString& standardName, TXString& userName);
    // `standardName` is the user name's standard name, or the user name itself;
    // true when the user name was found.
    static bool GetRefClassName(const TXString& userName, TXString& standardName);
    static TXString GetUserClass(const TXString& standardName);
    static TXString GetRefClass(const TXString& userName);

    // Creates the class, with the attributes of its worksheet row, when no object
    // has the name; an existing one is left alone.
    static void CreateUserClass(const TXString& userClassName);
    // Fill colour, fill pattern, pen pattern, pen colour, line weight and arrow by class.
    static void SetAttrsByClass(TQObjectHandle h);
    // Puts the object into the user class of the standard name when auto-classing is on.
    static void AutoClass(TQObjectHandle h, const TXString& standardName);
    // As AutoClass; true when it classed by the standards.
    static bool AutoClassByObject(TQObjectHandle h, const TXString& standardName);

    // The class popup's list: the none class, the default's user class, "-",
    // then the drawing's classes sorted (not those starting "ZRT#"). `selection`
    // is the current choice's position, -1 when it is not in the list.
    static void GetAutoClassList(const TXString& defaultStandardName, const TXString& currentStandardName,
                                 std::vector<TXString>& list, short& selection);
    // The standard name of a popup choice; the none class for no choice or the separator.
    static TXString GetAutoClassListSelection(short& selection, TXString& chosenName, short separatorIndex);
};
} // namespace QXFC::Tools
